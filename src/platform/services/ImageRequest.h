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
// limited in time and size, and the answer counts only if it is a PNG or JPEG of modest dimensions that
// decodes whole. Destroying the request abandons it.
class ImageRequest {
public:
    struct Image {
        std::string bytes;
        Vec2 size;
    };

    // `done` is called once, between frames, with nothing if the request failed in any way.
    ImageRequest(const std::string& address, std::function<void(std::optional<Image>)> done);

    // What an answer of these bytes gives. It never reserves more than a picture of the largest size
    // accepted.
    static std::optional<Image> Accept(std::string bytes);

private:
    std::future<std::optional<Image>> m_answer;
    std::jthread m_thread;
    Lifetime m_polling;
};
