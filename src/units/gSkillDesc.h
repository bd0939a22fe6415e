#pragma once

#include <string>

// One skill at one level. What the three values mean is up to the skill's class.
struct gSkillDesc {
    std::string Name;
    int Level = 0;
    double Cooldown = 0;
    double Var1 = 0;
    double Var2 = 0;
    double Var3 = 0;
};
