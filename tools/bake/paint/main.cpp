// brondel-paint: paints one battlefield or illustration from its scene. See docs/battlefields.md.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "Brushes.h"
#include "Files.h"
#include "Overlays.h"

namespace paint {
namespace {

namespace fs = std::filesystem;

void LoadSharedLibrary(Library& library, const fs::path& maps) {
    // The order of a directory listing is unspecified; the sorted set makes the files load in the
    // same order on each run.
    std::set<fs::path> shared;
    for (const fs::directory_entry& entry : fs::directory_iterator(maps / "library"))
        shared.insert(entry.path());
    for (const fs::path& file : shared) library.Load(file);
}

// Reads the map's layout, its own drawings and its scene; returns the scene's root.
pugi::xml_node LoadBattlefield(Scene& scene, const fs::path& project, const std::string& map) {
    const fs::path folder = project / "assets/maps";
    scene.layout = Layout(project / "Resources/Map" / (map + ".xml"));
    // The map's own drawings are optional, and are loaded before the scene.
    if (const fs::path drawings = folder / (map + ".svg"); fs::exists(drawings)) scene.library.Load(drawings);
    return scene.library.Load(folder / (map + ".scene"));
}

// A scene that leaves a soldier walking on air does not bake.
void CheckComplete(const Scene& scene) {
    // Links are noted under both orders of their nodes, so one lookup serves whichever way the
    // link was painted. An illustration's empty layout gives nothing to check.
    for (const Layout::Link& link : scene.layout.links)
        if (link.NeedsGround() && !scene.groundedLinks.contains({link.from, link.to}))
            throw std::runtime_error("nothing is painted under the link from " + link.from + " to " +
                                     link.to);
    for (const std::string& node : scene.layout.Doorways())
        if (!scene.framedDoorways.contains(node)) throw std::runtime_error("there is no door at " + node);
    // The set counts a spot once however often it is footed: with 4 spots, footings for 0, 1, 1
    // and 2 make 3 and fail.
    if (scene.footedSpots.size() < scene.layout.spots.size())
        throw std::runtime_error("a tower spot has no footing");
}

Canvas PaintBackground(Scene& scene, pugi::xml_node root) {
    const Point centre = scene.layout.background.centre;
    // A missing attribute reads as 0 and is caught below. A centre of 400,300 with a size of 800
    // by 600 gives a canvas from 0,0 to 800,600.
    const Point half = Point{root.attribute("width").as_double(), root.attribute("height").as_double()} * 0.5;
    if (half.x <= 0 || half.y <= 0) throw std::runtime_error("the scene needs a width and a height");
    Canvas canvas(BoundsOf({centre - half, centre + half}));
    Step whole(scene, canvas, root, 1);
    // Paint throws when neither the root nor its style has an "air", so a scene cannot go without
    // one.
    canvas.fog.air = whole.Paint("air");
    canvas.Fill(canvas.Bounds().Corners(), canvas.fog.air);
    PaintSteps(whole, root, 1);
    PaintPaper(canvas);
    // The checks read what the steps have noted in the scene, so they must follow PaintSteps.
    CheckComplete(scene);
    return canvas;
}

void Bake(const Scene& scene, Canvas& background, const fs::path& folder, const std::string& map) {
    fs::create_directories(folder);
    std::ofstream index(folder / (map + ".index"));
    // A line is "name file bounds", then the points that the picture marks, as "x,y".
    const auto list = [&](const std::string& picture, const char* extension, const Canvas& canvas,
                          const std::vector<Point>& marks = {}) {
        // Writes the index line and returns the path to save to, so that a picture is listed under
        // the same name as its file. A "rock" of 40 by 30 with a mark at 5,6 gives "rock rock.png
        // 0 0 40 30 5,6".
        index << picture << ' ' << picture << extension << " 0 0 " << canvas.Bounds().Width() << ' '
              << canvas.Bounds().Height();
        for (Point mark : marks) index << ' ' << mark.x << ',' << mark.y;
        index << '\n';
        return folder / (picture + extension);
    };
    SaveJpeg(background, list(scene.layout.background.picture, ".jpg", background));
    for (const Layout::Piece& piece : scene.layout.scenery) {
        // Scenery painted apart is saved as it is; the rest is cut with the help of the finished
        // background.
        if (const auto painted = scene.pictures.find(piece.picture); painted != scene.pictures.end()) {
            SavePng(painted->second, list(piece.picture, ".png", painted->second));
            continue;
        }
        const Overlay overlay = CutOverlay(scene, piece, background);
        SavePng(overlay.picture, list(piece.picture, ".png", overlay.picture, overlay.fronts));
    }
    // A stream stays failed once it has failed, so this one check covers the opening and each line
    // written.
    if (!index.flush()) throw std::runtime_error("cannot write the index in " + folder.string());
}

// Unlike a battlefield's pictures, an illustration has its origin in the middle.
void BakeIllustration(Canvas& canvas, const fs::path& folder, const std::string& name) {
    fs::create_directories(folder);
    SaveJpeg(canvas, folder / (name + ".jpg"));
    const Box box = canvas.Bounds();
    std::ofstream index(folder / (name + ".index"));
    // With the origin in the middle, a picture of 800 by 600 is listed with the bounds "-400 -300
    // 800 600".
    index << name << ' ' << name << ".jpg " << box.left << ' ' << box.top << ' ' << box.Width() << ' '
          << box.Height() << '\n';
    if (!index.flush()) throw std::runtime_error("cannot write the index in " + folder.string());
}

// Overlays in magenta; walks white, climbs yellow, interiors cyan; towers, signs and boulders as outlines.
void DrawGraph(const Scene& scene, Canvas& canvas) {
    const Layout& layout = scene.layout;
    for (const Layout::Piece& piece : layout.scenery) {
        Canvas cut = CutOverlay(scene, piece, canvas).picture;
        // ATOP colours just the pixels that the cut already has, so the tint shows the overlay's
        // own shape.
        cut.With(CAIRO_OPERATOR_ATOP, [&] { cut.Fill(cut.Bounds().Corners(), Colour{1, 0, 1, 0.25}); });
        canvas.Sheet(cut);
    }
    // Being inside is tested first, so a climb indoors is drawn cyan and not yellow.
    for (const Layout::Link& link : layout.links)
        canvas.Stroke({layout.Node(link.from), layout.Node(link.to)}, 1.5,
                      link.IsInside() ? Colour{0, 1, 1}
                      : link.climb    ? Colour{1, 1, 0}
                                      : Colour{1, 1, 1});
    for (const auto& [name, at] : layout.nodes) {
        canvas.Inked(Ellipse(at, 2.5, 2.5), Colour{1, 0, 0}, Colour{});
        cairo_move_to(canvas.Context(), at.x - 12, at.y - 6);
        cairo_show_text(canvas.Context(), name.c_str());
    }
    for (const Layout::Piece& spot : layout.spots)
        canvas.Stroke(Closed(Arch(spot.centre, 40, 60)), 1.5, Colour{0, 0.2, 1});
    for (const Layout::Piece& sign : layout.signs)
        canvas.Stroke(Closed(Ellipse(sign.centre, 16, 16, 4)), 1.5, Colour{1, 0, 0});
    for (Point boulder : layout.boulders)
        canvas.Stroke(Closed(Ellipse(boulder, 18, 18)), 1.5, Colour{1, 0.5, 0});
}

}  // namespace
}  // namespace paint

int main(int argc, char** argv) {
    using namespace paint;
    std::string map;
    fs::path project = ".", out, preview;
    bool paths = false;
    CLI::App command("Paints a battlefield");
    command.add_option("map", map, "The name of a layout or of an illustration")->required();
    command.add_option("--project", project, "The folder that holds assets/ and Resources/");
    command.add_option("--out", out, "Bake the game's pictures and their index into this folder");
    command.add_option("--preview", preview, "Save the whole battlefield as one JPEG file");
    command.add_flag("--paths", paths, "Draw the graph and the overlays on the preview");
    // Leaves main here on --help or a bad argument.
    CLI11_PARSE(command, argc, argv);

    try {
        Scene scene;
        LoadSharedLibrary(scene.library, project / "assets/maps");
        const fs::path illustration = project / "assets/art/illustrations" / (map + ".scene");
        // An illustration wins over a battlefield of the same name.
        const bool isIllustration = fs::exists(illustration);
        // The scene is loaded while the arguments are worked out, so a battlefield's layout is
        // filled before PaintBackground reads its centre.
        Canvas canvas = PaintBackground(
            scene, isIllustration ? scene.library.Load(illustration) : LoadBattlefield(scene, project, map));
        // Baking comes before the preview, which paints scenery and graph onto the same canvas; in
        // the other order they would end up in the baked background. With neither option the run
        // still paints and checks the scene.
        if (!out.empty()) isIllustration ? BakeIllustration(canvas, out, map) : Bake(scene, canvas, out, map);
        if (!preview.empty()) {
            for (const auto& [name, picture] : scene.pictures) canvas.Sheet(picture);
            if (paths) DrawGraph(scene, canvas);
            SaveJpeg(canvas, preview);
        }
    } catch (const std::exception& error) {
        std::cerr << "brondel-paint: " << map << ".scene: " << error.what() << '\n';
        return 1;
    }
}
