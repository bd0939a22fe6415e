#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/Lifetime.h"
#include "platform/Vec2.h"

// Fetches one picture over HTTP or HTTPS on a thread of its own. The server is not trusted: the request is
// limited in time and size, and the answer counts only if it is a PNG or JPEG of modest dimensions.
// Destroying the request abandons it.
class ImageRequest {
public:
    struct Image {
        std::string bytes;
        Vec2 size;
    };

    // `done` is called once, between frames, with nothing if the request failed in any way.
    ImageRequest(const std::string& address, std::function<void(std::optional<Image>)> done);

private:
    std::future<std::optional<Image>> m_answer;
    std::jthread m_thread;
    Lifetime m_polling;
};
