/*
 * Wires the preloader's buttons and its "loaded" frame script and, on the sponsor's portal,
 * fetches a banner scaled to the window and shows it as a clickable picture. The request is made
 * in the constructor, is told the current box on every frame, and hands its bitmaps to onAdLoad,
 * which may therefore run more than once. Start ends it all: it destroys the panel first and then
 * calls StartCb.
 */
#include "screens/mcPreloader.h"

#include <algorithm>

#include "core/IGame.h"
#include "platform/BuildSettings.h"
#include "platform/Links.h"
#include "platform/Numbers.h"
#include "platform/display/Picture.h"
#include "platform/display/Stage.h"
#include "platform/services/ImageRequest.h"
#include "screens/TextButton.h"

namespace {

constexpr Rect AD_SPACE{-150, -115, 300, 250};

// The banner's space in the window's pixels.
ImageRequest::Box AdPixels() {
    // The scale turns layout units into window pixels: at 1.5 the box is 450 by 375. The floor of
    // 1 keeps the box from being empty at a tiny scale.
    const double scale = Stage::Get().PixelScale();
    return {std::max(RoundToInt(AD_SPACE.width * scale), 1),
            std::max(RoundToInt(AD_SPACE.height * scale), 1)};
}

}  // namespace

mcPreloader::mcPreloader() : Panel("mcPreloader") {
    const BuildSettings& settings = BuildSettings::Get();
    const bool bSponsored = settings.PORTAL == PORTAL_ZEMBRIA;
    OnClick("varoBtn", IGame::GotoVaroGames);
    OnClick("loaderSponsorBtn", IGame::GotoSponsor);
    OnClick("startBtn", "start", [this] { Start(); }).visible = false;
    if (bSponsored && !settings.adURL.empty()) loadAd();

    // The script runs after the constructor has returned, so bSponsored is captured by value.
    AddFrameScript("loaded", [this, bSponsored] {
        if (!bSponsored) return Start();
        Part("progressBar").visible = Part("progressBarBG").visible = false;
        Part("startBtn").visible = true;
    });
}

mcPreloader::~mcPreloader() = default;

void mcPreloader::Destroy() {
    adLoader = nullptr;
    ad = nullptr;
    Panel::Destroy();
}

void mcPreloader::loadAd() {
    adLoader = std::make_unique<ImageRequest>(BuildSettings::Get().adURL, AdPixels(),
                                              [this](std::optional<FittedBitmap> banner) {
                                                  if (banner) onAdLoad(std::move(*banner));
                                              });
    OnEveryFrame([this] {
        if (adLoader) adLoader->FitWithin(AdPixels());
    });
}

// A banner that is too large is shrunk, so that it cannot cover the buttons. It comes again, in other pixels,
// when the window has changed its size.
void mcPreloader::onAdLoad(FittedBitmap banner) {
    const Vec2 size{1.0 * banner.fileWidth, 1.0 * banner.fileHeight};
    // The 1.0 forbids enlarging: a 600 by 250 file gets the factor 0.5 and is shown at 300 by 125,
    // while a 100 by 100 file keeps its size.
    const Vec2 shown = size * std::min({AD_SPACE.width / size.x, AD_SPACE.height / size.y, 1.0});
    // The sprite and its click listener are made once; later bitmaps only replace the picture
    // inside it.
    if (!ad) {
        ad = AddNew<Sprite>();
        ad->name = "ad";
        ad->SetPosition(AD_SPACE.TopLeft());
        ad->useHandCursor = true;
        ad->AddListener(EventType::Click, *this, [this](Event&) { onAdClick(); });
    }
    ad->RemoveAllChildren();
    ad->AddChild(Picture::FromBitmap("banner", std::move(banner.pixels), {0, 0, shown.x, shown.y}));
}

void mcPreloader::onAdClick() {
    Links::Open(BuildSettings::Get().adClickURL);
}

void mcPreloader::Start() {
    Destroy();
    if (StartCb) StartCb();
}
