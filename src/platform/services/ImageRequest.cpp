#include "platform/services/ImageRequest.h"

#include <curl/curl.h>

#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/Clock.h"

namespace {

using namespace std::chrono_literals;

constexpr long MAX_REDIRECTS = 3;
constexpr long HTTP_OK = 200;
constexpr int STOP_CHECK_MS = 20;
constexpr std::size_t MAX_BYTES = 1 << 20;
constexpr auto CLOSING_GRACE = 250ms;

// The transfers under way. The TLS library tidies up after the game has returned from main, and a transfer
// that is pulled from under it may crash the game on its way out; so closing gives the abandoned ones, which
// stop within a slice, a moment to end. A decode needs no such care. This is never destroyed, since a thread
// may still be running when the game ends.
class Transfers {
public:
    static Transfers& Get() {
        static Transfers* const transfers = Start();
        return *transfers;
    }

    // Held for as long as a transfer runs.
    class Token {
    public:
        Token() { Get().Count(+1); }
        ~Token() { Get().Count(-1); }
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
    };

private:
    // Whatever curl's libraries leave to be done at exit was asked for first, so it comes after this wait.
    static Transfers* Start() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        auto* transfers = new Transfers;
        std::atexit([] { Get().AwaitEnd(); });
        return transfers;
    }

    void Count(int change) {
        const std::scoped_lock lock(m_mutex);
        m_running += change;
        if (m_running == 0) m_ended.notify_all();
    }

    void AwaitEnd() {
        std::unique_lock lock(m_mutex);
        m_ended.wait_for(lock, CLOSING_GRACE, [this] { return m_running == 0; });
    }

    std::mutex m_mutex;
    std::condition_variable m_ended;
    int m_running = 0;
};

std::size_t Receive(char* data, std::size_t /*always 1*/, std::size_t count, std::string* body) {
    if (body->size() + count > MAX_BYTES) return 0;
    body->append(data, count);
    return count;
}

using Step = ImageRequest::Step;
using Hook = std::function<void(Step)>;

Hook& StepHook() {
    static Hook hook;
    return hook;
}

void Report(const Hook& hook, Step step) {
    if (hook) hook(step);
}

// Runs the transfer in short slices, so that giving up never holds the game for long, and so that the time
// limit is read from the request's own clock.
bool Perform(CURL* request, const std::stop_token& stop, const ImageRequest::Now& now, const Hook& hook) {
    const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> transfers(curl_multi_init(),
                                                                          curl_multi_cleanup);
    if (!transfers || curl_multi_add_handle(transfers.get(), request) != CURLM_OK) return false;
    const ImageRequest::Moment deadline = now() + ImageRequest::TIME_LIMIT;
    int running = 1;
    while (!stop.stop_requested() && now() < deadline &&
           curl_multi_perform(transfers.get(), &running) == CURLM_OK && running > 0) {
        Report(hook, Step::Transfer);
        curl_multi_poll(transfers.get(), nullptr, 0, STOP_CHECK_MS, nullptr);
    }
    int unread = 0;
    const CURLMsg* outcome = curl_multi_info_read(transfers.get(), &unread);
    const bool bComplete = outcome && outcome->data.result == CURLE_OK;
    curl_multi_remove_handle(transfers.get(), request);
    return bComplete;
}

std::optional<std::string> Download(const std::stop_token& stop, const std::string& address,
                                    const ImageRequest::Now& now, const Hook& hook) {
    const Transfers::Token running;
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> request(curl_easy_init(), curl_easy_cleanup);
    if (!request) return {};
    std::string body;
    curl_easy_setopt(request.get(), CURLOPT_URL, address.c_str());
    curl_easy_setopt(request.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(request.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(request.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(request.get(), CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(request.get(), CURLOPT_NOSIGNAL, 1L);
    // An abandoned transfer must not wait for the name of its server to be looked up.
    curl_easy_setopt(request.get(), CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(request.get(), CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(request.get(), CURLOPT_WRITEDATA, &body);

    long status = 0;
    if (!Perform(request.get(), stop, now, hook)) return {};
    curl_easy_getinfo(request.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status != HTTP_OK) return {};
    return body;
}

}  // namespace

// Decoding it whole here, on the request's thread, is what tells a picture from bytes that only begin like
// one; and shrinking it here leaves the game nothing to do but show it.
std::optional<ImageRequest::Answer> ImageRequest::Accept(std::string_view bytes, Box box) {
    return FittedBitmap::Decode(bytes, MAX_SIDE, box.width, box.height);
}

void ImageRequest::OnEachStep(std::function<void(Step)> hook) {
    StepHook() = std::move(hook);
}

ImageRequest::ImageRequest(const std::string& address, Box box,
                           std::function<void(std::optional<Answer>)> done, Now now)
    : m_box(std::make_shared<std::atomic<Box>>(box)), m_done(std::move(done)) {
    Transfers::Get();  // starts curl, the first time
    // The box is read as late as it can be, so that a window that changes its size meanwhile is followed.
    Start([address, now = std::move(now), wanted = m_box, stop = m_stop.get_token(), hook = StepHook()] {
        auto bytes = Download(stop, address, now, hook);
        if (!bytes || stop.stop_requested()) return Fetched{};
        Report(hook, Step::Decode);
        if (stop.stop_requested()) return Fetched{};
        auto kept = std::make_shared<const std::string>(std::move(*bytes));
        return Fetched{kept, Accept(*kept, wanted->load())};
    });
    Clock::Every(0, m_polling, [this] { Poll(); });
}

ImageRequest::~ImageRequest() {
    m_stop.request_stop();
}

void ImageRequest::FitWithin(Box box) {
    m_box->store(box);
}

void ImageRequest::Start(std::function<Fetched()> job) {
    std::packaged_task<Fetched()> task(std::move(job));
    m_working = task.get_future();
    std::thread(std::move(task)).detach();
}

// Between frames: hands over what a thread has made, and sets one to work when the box has changed under the
// pixels that were handed over.
void ImageRequest::Poll() {
    if (m_working.valid()) {
        if (m_working.wait_for(0s) != std::future_status::ready) return;
        Fetched fetched = m_working.get();
        const auto done = m_done;
        if (!fetched.answer) {
            // A picture that was shown stays as it was.
            m_polling.EndSubscriptions();
            if (!m_bytes) done(std::nullopt);
            return;
        }
        m_bytes = std::move(fetched.bytes);
        m_sent = {fetched.answer->fileWidth, fetched.answer->fileHeight};
        m_handed = {fetched.answer->pixels.width, fetched.answer->pixels.height};
        done(std::move(fetched.answer));
        return;
    }
    const Box box = m_box->load();
    const auto [width, height] = Bitmap::FittedSides(m_sent.width, m_sent.height, box.width, box.height);
    if (Box{width, height} == m_handed) return;
    Start([bytes = m_bytes, wanted = m_box, stop = m_stop.get_token(), hook = StepHook()] {
        Report(hook, Step::Decode);
        if (stop.stop_requested()) return Fetched{};
        return Fetched{bytes, Accept(*bytes, wanted->load())};
    });
}
