#include "platform/services/ImageRequest.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/Clock.h"

namespace {

constexpr long TIMEOUT_MS = 8000;
constexpr long MAX_REDIRECTS = 3;
constexpr long HTTP_OK = 200;
constexpr int STOP_CHECK_MS = 20;
constexpr std::size_t MAX_BYTES = 1 << 20;
constexpr double MAX_SIDE = 2048;

double BigEndian(std::string_view bytes) {
    double value = 0;
    for (const char byte : bytes) value = value * 256 + static_cast<unsigned char>(byte);
    return value;
}

std::optional<Vec2> PngSize(std::string_view bytes) {
    if (bytes.size() < 24 || !bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.substr(12, 4) != "IHDR")
        return {};
    return Vec2{BigEndian(bytes.substr(16, 4)), BigEndian(bytes.substr(20, 4))};
}

// Walks the segments up to the first frame header.
std::optional<Vec2> JpegSize(std::string_view bytes) {
    if (!bytes.starts_with("\xFF\xD8")) return {};
    for (std::size_t at = 2; at + 9 <= bytes.size() && bytes[at] == '\xFF';) {
        if (bytes[at + 1] == '\xC0' || bytes[at + 1] == '\xC1' || bytes[at + 1] == '\xC2') {
            return Vec2{BigEndian(bytes.substr(at + 7, 2)), BigEndian(bytes.substr(at + 5, 2))};
        }
        at += 2 + static_cast<std::size_t>(BigEndian(bytes.substr(at + 2, 2)));
    }
    return {};
}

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
    const auto size = PngSize(body) ? PngSize(body) : JpegSize(body);
    const auto isModest = [](double side) { return side >= 1 && side <= MAX_SIDE; };
    if (status != HTTP_OK || !size || !isModest(size->x) || !isModest(size->y)) return {};
    return ImageRequest::Image{std::move(body), *size};
}

}  // namespace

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
