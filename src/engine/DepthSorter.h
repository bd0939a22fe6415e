#pragma once

#include <memory>
#include <unordered_map>

#include "platform/Service.h"

class DisplayObject;

// The objects that are stacked by their Depth. Sorting is stable, and moves only registered siblings among
// the places that they already hold, so a background stays behind them all.
class DepthSorter : public Service<DepthSorter> {
public:
    void Add(DisplayObject& object);
    void Remove(DisplayObject& object) { m_objects.erase(&object); }
    void Clear() { m_objects.clear(); }
    void Sort();

private:
    std::unordered_map<const DisplayObject*, std::weak_ptr<DisplayObject>> m_objects;
};
