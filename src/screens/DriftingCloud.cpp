/*
 * Moves a cloud by a fixed step each frame and sends it back once it is past the right end.
 */
#include "screens/DriftingCloud.h"

#include "core/Constants.h"
#include "krenn/kMath.h"
#include "platform/display/DisplayObject.h"

namespace {

constexpr double CLOUD_SPEED = 60.0 / FPS;
constexpr double CLOUD_END_X = 359;
constexpr double CLOUD_MIN_Y = -87;
constexpr double CLOUD_MAX_Y = 193;

}  // namespace

void DriftCloud(DisplayObject& cloud) {
    cloud.x += CLOUD_SPEED;
    // A cloud 100 wide starts again at x = -100.
    if (cloud.x > CLOUD_END_X) InitCloudPos(cloud);
}

void InitCloudPos(DisplayObject& cloud) {
    cloud.SetPosition(-cloud.Width(), kMath::RandomRange(CLOUD_MIN_Y, CLOUD_MAX_Y));
}
