#pragma once

#include "Scene.h"

namespace paint {

// Cuts one of the layout's overlays out of the finished background: the part that lies over interior links,
// less doors and windows, and less whatever the game would otherwise draw behind it. The result is centred
// on the overlay's position, as the game expects.
Canvas CutOverlay(const Scene& scene, const Layout::Piece& overlay, const Canvas& background);

}  // namespace paint
