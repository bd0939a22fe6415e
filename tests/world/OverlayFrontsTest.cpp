// A tower spot or a sign that stands in front of an overlay of the scenery keeps the depth that its layout
// gives it, which puts it behind whoever is inside, and yet is seen over the overlay in every look it takes.

#include <fstream>
#include <iterator>

#include "BattleTest.h"
#include "engine/vrMovie.h"
#include "platform/TempFolder.h"
#include "platform/host/Window.h"
#include "towers/gTowerSpot.h"

namespace {

using OverlayFrontsTest = BattleTest;

std::string Shot(Window& window, Vec2 corner, const std::filesystem::path& file) {
    IGame::GetInstance()->SetScroll(-corner.x, -corner.y);
    SaveShot(window, file.string());
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

vrMovie& DecorationAt(Vec2 position) {
    Sprite& layer = IGame::GetLayer(LAYER_BG);
    for (int i = 0; i < layer.NumChildren(); ++i) {
        auto* clip = dynamic_cast<vrMovie*>(&layer.ChildAt(i));
        if (clip && !clip->owner && clip->Position() == position) return *clip;
    }
    throw std::runtime_error("no decoration stands there");
}

TEST_F(OverlayFrontsTest, WhatStandsBeforeAnOverlayIsSeenOverItWithItsOwnDepth) {
    struct Case {
        int level;
        const char* spotNode;  // or null for the entrance arrow at `at`
        Vec2 at;
        double depth;
    };
    const Case cases[] = {
        {14, "top9", {205, -35}, -47},
        {14, "top10", {361, -36}, -48},
        {12, nullptr, {-574, 72}, 0},
    };
    const auto window = OpenOffscreenWindow({120, 120}, 1);
    const TempFolder folder;
    for (const Case& item : cases) {
        SCOPED_TRACE(item.at.x);
        StartBattle(item.level);
        vrMovie& clip = item.spotNode ? *SpotAt(item.spotNode).GetMovie() : DecorationAt(item.at);
        EXPECT_EQ(clip.Depth, item.depth);

        // Whatever the clip shows is seen: a spot's highlight, or a sign that is there at all.
        const Vec2 corner = item.at - Vec2{60, 60};
        const std::string before = Shot(*window, corner, folder.Path() / "before.png");
        if (item.spotNode)
            clip.StopAt("mouse_over");
        else
            clip.visible = false;
        EXPECT_TRUE(Shot(*window, corner, folder.Path() / "after.png") != before) << "it is hidden";
        if (!item.spotNode) clip.visible = true;
    }
}

}  // namespace
