/*
 * Lends out display objects by class name and takes them back for reuse. Each class has a list of
 * idle objects and a set of lent ones, which keeps a lent object alive until it is released. An
 * empty idle list is refilled by a whole block.
 */
#include "engine/gPool.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/Library.h"

std::shared_ptr<DisplayObject> gPool::GetFreeObj(std::string_view className) {
    auto found = m_poolGrps.find(className);
    if (found == m_poolGrps.end()) found = m_poolGrps.emplace(className, gPoolGroup{}).first;
    gPoolGroup& group = found->second;

    if (group.FreeList.empty()) {
        for (std::size_t i = 0; i < m_expandSize; ++i) group.FreeList.push_back(Library::Create(className));
    }
    return group.GetFreeObject();
}

// The list must not be empty; GetFreeObj refills it first.
std::shared_ptr<DisplayObject> gPool::gPoolGroup::GetFreeObject() {
    auto object = std::move(FreeList.back());
    FreeList.pop_back();
    UsedList.insert(object);
    return object;
}

void gPool::ReleaseObject(DisplayObject& object) {
    const auto group = m_poolGrps.find(object.ClassName());
    auto released = object.Shared();
    if (group != m_poolGrps.end() && group->second.UsedList.erase(released) != 0) {
        group->second.FreeList.push_back(std::move(released));
    }
}

void gPool::Shrink() {
    const std::size_t most = 3 * m_expandSize;
    for (auto& entry : m_poolGrps) {
        auto& idle = entry.second.FreeList;
        // With blocks of 10, 50 idle objects become 30, 25 become 15, 10 become none, and 9 stay.
        if (idle.size() >= m_expandSize) idle.resize(idle.size() > most ? most : idle.size() - m_expandSize);
    }
}

int gPool::NumFree(std::string_view className) const {
    const auto group = m_poolGrps.find(className);
    return group == m_poolGrps.end() ? 0 : static_cast<int>(group->second.FreeList.size());
}
