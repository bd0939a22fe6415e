#include "engine/DepthSorter.h"

#include <algorithm>
#include <vector>

#include "platform/display/Sprite.h"

void DepthSorter::Add(DisplayObject& object) {
    m_objects[&object] = object.weak_from_this();
}

void DepthSorter::Sort() {
    std::erase_if(m_objects, [](const auto& entry) { return entry.second.expired(); });

    std::vector<Sprite*> parents;
    for (const auto& entry : m_objects) {
        Sprite* parent = entry.first->Parent();
        if (parent && std::ranges::find(parents, parent) == parents.end()) parents.push_back(parent);
    }
    // Each parent is sorted on its own, so the order in which they were found makes no difference.
    for (Sprite* parent : parents) {
        parent->SortChildrenByDepth([this](const DisplayObject& child) { return m_objects.contains(&child); });
    }
}
