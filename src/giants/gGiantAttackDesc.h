#pragma once

#include <string>

class DisplayObject;

// One attack of a giant. Its name is also the label that it plays from.
struct gGiantAttackDesc {
    std::string Name;
    DisplayObject* Area = nullptr;  // a unit inside it sets the attack off; none for one that a script starts
};
