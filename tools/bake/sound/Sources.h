#pragma once

#include "Recipe.h"

// The raw sound of a synthesised layer, at any level and before its filters and its envelope.
Samples Synthesise(const Line& layer, Dice& dice);
