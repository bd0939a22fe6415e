#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "platform/Bitmap.h"
#include "platform/Lifetime.h"

// Fetches one picture over HTTP or HTTPS and decodes it, on a thread of its own, so that the game only has to
// show the pixels. The server is not trusted: the request is limited in time and size, and the answer counts
// only if it is a PNG or JPEG of modest dimensions that decodes whole. Its pixels come no larger than a box
// in which they are to be shown, so that however large the picture, putting it on the screen costs the game
// no more than any other of that size; if the box changes, they are made again, on a thread, from the bytes
// that came. Destroying the request abandons it at once: nothing waits for a thread, which drops what it has
// as soon as it notices.
class ImageRequest {
public:
    using Moment = std::chrono::steady_clock::time_point;
    // Where the request's time limit is read; it may be called from any thread.
    using Now = std::function<Moment()>;

    // The largest of a side that is accepted, and the longest that a transfer may take.
    static constexpr int MAX_SIDE = 2048;
    static constexpr std::chrono::milliseconds TIME_LIMIT{8000};

    struct Box {
        int width = 0;
        int height = 0;

        bool operator==(const Box&) const = default;
    };

    using Answer = FittedBitmap;

    // `done` is called between frames: with nothing, once, if the request failed in any way; with the picture
    // when it has come, and again each time that it has been made anew for another box.
    ImageRequest(const std::string& address, Box box, std::function<void(std::optional<Answer>)> done,
                 Now now = std::chrono::steady_clock::now);
    ~ImageRequest();
    ImageRequest(const ImageRequest&) = delete;
    ImageRequest& operator=(const ImageRequest&) = delete;

    // The pixels are to fit within this box from now on.
    void FitWithin(Box box);

    // What an answer of these bytes gives, with its pixels fitted within the box. It never reserves more than
    // a picture of the largest size accepted.
    static std::optional<Answer> Accept(std::string_view bytes, Box box);

    // For tests: called on the request's thread at each step of its work, before each slice of the transfer
    // and before the decoding. It may hold the thread there, to show that nothing waits for it. It is taken
    // as each request starts.
    enum class Step { Transfer, Decode };
    static void OnEachStep(std::function<void(Step)> hook);

private:
    struct Fetched {
        std::shared_ptr<const std::string> bytes;
        std::optional<Answer> answer;
    };

    void Start(std::function<Fetched()> job);
    void Poll();

    std::stop_source m_stop;
    std::shared_ptr<std::atomic<Box>> m_box;
    std::function<void(std::optional<Answer>)> m_done;
    std::future<Fetched> m_working;
    std::shared_ptr<const std::string> m_bytes;  // of the picture that has come
    Box m_sent;                                  // its own size
    Box m_handed;                                // the size of the pixels last handed over
    Lifetime m_polling;
};
