// brondel-dev: runs the real game without a display, to look at its art and to play it from scripts.
#include <CLI/CLI.hpp>
#include <iostream>

#include "core/Application.h"
#include "core/Constants.h"
#include "core/SaveNotices.h"
#include "dev/BattleReport.h"
#include "dev/Bench.h"
#include "dev/Campaign.h"
#include "dev/ContactSheet.h"
#include "dev/Driver.h"
#include "dev/MapPicture.h"
#include "dev/Monkey.h"
#include "dev/Player.h"
#include "dev/SoundExport.h"
#include "platform/BuildSettings.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/SaveFolder.h"
#include "platform/Store.h"
#include "platform/TempFolder.h"
#include "platform/display/Library.h"

namespace {

// What the command line can say. Each command reads only its own share.
struct Options {
    std::string name;
    std::string out;
    std::uint64_t seed = 1;
    double scale = 2;
    int level = 1;
    std::string player;
    std::string hero = HERO_MELEE;
    bool bPaths = false;
    ContactSheet sheet;
    Monkey monkey;
};

void AddAssets(CLI::App& app) {
    app.add_subcommand("assets", "List every clip, bitmap, sound and tune")->callback([] {
        for (const std::string& name : Library::ClipNames()) {
            Library::GetClip(name);  // a broken one fails here
            std::cout << "clip " << name << '\n';
        }
        for (const std::string& name : Library::BitmapNames()) std::cout << "bitmap " << name << '\n';
        SoundExport::List(std::cout);
    });
}

void AddSheet(CLI::App& app, Options& options) {
    CLI::App* command = app.add_subcommand("sheet", "Draw a contact sheet of clips or shapes");
    command->add_option("NAME", options.sheet.names)->required();
    command->add_option("--out", options.out, "The PNG file to write")->required();
    command->add_flag("--markers", options.sheet.bMarkers, "Show origins and markers");
    command->add_flag("--lineup", options.sheet.bLineUp, "Only first frames, side by side");
    command->add_option("--label", options.sheet.labels, "Only these labels")
        ->delimiter(',')
        ->allow_extra_args(false);
    command->add_option("--poses", options.sheet.posesPerLabel, "Poses for each label")
        ->check(CLI::Range(1, 100));
    command->add_option("--zoom", options.sheet.zoom, "The enlargement")->check(CLI::Range(0.1, 16.0));
    command->add_option("--background", options.sheet.background, "A colour like #b9c4b4");
    command->callback([&options] { options.sheet.Save(options.out); });
}

void AddSound(CLI::App& app, Options& options) {
    CLI::App* command = app.add_subcommand("sound", "Write a sound or tune as the game has it");
    command->add_option("NAME", options.name)->required();
    command->add_option("--out", options.out, "The WAV file to write")->required();
    command->callback([&options] { SoundExport::WriteWav(options.name, options.out); });
}

void AddDrive(CLI::App& app, Options& options) {
    CLI::App* command = app.add_subcommand("drive", "Play a script from start-up, with the player's saves");
    command->add_option("SCRIPT", options.name)->required();
    command->add_option("--seed", options.seed);
    command->add_option("--scale", options.scale, "The size of screenshots")->check(CLI::Range(0.5, 4.0));
    command->add_flag_callback(
        "--development-keys", [] { BuildSettings::Get().PUBLIC_BUILD = false; }, "As in a non-public build");
    command->callback([&options] {
        const auto script = ReadFile(options.name);
        if (!script) throw std::runtime_error("cannot read " + options.name);
        Random::Seed(options.seed);
        NameProcessAsTheGame();
        SaveFolder saves(Stores::PlayerFolder().value_or(""), SaveFolder::Locking::Exclusive);
        if (const std::string trouble = SaveNotices::OnOneLine(saves); !trouble.empty()) {
            std::cerr << "brondel-dev: " << trouble << '\n';
        }
        Application game(std::move(saves));
        Driver driver(game);
        driver.ShotScale = options.scale;
        driver.RunScript(*script, std::cout);
    });
}

void AddMap(CLI::App& app, Options& options) {
    CLI::App* command = app.add_subcommand("map", "Draw a whole battlefield with its scenery");
    command->add_option("NAME", options.name)->required();
    command->add_option("--out", options.out, "The PNG file to write")->required();
    command->add_flag("--paths", options.bPaths, "Show the path graph");
    command->add_option("--scale", options.scale, "The enlargement")->check(CLI::Range(0.25, 2.0));
    command->callback(
        [&options] { SaveMapPicture(options.name, options.bPaths, options.scale, options.out); });
}

void AddHeroOption(CLI::App& command, Options& options) {
    command.add_option("--hero", options.hero)->check(CLI::IsMember({HERO_MELEE, HERO_MAGE, HERO_ARCHER}));
}

void AddPlay(CLI::App& app, Options& options) {
    CLI::App* command = app.add_subcommand("play", "Play one battle, on throwaway saves");
    command->add_option("--level", options.level)->required()->check(CLI::Range(1, NUM_LEVELS));
    command->add_option("--player", options.player)->required()->check(CLI::IsMember(Player::Names()));
    AddHeroOption(*command, options);
    command->add_option("--seed", options.seed);
    command->callback([&options] {
        Random::Seed(options.seed);
        const TempFolder stores;
        Application game(stores.Path(), Application::Start::Blank);
        const auto player = Player::Create(options.player);
        std::cout << PlayBattle(game, options.level - 1, *player, {}, options.hero).ToJson() << '\n';
    });
}

void AddCampaign(CLI::App& app, Options& options) {
    CLI::App* command = app.add_subcommand("campaign", "Have the expert play a new game to its end");
    command->add_option("--seed", options.seed);
    AddHeroOption(*command, options);
    command->callback([&options] {
        Random::Seed(options.seed);
        const TempFolder stores;
        Application game(stores.Path());
        PlayCampaign(game, *Player::Create("expert"), options.hero, std::cout);
    });
}

void AddMonkey(CLI::App& app, Monkey& monkey) {
    CLI::App* command = app.add_subcommand("monkey", "Click, drag and type at random, on throwaway saves");
    command->add_option("--seed", monkey.seed);
    command->add_option("--steps", monkey.steps)->required()->check(CLI::PositiveNumber);
    command->add_option("--level", monkey.level)->check(CLI::Range(1, NUM_LEVELS));
    command->callback([&monkey] {
        const int inBattle = monkey.Run();
        std::cout << "Nothing broke in " << monkey.steps << " steps, " << inBattle << " of them in battle\n";
    });
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Brondel's development tool", "brondel-dev");
    app.require_subcommand(1);
    Options options;
    AddAssets(app);
    AddSheet(app, options);
    AddSound(app, options);
    AddDrive(app, options);
    AddMap(app, options);
    AddPlay(app, options);
    AddCampaign(app, options);
    AddMonkey(app, options.monkey);
    app.add_subcommand("bench", "Measure speed and memory")->callback([] {
        std::cout << RunBench() << '\n';
    });

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& request) {
        return app.exit(request);
    } catch (const std::exception& error) {
        std::cerr << "brondel-dev: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
