#pragma once

#include "Recipe.h"
#include "Studio.h"

// Turns a recipe into a finished mono effect. Each layer is shaped and brought to a common loudness before
// its gain applies, so the gains in a recipe say how the layers compare, whatever they are made of.
class EffectMaker {
public:
    EffectMaker(const Studio& studio, std::vector<Recipe> parts);

    Samples Make(const Recipe& recipe) const;

private:
    Samples Mix(const Recipe& recipe, Dice& dice) const;
    Samples Shaped(const Line& layer, Dice& dice) const;
    Samples Source(const Line& layer, Dice& dice) const;

    const Studio& m_studio;
    std::vector<Recipe> m_parts;
};
