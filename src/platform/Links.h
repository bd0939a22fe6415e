#pragma once

#include <functional>
#include <string>

#include "platform/Service.h"

// Shows web pages. Without a host to open them, as in tests, links lead nowhere.
class Links : public Service<Links> {
public:
    // Opens an http or https address in the player's browser and ignores anything else.
    static void Open(const std::string& address);

    std::function<void(const std::string& address)> Opener;
};
