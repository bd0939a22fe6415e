/*
 * Fills four fixed rows from the ACHIEVEMENTS table, one page at a time. The constructor wires the
 * buttons, works out the progress bar and its text once, and shows the first page. The arrows go
 * back through ShowPage, which rewrites the rows, bullets and arrow states from m_page.
 */
#include "screens/mcAchievementsGUICls.h"

#include <algorithm>

#include "core/ColorTransforms.h"
#include "core/IGame.h"
#include "core/gDataBank.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "platform/display/Library.h"
#include "screens/gButton.h"

namespace {

constexpr int ACV_PER_PAGE = 4;
constexpr int NUM_PAGES = 3;
constexpr double PROGRESSBAR_WIDTH = 181;

// ShowPage reads a title for every row of every page, so the table has to fill the pages exactly.
static_assert(ACHIEVEMENTS.size() == ACV_PER_PAGE * NUM_PAGES);

bool IsUnlocked(const char* title) {
    return IGame::Game()->GetGameData()->Achievements.contains(title);
}

}  // namespace

mcAchievementsGUICls::mcAchievementsGUICls() : Dialog("mcAchievementsGUI") {
    AddControl(OnClick("backBtn", [this] { Close(); }));
    AddControl(OnClick("prevBtn", [this] { ShowPage(m_page - 1); }));
    AddControl(OnClick("nextBtn", [this] { ShowPage(m_page + 1); }));

    const auto unlocked = std::ranges::count_if(ACHIEVEMENTS, IsUnlocked);
    // The cast keeps the division from being a whole-number one: 3 of 12 unlocked gives 0.25 * 181
    // = 45.25.
    Part("progressBar").SetWidth(static_cast<double>(unlocked) / ACHIEVEMENTS.size() * PROGRESSBAR_WIDTH);
    SetText("txtProgress", std::to_string(unlocked) + '/' + std::to_string(ACHIEVEMENTS.size()));
    ShowPage(0);
}

void mcAchievementsGUICls::ShowPage(int page) {
    m_page = std::clamp(page, 0, NUM_PAGES - 1);
    for (int row = 1; row <= ACV_PER_PAGE; ++row) {
        // Numbers count from 1 across the pages: page 1, row 2 gives 6, which is title index 5 and
        // "icon_achievement6".
        const int number = m_page * ACV_PER_PAGE + row;
        const char* title = ACHIEVEMENTS.at(static_cast<std::size_t>(number - 1));
        const std::string suffix = std::to_string(row);
        SetText("acvTitle" + suffix, title);
        SetText("acvDesc" + suffix, gDataBank::GetInstance().GetText(title));
        Part("acvStar" + suffix).visible = IsUnlocked(title);

        auto& icon = Part<Sprite>("acvIcon" + suffix);
        // The rows are reused, so the icon of the page before has to go first.
        icon.RemoveAllChildren();
        icon.AddChild(Library::Create("icon_achievement" + std::to_string(number)));
        icon.colorTransform = IsUnlocked(title) ? COLORTRANSF_DEFAULT : COLORTRANSF_GREY;
    }
    for (int bullet = 1; bullet <= NUM_PAGES; ++bullet) {
        Part<Clip>("page" + std::to_string(bullet)).GotoAndStop(bullet == m_page + 1 ? "active" : "inactive");
    }
    EnableControl(Part<gButton>("prevBtn"), m_page > 0);
    EnableControl(Part<gButton>("nextBtn"), m_page < NUM_PAGES - 1);
}

void mcAchievementsGUICls::OnClosed() {
    if (FinishedCb) FinishedCb();
}
