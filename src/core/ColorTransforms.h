#pragma once

#include "platform/display/Color.h"

// The two looks of a button or a target cursor: usable, and not.
inline constexpr ColorTransform COLORTRANSF_DEFAULT{};
inline constexpr ColorTransform COLORTRANSF_GREY{
    .redMultiplier = 0.8, .greenMultiplier = 0.77, .blueMultiplier = 0.72, .bGreyscale = true};
