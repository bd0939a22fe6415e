#pragma once

#include <functional>
#include <future>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "platform/Bitmap.h"
#include "platform/Lifetime.h"

// Fetches one picture over HTTP or HTTPS and decodes it, on a thread of its own, so that the game only has to
// show the pixels. The server is not trusted: the request is limited in time and size, and the answer counts
// only if it is a PNG or JPEG of modest dimensions that decodes whole. Destroying the request abandons it at
// once: nothing waits for the thread, which drops what it has as soon as it notices.
class ImageRequest {
public:
    // `done` is called once, between frames, with nothing if the request failed in any way.
    ImageRequest(const std::string& address, std::function<void(std::optional<Bitmap>)> done);
    ~ImageRequest();
    ImageRequest(const ImageRequest&) = delete;
    ImageRequest& operator=(const ImageRequest&) = delete;

    // What an answer of these bytes gives. It never reserves more than a picture of the largest size
    // accepted.
    static std::optional<Bitmap> Accept(std::string_view bytes);

private:
    std::stop_source m_stop;
    std::future<std::optional<Bitmap>> m_answer;
    Lifetime m_polling;
};
