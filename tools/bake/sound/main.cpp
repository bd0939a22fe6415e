// Renders sound recipes and scores to Ogg Vorbis for the build. See docs/sound.md.

#include <fstream>
#include <iostream>
#include <stdexcept>

#include "EffectMaker.h"

namespace fs = std::filesystem;

namespace {

constexpr int MONO = 1;
constexpr int STEREO = 2;

void BakeEffects(const Studio& studio, const fs::path& file, const fs::path& folder) {
    // The parts come from the folder of the recipe file, and one maker serves all its recipes.
    const EffectMaker maker(studio, ReadRecipes(file.parent_path() / "parts.sfx"));
    for (const Recipe& recipe : ReadRecipes(file)) {
        // Recipes before the offending one have been encoded by then.
        if (recipe.IsPart()) recipe.Heading.Fail("parts belong in parts.sfx");
        studio.Encode(maker.Make(recipe), MONO, folder / (recipe.Name() + ".ogg"));
    }
}

// A score gives its settings in a note such as "N:loop 180 peak -6 room 70".
Line ReadSettings(const fs::path& score) {
    std::ifstream in(score);
    for (std::string text; std::getline(in, text);) {
        // Drops "N:", so the line begins with "loop" like the layers of a recipe begin with their
        // keyword. The first such note wins.
        if (text.starts_with("N:loop")) return Line(score.string(), text.substr(2));
    }
    throw std::runtime_error(score.string() + ": there is no \"N:loop\" line");
}

void BakeTune(const Studio& studio, const fs::path& score, const fs::path& folder) {
    const Line settings = ReadSettings(score);
    Samples tune = studio.InRoom(studio.Perform(score), STEREO, settings.Number("room"));
    // Counts both channels, so a loop of 2 seconds keeps 176400 samples and left folds onto left.
    // The room's tail then sounds over the start.
    FoldIntoLoop(tune, STEREO * SampleCount(settings.Number("loop")));
    // After the fold, which can raise the peak. A setting of -6 puts it at about 0.5.
    Scale(tune, FromDecibels(settings.Number("peak")) / Peak(tune));
    // Comes after the last setting has been read, and before encoding, so a refused score writes
    // no file.
    settings.RejectUnusedSettings();
    studio.Encode(tune, STEREO, folder / score.filename().replace_extension(".ogg"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: brondel-bake-sound SOUNDFONT RECIPES.sfx|SCORE.abc FOLDER\n";
        return 2;
    }
    try {
        // Lives inside the try block, so its temporary folder is removed before an error is
        // printed.
        const Studio studio(argv[1]);
        const fs::path source = argv[2];
        (source.extension() == ".abc" ? BakeTune : BakeEffects)(studio, source, argv[3]);
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << '\n';
        return 1;
    }
}
