// The chart state as JSON: every member under its own name, each array with
// all its indices from 0.
#pragma once

#include <nlohmann/json.hpp>

#include "core/chart_state.h"

namespace vimora {

nlohmann::ordered_json chartStateToJson(const ChartState& state);

}  // namespace vimora
