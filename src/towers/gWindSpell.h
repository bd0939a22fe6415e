#pragma once

#include <deque>
#include <memory>
#include <unordered_set>

#include "towers/gSpell.h"

class gUnit;

// One straight piece of the stroke that the player drew, in world coordinates.
struct gWindSegment {
    Vec2 Point1;
    Vec2 Point2;
    double Time = 0;  // seconds that it still blows; its picture stays a little longer
    std::shared_ptr<DisplayObject> m_Sprite = nullptr;
};

// A wind that runs along the player's stroke, segment after segment, and throws the enemies that it passes.
// It deletes itself when the drawing is over and its last segment has blown out.
class gWindSpell : public gSpell {
public:
    static constexpr double SEGMENT_TIME = 0.03;
    static constexpr double SPRITE_DURATION = 0.1;

    void AddWindSegment(gWindSegment segment);

    // Both say that no more segments will come. Only End counts the units blown so far.
    void End();
    void Abandon() { m_bFinished = true; }

    void Update() override;
    void Destroy() override;

private:
    void UpdateSegments();
    void BlowUnits(Vec2 from, Vec2 to);
    void RemoveOldestSegment();

    bool m_bFinished = false;
    std::deque<gWindSegment> m_windSegments;
    int m_iCurSegment = 0;  // the newest that is active
    double m_segmentTimer = SEGMENT_TIME;
    std::unordered_set<const gUnit*> m_unitsHit;
};
