/*
 * Starts a battle on the named map without its waves, runs one frame, and saves the whole extent
 * of the map with the GUI layer hidden.
 */
#include "dev/MapPicture.h"

#include "core/Application.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "dev/QuietBattle.h"
#include "platform/TempFolder.h"
#include "platform/host/Window.h"
#include "world/gLevelDesc.h"
#include "world/gMap.h"
#include "world/gPathMgr.h"

void SaveMapPicture(const std::string& mapName, bool bPaths, double scale,
                    const std::filesystem::path& file) {
    const TempFolder stores;
    Application app(stores.Path(), Application::Start::Blank);
    StartQuietBattle(0, [&](gLevelDesc& level) {
        level.MapName = mapName;
        level.WaveDescs.clear();
    });
    app.Frame();

    const gGame& game = *IGame::Game();
    const Rect bounds = game.GetMap()->GetBounds();
    if (bPaths) game.GetPathMgr()->DrawAllPaths(*game.GetDebugSpr());
    IGame::GetLayer(LAYER_GUI).visible = false;
    // Brings the map's top left corner to the window's origin: bounds that start at x -100 are
    // scrolled by 100.
    IGame::GetInstance()->SetScroll(-bounds.x, -bounds.y);
    Window::OpenOffscreen({bounds.width, bounds.height}, scale)->SavePng(*IGame::GetInstance(), file);
}
