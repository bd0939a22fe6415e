#pragma once

#include "screens/Panel.h"

class ImageRequest;
struct Bitmap;

// The first thing shown. Its bar fills, and the game goes on: by itself, or on the sponsor's builds, which
// may have a banner to show, when the player presses "start".
class mcPreloader : public Panel {
public:
    mcPreloader();
    ~mcPreloader() override;
    void Destroy() override;

    // Called when the preloader has destroyed itself.
    std::function<void()> StartCb;

private:
    void loadAd();
    void onAdLoad(Bitmap banner);
    void onAdClick();
    void Start();

    std::unique_ptr<ImageRequest> adLoader;
};
