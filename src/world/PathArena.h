#pragma once

#include <memory>
#include <vector>

#include "platform/Service.h"
#include "world/gPathEdge.h"
#include "world/gPathNode.h"

// Owns every path node and edge of one battle: the map's, the towers' and the giants'. One that has been
// cleared stays readable, so a unit that still holds it can tell that it is gone.
class PathArena : public Service<PathArena> {
public:
    struct Contents {
        std::vector<std::unique_ptr<gPathNode>> Nodes;
        std::vector<std::unique_ptr<gPathEdge>> Edges;
    };

    // A new node or edge of class T.
    template <class T, class... Args>
    static T* Make(Args&&... args) {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        T* result = made.get();
        if constexpr (std::is_base_of_v<gPathNode, T>) {
            Get().m_contents.Nodes.push_back(std::move(made));
        } else {
            Get().m_contents.Edges.push_back(std::move(made));
        }
        return result;
    }

    // Hands everything over to one who keeps it beyond the arena's life.
    Contents TakeContents() { return std::move(m_contents); }

private:
    Contents m_contents;
};
