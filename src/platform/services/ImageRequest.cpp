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

constexpr long TIMEOUT_MS = 8000;
constexpr long MAX_REDIRECTS = 3;
constexpr long HTTP_OK = 200;
constexpr int STOP_CHECK_MS = 20;
constexpr std::size_t MAX_BYTES = 1 << 20;
constexpr int MAX_SIDE = 2048;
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

// Runs the transfer in short slices, so that giving up never holds the game for long.
bool Perform(CURL* request, const std::stop_token& stop) {
    const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> transfers(curl_multi_init(),
                                                                          curl_multi_cleanup);
    if (!transfers || curl_multi_add_handle(transfers.get(), request) != CURLM_OK) return false;
    int running = 1;
    while (!stop.stop_requested() && curl_multi_perform(transfers.get(), &running) == CURLM_OK &&
           running > 0) {
        curl_multi_poll(transfers.get(), nullptr, 0, STOP_CHECK_MS, nullptr);
    }
    int unread = 0;
    const CURLMsg* outcome = curl_multi_info_read(transfers.get(), &unread);
    const bool bComplete = outcome && outcome->data.result == CURLE_OK;
    curl_multi_remove_handle(transfers.get(), request);
    return bComplete;
}

std::optional<std::string> Download(const std::stop_token& stop, const std::string& address) {
    const Transfers::Token running;
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> request(curl_easy_init(), curl_easy_cleanup);
    if (!request) return {};
    std::string body;
    curl_easy_setopt(request.get(), CURLOPT_URL, address.c_str());
    curl_easy_setopt(request.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(request.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(request.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(request.get(), CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(request.get(), CURLOPT_TIMEOUT_MS, TIMEOUT_MS);
    curl_easy_setopt(request.get(), CURLOPT_NOSIGNAL, 1L);
    // An abandoned transfer must not wait for the name of its server to be looked up.
    curl_easy_setopt(request.get(), CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(request.get(), CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(request.get(), CURLOPT_WRITEDATA, &body);

    long status = 0;
    if (!Perform(request.get(), stop)) return {};
    curl_easy_getinfo(request.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status != HTTP_OK) return {};
    return body;
}

std::optional<Bitmap> Fetch(const std::stop_token& stop, const std::string& address) {
    const auto bytes = Download(stop, address);
    if (!bytes || stop.stop_requested()) return {};
    return ImageRequest::Accept(*bytes);
}

}  // namespace

// Decoding it whole here, on the request's thread, is what tells a picture from bytes that only begin like
// one, and it leaves the game nothing to decode.
std::optional<Bitmap> ImageRequest::Accept(std::string_view bytes) {
    return Bitmap::Decode(bytes, MAX_SIDE);
}

ImageRequest::ImageRequest(const std::string& address, std::function<void(std::optional<Bitmap>)> done) {
    Transfers::Get();  // starts curl, the first time
    std::packaged_task fetch([address, stop = m_stop.get_token()] { return Fetch(stop, address); });
    m_answer = fetch.get_future();
    std::thread(std::move(fetch)).detach();
    Clock::Every(0, m_polling, [this, done = std::move(done)] {
        if (m_answer.wait_for(0s) != std::future_status::ready) return;
        m_polling.EndSubscriptions();
        done(m_answer.get());
    });
}

ImageRequest::~ImageRequest() {
    m_stop.request_stop();
}
