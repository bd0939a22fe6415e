#include "screens/mcPreloader.h"

#include <algorithm>

#include "core/IGame.h"
#include "platform/BuildSettings.h"
#include "platform/Links.h"
#include "platform/display/Picture.h"
#include "platform/services/ImageRequest.h"
#include "screens/TextButton.h"

namespace {

constexpr Rect AD_SPACE{-150, -115, 300, 250};

}  // namespace

mcPreloader::mcPreloader() : Panel("mcPreloader") {
    const BuildSettings& settings = BuildSettings::Get();
    const bool bSponsored = settings.PORTAL == PORTAL_ZEMBRIA;
    OnClick("varoBtn", IGame::GotoVaroGames);
    OnClick("loaderSponsorBtn", IGame::GotoSponsor);
    OnClick("startBtn", "start", [this] { Start(); }).visible = false;
    if (bSponsored && !settings.BannerUrl.empty()) LoadAd(settings.BannerUrl);

    AddFrameScript("loaded", [this, bSponsored] {
        if (!bSponsored) return Start();
        Part("progressBar").visible = Part("progressBarBG").visible = false;
        Part("startBtn").visible = true;
    });
}

mcPreloader::~mcPreloader() = default;

void mcPreloader::Destroy() {
    m_adLoader = nullptr;
    Panel::Destroy();
}

void mcPreloader::LoadAd(const std::string& address) {
    m_adLoader = std::make_unique<ImageRequest>(address, [this](std::optional<ImageRequest::Image> image) {
        if (image) ShowAd(std::move(image->bytes), image->size);
    });
}

// A banner that is too large is shrunk, so that it cannot cover the buttons.
void mcPreloader::ShowAd(std::string bytes, Vec2 size) {
    const Vec2 shown = size * std::min({AD_SPACE.width / size.x, AD_SPACE.height / size.y, 1.0});
    const auto ad = AddNew<Sprite>();
    ad->name = "ad";
    ad->SetPosition(AD_SPACE.TopLeft());
    ad->AddChild(Picture::FromBytes("banner", std::move(bytes), {0, 0, shown.x, shown.y}));
    ad->useHandCursor = true;
    ad->AddListener(EventType::Click, *this,
                    [](Event&) { Links::Open(BuildSettings::Get().BannerClickUrl); });
}

void mcPreloader::Start() {
    Destroy();
    if (StartCb) StartCb();
}
