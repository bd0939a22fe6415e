/*
 * Drives four bonus links from one table. Each row joins the name stem of its controls, the
 * function that opens the page and the profile flag that marks the bonus as taken. The clicks, the
 * count and the check marks all work through that flag.
 */
#include "screens/mcLikeAndFollowCls.h"

#include <algorithm>

#include "core/IGame.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "platform/display/TextField.h"
#include "screens/gButton.h"

struct mcLikeAndFollowCls::Link {
    const char* Stem;  // of the names of its button, check mark and tag
    void (*Open)();
    // A pointer to a member: it names the flag without a profile, and `profile.*link.bTaken` reads
    // or sets it in a given one.
    bool gGameData::*bTaken;

    // "likeSponsor" with "Btn" gives "likeSponsorBtn".
    std::string NameOf(const char* part) const { return std::string(Stem) + part; }
};

namespace {

using Link = mcLikeAndFollowCls::Link;

constexpr Link LINKS[mcLikeAndFollowCls::NUM_LINKS] = {
    {"likeVaro", IGame::GotoVaroSocial1, &gGameData::bLikeVaroBonus},
    {"followVaro", IGame::GotoVaroSocial2, &gGameData::bFollowVaroBonus},
    {"likeSponsor", IGame::GotoSponsorSocial1, &gGameData::bLikeSponsorBonus},
    {"followSponsor", IGame::GotoSponsorSocial2, &gGameData::bFollowSponsorBonus},
};

}  // namespace

mcLikeAndFollowCls::mcLikeAndFollowCls() : Dialog("mcLikeAndFollow") {
    for (const Link& link : LINKS) {
        Part<Sprite>(link.NameOf("Honor"))
            .Child<TextField>("txtHonor")
            .SetText("+" + std::to_string(BONUS_HONOR_PTS));
        // The captured reference stays valid because LINKS has static storage.
        AddControl(OnClick(link.NameOf("Btn"), [this, &link] { OnLikeFollowClick(link); }));
    }
    AddControl(OnClick("backBtn", [this] { Close(); }));
    UpdateCheckMark();
}

int mcLikeAndFollowCls::CountTaken(const gGameData& profile) {
    return static_cast<int>(
        std::ranges::count_if(LINKS, [&](const Link& link) { return profile.*link.bTaken; }));
}

// The honour is paid for the click itself: nothing can tell what the player does on the page.
void mcLikeAndFollowCls::OnLikeFollowClick(const Link& link) {
    gGameData& profile = *IGame::Game()->GetGameData();
    link.Open();
    // The flag and the points are both set before the save, so that the file cannot hold one
    // without the other.
    profile.*link.bTaken = true;
    profile.HonorPts += BONUS_HONOR_PTS;
    IGame::Game()->SaveGame(profile.SaveSlot);
    // Disables the button just used, which is what keeps the bonus from being paid again.
    UpdateCheckMark();
    // The copy keeps the function alive while it runs, even if it replaces PaidCb.
    if (const auto paidCb = PaidCb) paidCb();
}

void mcLikeAndFollowCls::UpdateCheckMark() {
    for (const Link& link : LINKS) {
        const bool bTaken = IGame::Game()->GetGameData()->*link.bTaken;
        Part(link.NameOf("Check")).visible = bTaken;
        EnableControl(Part<gButton>(link.NameOf("Btn")), !bTaken);
    }
}

void mcLikeAndFollowCls::OnClosed() {
    if (CloseCb) CloseCb();
}
