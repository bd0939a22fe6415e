#pragma once

#include <memory>
#include <vector>

#include "platform/Service.h"

class DisplayObject;

// The objects that are stacked by their Depth. Sorting is stable, and moves only registered siblings among
// the places that they already hold, so a background stays behind them all.
class DepthSorter : public Service<DepthSorter> {
public:
    ~DepthSorter();

    // Both may be repeated. An object is kept alive for as long as it is registered.
    void Add(DisplayObject& object);
    void Remove(DisplayObject& object);
    void Clear();
    void Sort();

private:
    std::vector<std::shared_ptr<DisplayObject>> m_objects;
};
