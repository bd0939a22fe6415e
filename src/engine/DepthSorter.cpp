/*
 * Keeps a list of shared objects and has each parent of a listed object sort its children, with
 * bDepthSorted on the object mirroring its place in the list.
 */
#include "engine/DepthSorter.h"

#include <algorithm>

#include "krenn/kUtil.h"
#include "platform/display/Sprite.h"

DepthSorter::~DepthSorter() {
    Clear();
}

void DepthSorter::Add(DisplayObject& object) {
    if (object.bDepthSorted) return;
    object.bDepthSorted = true;
    m_objects.push_back(object.Shared());
}

void DepthSorter::Remove(DisplayObject& object) {
    if (!object.bDepthSorted) return;
    object.bDepthSorted = false;
    // The flag guarantees a hit, so the result needs no check against end().
    const auto place = std::ranges::find(m_objects, &object, &std::shared_ptr<DisplayObject>::get);
    kUtil::RemoveUnordered(m_objects, static_cast<std::size_t>(place - m_objects.begin()));
}

void DepthSorter::Clear() {
    for (const auto& object : m_objects) object->bDepthSorted = false;
    m_objects.clear();
}

void DepthSorter::Sort() {
    std::vector<Sprite*> parents;
    for (const auto& object : m_objects) {
        // Siblings share a parent, which must be sorted only once; objects without one are
        // skipped.
        Sprite* parent = object->Parent();
        if (parent && std::ranges::find(parents, parent) == parents.end()) parents.push_back(parent);
    }
    for (Sprite* parent : parents) parent->SortChildrenByDepth();
}
