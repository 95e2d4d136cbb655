// Glyph store and chartwheel work arrays held in the chart state.
#pragma once

namespace vimora {

struct WheelState {};

}  // namespace vimora
