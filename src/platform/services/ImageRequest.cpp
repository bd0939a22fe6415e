#include "platform/services/ImageRequest.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/Bitmap.h"
#include "platform/Clock.h"

namespace {

constexpr long TIMEOUT_MS = 8000;
constexpr long MAX_REDIRECTS = 3;
constexpr long HTTP_OK = 200;
constexpr int STOP_CHECK_MS = 20;
constexpr std::size_t MAX_BYTES = 1 << 20;
constexpr int MAX_SIDE = 2048;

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

std::optional<ImageRequest::Image> Fetch(const std::stop_token& stop, const std::string& address) {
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
    curl_easy_setopt(request.get(), CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(request.get(), CURLOPT_WRITEDATA, &body);

    long status = 0;
    if (!Perform(request.get(), stop)) return {};
    curl_easy_getinfo(request.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status != HTTP_OK) return {};
    return ImageRequest::Accept(std::move(body));
}

}  // namespace

// Decoding it whole here, on the request's thread, is what tells a picture from bytes that only begin like
// one.
std::optional<ImageRequest::Image> ImageRequest::Accept(std::string bytes) {
    const auto bitmap = Bitmap::Decode(bytes, MAX_SIDE);
    if (!bitmap) return std::nullopt;
    return Image{std::move(bytes), {1.0 * bitmap->width, 1.0 * bitmap->height}};
}

ImageRequest::ImageRequest(const std::string& address, std::function<void(std::optional<Image>)> done) {
    static std::once_flag started;
    std::call_once(started, curl_global_init, CURL_GLOBAL_DEFAULT);

    std::packaged_task fetch([address](const std::stop_token& stop) { return Fetch(stop, address); });
    m_answer = fetch.get_future();
    m_thread = std::jthread(std::move(fetch));
    Clock::Every(0, m_polling, [this, done = std::move(done)] {
        if (m_answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        m_polling.EndSubscriptions();
        done(m_answer.get());
    });
}
