/*
 * Raises a clip in even steps from one full height below its place, and calls FinishedCb once when
 * it arrives.
 */
#include "towers/gTowerConstructing.h"

#include <utility>

#include "core/Emitters.h"

namespace {

constexpr double SETTLING_TIME = 5 * SEC_PER_FRAME;

}  // namespace

void gTowerConstructing::InitTowerConstructing(std::shared_ptr<vrMovie> clip, double duration, double x,
                                               double y, double maskTop, double maskHeight) {
    m_movie = std::move(clip);
    const double height = m_movie->Height();
    m_movie->SetPosition(x, y + height);
    m_targetY = y;
    // At 30 steps a second, 2 seconds make 60 steps and the settling time adds 5, so a clip 130
    // high rises by 2 a step. The extra time also keeps a zero duration from dividing by zero.
    m_risePerStep = -height / ((duration + SETTLING_TIME) * FPS);

    const Rect bounds = m_movie->ParentBounds();
    // Only x and width come from the clip's bounds, as the shift down doesn't change them.
    m_window = {bounds.x, maskTop, bounds.width, maskHeight};
    PlaceMask();
    StartEmitter("TowerConstructionDust", {x, m_window.Bottom()});
}

void gTowerConstructing::Update() {
    m_movie->y += m_risePerStep;
    const bool bArrived = m_movie->y < m_targetY;
    if (bArrived) m_movie->y = m_targetY;
    PlaceMask();
    if (!bArrived) return;

    bDelete = true;
    if (const auto callback = std::exchange(FinishedCb, nullptr)) callback();
}

// A mask moves with its clip, so it is moved back.
void gTowerConstructing::PlaceMask() {
    // With the window at 100 and the clip at 160 the mask lies at -60. Once the clip has risen to
    // 130 it lies at -30, which is 100 in the layer again.
    m_movie->mask = Rect{m_window.x - m_movie->x, m_window.y - m_movie->y, m_window.width, m_window.height};
}
