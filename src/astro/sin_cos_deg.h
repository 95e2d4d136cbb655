// Sine and cosine of one angle in degrees, taken together. Each is the value
// sinDeg and cosDeg give (the same radians, x * piValue / 180); written side
// by side, the compiler computes both in one library call.
#pragma once

#include <cmath>

#include "astro/angles.h"

namespace vimora {

struct SinCos {
    double sin;
    double cos;
};

inline SinCos sinCosDeg(double x) {
    const double radians = x * piValue / 180;
    return {std::sin(radians), std::cos(radians)};
}

}  // namespace vimora
