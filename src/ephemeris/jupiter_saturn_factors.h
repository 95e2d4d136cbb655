// The factors the Jupiter and Saturn corrections share.
#pragma once

#include <array>
#include <cstddef>

#include "ephemeris/perturbation_tables.h"

namespace vimora {

// The time factor nu and the sines and cosines of the Jupiter and Saturn
// series' arguments at one time t (T1900), by JupiterSaturnFactor: both
// corrections read the same values, so a pass over the cubic set takes them
// once.
struct JupiterSaturnFactorSet {
    double t = 0;
    double nu = 0;
    std::array<double, static_cast<std::size_t>(JupiterSaturnFactor::count)> values{};
};

}  // namespace vimora
