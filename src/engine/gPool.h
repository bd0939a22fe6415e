#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/Service.h"

class DisplayObject;

// Recycles the pictures that a battle uses by the hundred: particle images and explosions. An object comes
// back as its last user left it.
class gPool : public Service<gPool> {
public:
    static gPool& GetInstance() { return Get(); }

    // Objects are made `blockSize` at a time.
    explicit gPool(int blockSize) : m_expandSize(static_cast<std::size_t>(blockSize)) {}

    std::shared_ptr<DisplayObject> GetFreeObj(std::string_view className);

    // An object that is not out on loan is ignored.
    void ReleaseObject(DisplayObject& object);

    // Drops a block of idle objects of each class, or more, so that at most three blocks stay.
    void Shrink();
    void EmptyPool() { m_poolGrps.clear(); }

    int NumFree(std::string_view className) const;

private:
    struct gPoolGroup {
        // The last free object, now in use.
        std::shared_ptr<DisplayObject> GetFreeObject();

        std::unordered_set<std::shared_ptr<DisplayObject>> UsedList;
        std::vector<std::shared_ptr<DisplayObject>> FreeList;
    };

    std::size_t m_expandSize;
    std::map<std::string, gPoolGroup, std::less<>> m_poolGrps;
};
