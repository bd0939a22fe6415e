/*
 * Reads XML attributes, searches and steers the display tree, and works out limited turns. The
 * tree helpers follow parent links upwards or child lists downwards and hold no state between
 * calls. The turning functions pass both the shortest and the plain difference to one limiter,
 * which chooses between a full step and the final landing.
 */
#include "krenn/kUtil.h"

#include <pugixml.hpp>

#include "krenn/kMath.h"
#include "platform/display/Clip.h"

namespace kUtil {
namespace {

std::string TwoDigits(double value) {
    const std::string digits = std::to_string(ToInt(value));
    return digits.size() < 2 ? '0' + digits : digits;
}

// With current 350, target 10 and a shortest turn of 20, a maxStep of 5 gives 5, while a maxStep
// of 30 gives the plain -340, and 350 - 340 is exactly 10.
double LimitTurn(double shortest, double direct, double maxStep) {
    return std::abs(shortest) <= maxStep ? direct : std::copysign(maxStep, shortest);
}

void ForEachClip(Clip& clip, void (Clip::*action)()) {
    (clip.*action)();
    for (const auto& child : clip.Children()) {
        // Only children that are clips are entered, so a clip inside a plain sprite is not
        // reached.
        if (auto* inner = dynamic_cast<Clip*>(child.get())) ForEachClip(*inner, action);
    }
}

}  // namespace

// 3725 seconds gives "01:02:05". Hours are not wrapped, so from 100 hours on the first field has
// three digits.
std::string FormatTime(double seconds) {
    return TwoDigits(seconds / 3600) + ':' + TwoDigits(std::fmod(seconds / 60, 60)) + ':' +
           TwoDigits(std::fmod(seconds, 60));
}

int IntAttribute(const pugi::xml_node& element, const char* name, int fallback) {
    // pugixml gives an empty string for a missing attribute, so one test covers both absent and
    // empty.
    const std::string_view text = element.attribute(name).value();
    return text.empty() ? fallback : LeadingInt(text).value_or(0);
}

double NumberAttribute(const pugi::xml_node& element, const char* name, double fallback) {
    const std::string_view text = element.attribute(name).value();
    return text.empty() ? fallback : LeadingNumber(text).value_or(std::numeric_limits<double>::quiet_NaN());
}

// The result is a copy, so it outlives the XML document.
std::string StringAttribute(const pugi::xml_node& element, const char* name, std::string_view fallback) {
    const std::string_view text = element.attribute(name).value();
    return std::string(text.empty() ? fallback : text);
}

const FrameLabel* FindFrameLabel(std::string_view label, const Clip& clip) {
    return clip.FindLabel(label);
}

Clip* GetClipParent(const DisplayObject& object) {
    for (Sprite* ancestor = object.Parent(); ancestor; ancestor = ancestor->Parent()) {
        if (Clip* clip = ancestor->AsClip()) return clip;
    }
    return nullptr;
}

DisplayObject* FindDisplayObjectByName(DisplayObject& root, std::string_view name) {
    if (root.name == name) return &root;
    if (const Sprite* container = root.AsSprite()) {
        for (const auto& child : container->Children()) {
            if (DisplayObject* found = FindDisplayObjectByName(*child, name)) return found;
        }
    }
    return nullptr;
}

void StopMCRecursive(Clip& clip) {
    ForEachClip(clip, &Clip::stop);
}

void PlayMCRecursive(Clip& clip) {
    ForEachClip(clip, &Clip::play);
}

Rect GetLocalRect(const DisplayObject& object) {
    const Rect bounds = object.LocalBounds();
    // Bounds of 10 by 20 at (2, 3) with scales 2 and 0.5 give 20 by 10, still at (2, 3). A
    // negative scale gives a negative size.
    return {bounds.x, bounds.y, bounds.width * object.scaleX, bounds.height * object.scaleY};
}

bool hitTestPoint(const DisplayObject& object, Vec2 stagePoint) {
    return object.HitTestBox(stagePoint) && object.HitTestShape(stagePoint);
}

void CenterToMovie(Sprite& container, DisplayObject& object, double width, double height) {
    container.AddChild(object.Shared());
    const Rect bounds = object.ParentBounds();
    const Vec2 corner = object.GlobalToLocal(bounds.TopLeft());
    object.SetPosition(Vec2{width - bounds.width, height - bounds.height} / 2 - corner);
}

Vec2 ToLocal(const DisplayObject& target, const DisplayObject& source, Vec2 point) {
    return target.GlobalToLocal(source.LocalToGlobal(point));
}

double GetGlobalRotation(const DisplayObject& object) {
    double sum = 0;
    for (const DisplayObject* link = &object; link; link = link->Parent()) sum += link->Rotation();
    return sum;
}

// An angle of 90 degrees under a parent whose chain adds up to 50 is 40 locally. Nothing wraps the
// result to a full turn.
double GlobalToLocalRotation(double degrees, const DisplayObject& parent) {
    return degrees - GetGlobalRotation(parent);
}

double CalcTurnDeg(double current, double target, double maxStep) {
    return LimitTurn(kMath::CalcMinDeg(current, target), target - current, maxStep);
}

double CalcTurnAngle(double current, double target, double maxStep) {
    return LimitTurn(kMath::CalcMinAngle(current, target), target - current, maxStep);
}

// Only the direction of `wanted` counts, not its length. Angles are in radians.
Vec2 CalcTurnVector(double currentAngle, Vec2 wanted, double maxStep) {
    return Vec2::FromAngle(currentAngle +
                           CalcTurnAngle(currentAngle, kMath::To360Rad(wanted.Angle()), maxStep));
}

}  // namespace kUtil
