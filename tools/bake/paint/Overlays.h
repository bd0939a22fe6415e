#pragma once

#include "Scene.h"

namespace paint {

// One of the layout's overlays, and the tower spots and signs that the game is to draw again over it: each
// stands wholly in front of the overlay's scenery, so the overlay hides whoever is inside behind it there
// too.
struct Overlay {
    Canvas picture;
    std::vector<Point> fronts;  // where those stand, from the picture's top left corner
};

// Cuts one of the layout's overlays out of the finished background: the part that lies over interior links,
// less doors and windows, and less whatever the game draws behind it and does not draw again over it. The
// result is centred on the overlay's position, as the game expects.
Overlay CutOverlay(const Scene& scene, const Layout::Piece& overlay, const Canvas& background);

}  // namespace paint
