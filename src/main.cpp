/*
 * Starts the game: parses the command line, claims the save folder, then lets the host run frames
 * until the game has ended. A folder already in use leads to a lone notice and exit code 1 instead
 * of a game. Other standard exceptions from the start-up or the game are printed and also give 1.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <random>

#include "core/Application.h"
#include "core/SaveNotices.h"
#include "platform/BuildSettings.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/Store.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/host/Host.h"

namespace {

constexpr Rgb NOTICE_COLOUR = 0xF2E6C9;
constexpr double NOTICE_SIZE = 18;

// Shows one line in the window, and nothing else, until the player closes it. The stage that it is shown on
// has no store folder, so that nothing can be written.
void ShowAlone(Host& host, const std::string& line) {
    Platform platform{SaveFolder()};
    const TextFormat format{.size = NOTICE_SIZE, .color = NOTICE_COLOUR, .align = TextAlign::Centre};
    const auto text = Stage::Get().AddNew<TextField>(format, line);
    text->SetPosition(Stage::WIDTH / 2.0, (Stage::HEIGHT - text->TextHeight()) / 2);
    host.Run([&platform] {
        platform.Frame();
        return true;
    });
}

std::string AsSentence(std::string text) {
    // toupper is undefined for most negative values, hence the unsigned char. An empty text
    // becomes a lone full stop.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text + '.';
}

}  // namespace

int main(int argc, char** argv) {
    BuildSettings& settings = BuildSettings::Get();
    CLI::App options("Brondel: a tower-defence game in which soldiers climb giants.", "brondel");
    options.set_version_flag("--version", "Brondel " + settings.VERSION);
    if (settings.PORTAL == PORTAL_ZEMBRIA) {
        options.add_option("--zembria_api_path", settings.ZembriaApiPath, "The portal's folder");
    }
    // Returns from main on --help, --version or a bad option, so no window opens for them.
    CLI11_PARSE(options, argc, argv);
    NameProcessAsTheGame();

    try {
        Random::Seed(std::random_device{}());
        Host host("Brondel", "appIcon");
        // Optional, because it is filled inside the inner try but needed after it.
        std::optional<SaveFolder> saves;
        try {
            saves.emplace(Stores::PlayerFolder().value_or(""), SaveFolder::Locking::Exclusive);
        } catch (const FolderInUse& refusal) {
            std::cerr << "brondel: " << refusal.what() << '\n';
            ShowAlone(host, AsSentence(refusal.what()));
            return 1;
        }
        // Trouble with the saves is only reported; the game starts all the same.
        if (const std::string trouble = SaveNotices::OnOneLine(*saves); !trouble.empty()) {
            std::cerr << "brondel: " << trouble << '\n';
        }
        // Declared after the host, so it is destroyed first, while the host still exists.
        Application game(std::move(*saves));
        host.Run([&game] {
            game.Frame();
            return !game.HasEnded();
        });
    } catch (const std::exception& error) {
        std::cerr << "brondel: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
