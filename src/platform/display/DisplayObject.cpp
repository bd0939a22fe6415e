/*
 * Keeps an object's place, bounds and listeners, and draws it within its parent's state. Rotation
 * and skew are stored as angles, and their setters only mark the cached axes stale; GetMatrix
 * renews those when needed and applies the public scale and position fields afresh on each call.
 * Hit tests, bounds and drawing all go through that matrix. Listeners are shared records that are
 * flagged when removed and erased later, so handlers may add or remove listeners while Notify
 * runs.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <numbers>

#include "platform/display/Canvas.h"
#include "platform/display/Pose.h"
#include "platform/display/Stage.h"

namespace {

Vec2 AxisAt(double degrees) {
    // An unturned object gets an exact axis, with no rounding and no trigonometry.
    return degrees == 0 ? Vec2{1, 0} : Vec2::FromAngle(degrees * (std::numbers::pi / 180));
}

}  // namespace

DisplayObject::~DisplayObject() = default;

void DisplayObject::SetRotation(double degrees) {
    if (degrees == m_rotation || !std::isfinite(degrees)) return;
    // The remainder is taken to the nearest full turn, so 270 becomes -90, while 180 and -180 both
    // stay as they were set.
    m_rotation = std::abs(degrees) <= 180 ? degrees : std::remainder(degrees, 360);
    m_bAxesStale = true;
}

void DisplayObject::SetSkew(double degrees) {
    if (degrees == m_skew) return;
    m_skew = degrees;
    m_bAxesStale = true;
}

void DisplayObject::UpdateAxes() const {
    m_xAxis = AxisAt(m_rotation);
    // Without skew the y axis is the x axis turned by a right angle; with skew it is built from
    // the sum of both angles.
    m_yAxis = (m_skew == 0 ? m_xAxis : AxisAt(m_rotation + m_skew)).Perpendicular();
    m_bAxesStale = false;
}

Matrix DisplayObject::GetMatrix() const {
    if (m_bAxesStale) UpdateAxes();
    return {m_xAxis.x * scaleX, m_xAxis.y * scaleX, m_yAxis.x * scaleY, m_yAxis.y * scaleY, x, y};
}

Matrix DisplayObject::GetStageMatrix() const {
    return m_parent ? m_parent->GetStageMatrix() * GetMatrix() : GetMatrix();
}

void DisplayObject::SetMatrix(const Matrix& matrix) {
    Pose pose;
    pose.SetMatrix(matrix);
    SetPosition(pose.x, pose.y);
    scaleX = pose.scaleX;
    scaleY = pose.scaleY;
    SetRotation(pose.rotation);
    SetSkew(pose.skew);
}

void DisplayObject::CopyTransform(const DisplayObject& other) {
    SetPosition(other.Position());
    scaleX = other.scaleX;
    scaleY = other.scaleY;
    SetRotation(other.m_rotation);
    SetSkew(other.m_skew);
}

std::optional<Vec2> DisplayObject::PointFromParent(Vec2 point) const {
    // A zero scale flattens the object, so its matrix would have no inverse.
    if (!visible || scaleX == 0 || scaleY == 0) return std::nullopt;
    const Vec2 local = GetMatrix().Inverse().Apply(point);
    if (mask && !mask->Contains(local)) return std::nullopt;
    return local;
}

Vec2 DisplayObject::MousePosition() const {
    return GlobalToLocal(Stage::Get().Mouse());
}

Rect DisplayObject::BoundsUnder(const Matrix& transform) const {
    const Rect bounds = m_fixedBounds ? transform.Apply(*m_fixedBounds) : ContentBounds(transform);
    // An empty object still reports a position: the origin of the transform.
    return bounds.IsEmpty() ? Rect{transform.tx, transform.ty} : bounds;
}

Rect DisplayObject::BoundsIn(const DisplayObject& space) const {
    if (&space == this) return LocalBounds();
    if (&space == m_parent) return ParentBounds();
    // The way through the stage's coordinates works for two objects in different branches; the
    // cases above merely avoid the inversion.
    return BoundsUnder(space.GetStageMatrix().Inverse() * GetStageMatrix());
}

void DisplayObject::SetWidth(double width) {
    // Measured without the object's own scale: for an own width of 100, asking for 50 turns a
    // scaleX of -1 into -0.5. An object without width keeps its scale.
    if (const double own = LocalBounds().width; own > 0) scaleX = std::copysign(width / own, scaleX);
}

void DisplayObject::SetHeight(double height) {
    if (const double own = LocalBounds().height; own > 0) scaleY = std::copysign(height / own, scaleY);
}

bool DisplayObject::IsOnStage() const {
    return m_parent ? m_parent->IsOnStage() : Stage::Exists() && this == &Stage::Get();
}

void DisplayObject::RemoveFromParent() {
    if (m_parent) m_parent->RemoveChild(*this);
}

const std::string& DisplayObject::ClassName() const {
    static const std::string none;
    return none;
}

void DisplayObject::AddListener(EventType type, const Lifetime& owner, EventHandler handler) {
    // This must come before the search below, or a listener that was just removed would count as
    // known and adding it again would do nothing.
    std::erase_if(m_listeners,
                  [](const auto& listener) { return listener->bRemoved || !listener->owner.IsValid(); });
    const bool bKnown = std::ranges::any_of(m_listeners, [&](const auto& listener) {
        return listener->type == type && listener->owner.BelongsTo(owner);
    });
    if (!bKnown)
        m_listeners.push_back(
            std::make_shared<Listener>(Listener{type, owner.MakeTicket(), std::move(handler)}));
}

void DisplayObject::RemoveListener(EventType type, const Lifetime& owner) {
    for (const auto& listener : m_listeners) {
        // Only flagged, because a running Notify holds the same record and checks the flag; the
        // next AddListener erases it.
        if (listener->type == type && listener->owner.BelongsTo(owner)) listener->bRemoved = true;
    }
}

void DisplayObject::RemoveListeners(const Lifetime& owner) {
    for (const auto& listener : m_listeners) {
        if (listener->owner.BelongsTo(owner)) listener->bRemoved = true;
    }
}

void DisplayObject::Notify(Event& event) {
    event.currentTarget = this;
    // Listeners added meanwhile wait for the next event; those removed meanwhile are not called.
    const auto snapshot = m_listeners;
    for (const auto& listener : snapshot) {
        // Checked right before each call, since an earlier handler may have removed this listener
        // or ended its owner.
        if (listener->type == event.type && !listener->bRemoved && listener->owner.IsValid()) {
            listener->handler(event);
        }
    }
}

void DisplayObject::Draw(Canvas& canvas, const DrawState& parentState) const {
    if (!visible || alpha <= 0) return;
    // Alpha multiplies down the tree and is capped at 1, so a child is never more opaque than its
    // parent's state allows.
    const DrawState state{parentState.matrix * GetMatrix(), parentState.color * colorTransform,
                          parentState.alpha * std::min(alpha, 1.0)};
    if (mask) canvas.PushMask(state.matrix.Apply(*mask));
    DrawContent(canvas, state);
    if (mask) canvas.PopMask();
}
