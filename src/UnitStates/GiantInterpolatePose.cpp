/*
 * Moves the parts of a giant step by step towards the pose of a label. OnBegin stops the animation
 * and makes a second clip that holds the target pose, and Update blends the part matrices towards
 * it. OnEnd hands the parts back to the animation and plays the label. SetTarget has to come
 * before the state begins, since OnBegin reads the label.
 */
#include "UnitStates/GiantInterpolatePose.h"

#include <cmath>

#include "giants/gGiant.h"
#include "platform/display/Library.h"

namespace {

// Each step covers a growing share of the distance that is left, up to this one. In a second that leaves half
// a per cent.
constexpr double FINAL_SHARE = 0.3;

// Turns and scales separately. Half way from (1, 0) to (0, 1) a plain blend gives (0.5, 0.5), only
// 0.71 long; normalizing it and applying the blended length brings it back to 1.
Vec2 BlendAxis(Vec2 from, Vec2 to, double t) {
    return (from + (to - from) * t).Normalized() * std::lerp(from.Length(), to.Length(), t);
}

}  // namespace

void GiantInterpolatePose::SetTarget(std::string label, double duration) {
    m_targetAnim = std::move(label);
    m_duration = duration;
}

void GiantInterpolatePose::OnBegin() {
    Unit().StopAnim();
    Unit().AsGiant()->EnableSyncAnim(false);
    m_target = Library::Create<vrMovie>(Movie().ClassName());
    m_target->StopAt(m_targetAnim);
    m_curStep = 0;
}

void GiantInterpolatePose::Update() {
    m_curStep += Time::fixedDeltaTime;
    if (m_curStep >= m_duration) {
        Finish();
        return;
    }

    // The share applies to what is left, because each step starts from the matrix that the last
    // one wrote. Half way through the blend it is 0.15.
    const double share = FINAL_SHARE * m_curStep / m_duration;
    for (int i = 0; i < Unit().AsGiant()->GetNumParts(); ++i) {
        // Parts are paired by index, which works because both clips are of the same class.
        DisplayObject& part = Movie().ChildAt(i);
        part.SetMatrix(matrixInterpolate(part.GetMatrix(), m_target->ChildAt(i).GetMatrix(), share));
    }
}

void GiantInterpolatePose::OnEnd() {
    Unit().AsGiant()->EnableSyncAnim(true);
    Unit().PlayAnim(m_targetAnim);
    m_target.reset();
}

Matrix GiantInterpolatePose::matrixInterpolate(const Matrix& from, const Matrix& to, double t) {
    const Vec2 xAxis = BlendAxis({from.a, from.b}, {to.a, to.b}, t);
    const Vec2 yAxis = BlendAxis({from.c, from.d}, {to.c, to.d}, t);
    return {xAxis.x, xAxis.y, yAxis.x, yAxis.y, std::lerp(from.tx, to.tx, t), std::lerp(from.ty, to.ty, t)};
}
