#include <CLI/CLI.hpp>
#include <iostream>
#include <random>

#include "core/Application.h"
#include "platform/BuildSettings.h"
#include "platform/Random.h"
#include "platform/Store.h"
#include "platform/host/Host.h"

int main(int argc, char** argv) {
    BuildSettings& settings = BuildSettings::Get();
    CLI::App options("Brondel: a tower-defence game in which soldiers climb giants.", "brondel");
    options.set_version_flag("--version", "Brondel " + settings.VERSION);
    if (settings.PORTAL == PORTAL_ZEMBRIA) {
        options.add_option("--zembria_api_path", settings.ZembriaApiPath, "The portal's folder");
    }
    CLI11_PARSE(options, argc, argv);

    try {
        Random::Seed(std::random_device{}());
        Host host("Brondel", "appIcon");
        Application game(Stores::PlayerFolder());
        host.Run([&game] { game.Frame(); });
    } catch (const std::exception& error) {
        std::cerr << "brondel: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
