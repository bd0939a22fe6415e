#pragma once

#include "screens/Panel.h"

class ImageRequest;
class Sprite;
struct FittedBitmap;

// The first thing shown. Its bar fills, and the game goes on: by itself, or on the sponsor's builds, which
// may have a banner to show, when the player presses "start". The banner's pixels come as many as it is shown
// at on the window as it is now, and are made again if the window changes its size; they go with the
// preloader.
class mcPreloader : public Panel {
public:
    mcPreloader();
    ~mcPreloader() override;
    void Destroy() override;

    // Called when the preloader has destroyed itself.
    std::function<void()> StartCb;

private:
    void loadAd();
    void onAdLoad(FittedBitmap banner);
    void onAdClick();
    void Start();

    std::shared_ptr<Sprite> ad;
    std::unique_ptr<ImageRequest> adLoader;
};
