#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Numbers.h"
#include "platform/Random.h"
#include "platform/Rect.h"

class Clip;
class DisplayObject;
class Sprite;
struct FrameLabel;
namespace pugi {
class xml_node;
}

// Helpers for lists, XML attributes, the display tree and turning. Objects are made by class name with
// Library::Create.
namespace kUtil {

// The elements in random order; `items` is left empty.
template <class T>
std::vector<T> ShuffleArray(std::vector<T>& items) {
    std::vector<T> shuffled;
    while (!items.empty()) {
        const auto drawn = items.begin() + RoundToInt(Random::Next() * static_cast<double>(items.size() - 1));
        shuffled.push_back(std::move(*drawn));
        items.erase(drawn);
    }
    return shuffled;
}

// Keeps the order of the others; an index beyond the end changes nothing.
template <class T>
void RemoveArrayElement(std::vector<T>& items, std::size_t index) {
    if (index < items.size()) items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
}

// Removes in constant time by moving the last element into the gap.
template <class T>
void RemoveUnordered(std::vector<T>& items, std::size_t index) {
    if (index + 1 < items.size()) items[index] = std::move(items.back());
    items.pop_back();
}

// "hh:mm:ss".
std::string FormatTime(double seconds);

// An attribute that is absent or empty gives the fallback. One that does not start with a number gives 0 as
// an integer and NaN as a real.
int IntAttribute(const pugi::xml_node& element, const char* name, int fallback = 0);
double NumberAttribute(const pugi::xml_node& element, const char* name, double fallback = 0);
std::string StringAttribute(const pugi::xml_node& element, const char* name, std::string_view fallback = {});

const FrameLabel* FindFrameLabel(std::string_view label, const Clip& clip);

// The nearest ancestor that is a clip, or null.
Clip* GetClipParent(const DisplayObject& object);

// Depth first, the root before its children; null if nothing has that name.
DisplayObject* FindDisplayObjectByName(DisplayObject& root, std::string_view name);

void StopMCRecursive(Clip& clip);
void PlayMCRecursive(Clip& clip);

// The object's own bounds with the size, but not the corner, multiplied by its scale.
Rect GetLocalRect(const DisplayObject& object);

bool hitTestPoint(const DisplayObject& object, Vec2 stagePoint);

// Adds the object to the container and centres it in the box from (0, 0) to (width, height).
void CenterToMovie(Sprite& container, DisplayObject& object, double width, double height);

// A point in the source's coordinates, carried into the target's.
Vec2 ToLocal(const DisplayObject& target, const DisplayObject& source, Vec2 point);

// Sums of rotations up the tree, in degrees; mirroring is not considered.
double GetGlobalRotation(const DisplayObject& object);
double GlobalToLocalRotation(double degrees, const DisplayObject& parent);

// This step's turn towards a target. The last one is the plain difference, so that adding it lands exactly.
double CalcTurnDeg(double current, double target, double maxStep);
double CalcTurnAngle(double current, double target, double maxStep);
Vec2 CalcTurnVector(double currentAngle, Vec2 wanted, double maxStep);

}  // namespace kUtil
