#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "ScreenTest.h"
#include "platform/Files.h"
#include "platform/display/Library.h"
#include "platform/display/Picture.h"
#include "platform/services/ImageRequest.h"
#include "screens/HostileImages.h"

namespace {

using namespace std::chrono_literals;
using namespace HostileImages;

// Answers one request on the loopback interface with the given bytes; with none, it never answers. With a
// pause, it sends them a byte at a time.
class LoopbackServer {
public:
    explicit LoopbackServer(std::string answer, std::chrono::milliseconds pause = {})
        : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
        m_address.sin_family = AF_INET;
        m_address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof m_address;
        auto* address = reinterpret_cast<sockaddr*>(&m_address);
        if (bind(m_socket, address, size) || listen(m_socket, 1) || getsockname(m_socket, address, &size)) {
            throw std::runtime_error("no loopback port");
        }
        if (answer.empty()) return;
        m_thread = std::thread([this, answer = std::move(answer), pause] {
            const int client = accept(m_socket, nullptr, nullptr);
            if (client < 0) return;
            m_bAccepted = true;
            char request[4096];
            recv(client, request, sizeof request, 0);
            const std::size_t step = pause.count() > 0 ? 1 : answer.size();
            for (std::size_t at = 0; at < answer.size() && !m_bClosing; at += step) {
                send(client, answer.data() + at, std::min(step, answer.size() - at), MSG_NOSIGNAL);
                std::this_thread::sleep_for(pause);
            }
            close(client);
            m_bAnswered = !m_bClosing;
        });
    }

    ~LoopbackServer() {
        m_bClosing = true;
        shutdown(m_socket, SHUT_RDWR);
        if (m_thread.joinable()) m_thread.join();
        close(m_socket);
    }

    bool HasAccepted() const { return m_bAccepted; }
    bool HasAnswered() const { return m_bAnswered; }

    std::string Address() const {
        return "http://127.0.0.1:" + std::to_string(ntohs(m_address.sin_port)) + "/ad";
    }

private:
    int m_socket;
    sockaddr_in m_address{};
    std::thread m_thread;
    std::atomic<bool> m_bAccepted = false;
    std::atomic<bool> m_bAnswered = false;
    std::atomic<bool> m_bClosing = false;
};

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::string Http(const std::string& body, const std::string& status = "200 OK") {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string ImageOf(const char* bitmap) {
    return std::string(Library::GetPicture(bitmap).image);
}

std::string Segment(char marker, const std::string& body) {
    const std::size_t length = body.size() + 2;
    return std::string{'\xFF', marker, static_cast<char>(length >> 8), static_cast<char>(length & 0xFF)} +
           body;
}

std::string FrameHeader(int side) {
    const char high = static_cast<char>(side >> 8), low = static_cast<char>(side & 0xFF);
    return Segment('\xC0', std::string{8, high, low, high, low, 1, 1, 0x11, 0});
}

// 49 kB that claim 40000 x 40000 pixels. A fill byte stands before the real frame header, and whoever walks
// the segments without knowing of fill bytes is led on to a decoy of 100 x 100 inside a comment.
std::string DecoyJpeg() {
    const std::string start = "\xFF\xD8\xFF" + FrameHeader(40'000);
    const std::size_t decoyAt = 2 + 2 + 0xC000;
    std::string comment(decoyAt - start.size() - 4, 'x');
    comment += FrameHeader(100) + std::string(16, 'x');
    const std::string scan = Segment('\xDA', std::string{1, 1, 0, 0, 63, 0}) + std::string(64, '\0');
    return start + Segment('\xFE', comment) + Segment('\xDB', std::string(65, 1)) + scan + "\xFF\xD9";
}

// The header as it was, and the pictures' data spoilt.
std::string BrokenPng() {
    std::string png = ImageOf("page_shadow");
    const std::size_t data = png.find("IDAT") + 4;
    std::fill_n(png.begin() + static_cast<std::ptrdiff_t>(data), 40, '\x5A');
    return png;
}

std::string BrokenJpeg() {
    const std::string jpeg = ImageOf("page_texture");
    const std::size_t scan = jpeg.find("\xFF\xDA");
    return jpeg.substr(0, scan + (jpeg.size() - scan) / 2) + "\xFF\xD9";
}

class BannerTest : public ScreenTest {
protected:
    BannerTest() { setenv("no_proxy", "127.0.0.1", 1); }

    void StepUntil(const std::function<bool()>& condition) {
        for (int step = 0; step < 10'000 && !condition(); ++step) {
            std::this_thread::sleep_for(1ms);
            m_driver->Wait(1);
        }
        ASSERT_TRUE(condition());
    }

    bool IsAccepted(const std::string& address) {
        std::optional<bool> bAccepted;
        const ImageRequest request(address, [&](const auto& image) { bAccepted = image.has_value(); });
        StepUntil([&] { return bAccepted.has_value(); });
        return bAccepted.value_or(false);
    }

    void SetBanner(const LoopbackServer& server) {
        BuildSettings::Get().PORTAL = PORTAL_ZEMBRIA;
        BuildSettings::Get().adURL = server.Address();
        BuildSettings::Get().adClickURL = "https://example.org/offer";
    }
};

TEST_F(BannerTest, OnlyAModestImageIsAccepted) {
    Launch();
    const std::string png = ImageOf("page_shadow");
    std::string text;
    for (int i = 0; i < 15; ++i) text += PngChunk("zTXt", std::string("note\0\0", 6) + ZlibZeros(64));
    const std::string file = m_folder.Path() / "local.png";
    ASSERT_TRUE(WriteFileAtomically(file, png));
    const struct {
        const char* what;
        std::string answer;
        bool bAccepted;
    } cases[] = {
        {"a PNG", Http(png), true},
        {"a JPEG", Http(ImageOf("page_texture")), true},
        {"a page", Http("<html><script>alert(1)</script></html>"), false},
        {"an error", Http(png, "404 Not Found"), false},
        {"too many bytes", Http(png + std::string(2 << 20, 'x')), false},
        {"too many pixels", Http(std::string(png).replace(17, 1, "\x01")), false},
        {"too many pixels, behind a fill byte", Http(DecoyJpeg()), false},
        {"a PNG whose data is broken", Http(BrokenPng()), false},
        {"a JPEG whose data is broken", Http(BrokenJpeg()), false},
        {"cut short", Http(png).substr(0, Http(png).size() - 10), false},
        {"a redirection to a file", Http("", "302 Found\r\nLocation: file://" + file), false},
        {"a PNG whose data runs on for a gigabyte", Http(Png(2048, 2048, ZlibZeros(1000))), false},
        {"one pixel, and a gigabyte of data", Http(Png(1, 1, ZlibZeros(1000))), false},
        {"one pixel, after text that would unfold to a gigabyte",
         Http(Png(1, 1, Zlib({"\0\0\0\0\0", 5}), text)), true},
    };
    for (const auto& [what, answer, bAccepted] : cases) {
        const LoopbackServer server(answer);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(IsAccepted(server.Address()), bAccepted) << what;
        EXPECT_LT(MillisecondsSince(start), 1000) << what;
    }
    EXPECT_FALSE(IsAccepted("file://" + file));
}

// The picture comes decoded, so that showing it costs the game no more than any other.
TEST_F(BannerTest, ThePreloaderShowsItAndFollowsItsLink) {
    const LoopbackServer server(Http(ImageOf("page_texture")));
    SetBanner(server);
    Launch(Application::Start::WithIntro);
    StepUntil([] { return Shows("ad") && Shows("startBtn"); });
    const auto* banner = dynamic_cast<const Picture*>(Driver::FindVisible("banner"));
    ASSERT_TRUE(banner && banner->Definition().decoded);
    EXPECT_EQ(banner->Definition().decoded->pixels, Bitmap::Decode(ImageOf("page_texture"), 2048)->pixels);
    Click("ad");
    EXPECT_EQ(m_openedLinks, std::vector<std::string>{"https://example.org/offer"});
    Click("startBtn");
    EXPECT_TRUE(Shows("ZembIntro"));
}

// Whatever the server sends, the game goes on; only a whole picture leaves anything to click.
TEST_F(BannerTest, ABannerThatDoesNotDecodeLeavesThePreloaderAsItWas) {
    const struct {
        const char* what;
        std::string banner;
        bool bShown;
    } cases[] = {
        {"a JPEG", ImageOf("page_texture"), true},
        {"a decoy", DecoyJpeg(), false},
        {"a broken PNG", BrokenPng(), false},
        {"a broken JPEG", BrokenJpeg(), false},
    };
    std::optional<Vec2> adPlace;
    for (const auto& [what, banner, bShown] : cases) {
        const LoopbackServer server(Http(banner));
        SetBanner(server);
        Launch(Application::Start::WithIntro);
        m_openedLinks.clear();
        StepUntil([&] { return server.HasAnswered() && Shows("startBtn"); });
        if (bShown) StepUntil([] { return Shows("ad"); });
        if (!adPlace) adPlace = Driver::PointOn("ad");
        // Long after a picture would have been shown.
        for (int step = 0; step < 300; ++step) {
            std::this_thread::sleep_for(1ms);
            m_driver->Wait(1);
        }
        EXPECT_EQ(Shows("ad"), bShown) << what;
        m_driver->Click(*adPlace);
        EXPECT_EQ(m_openedLinks.size(), bShown ? 1u : 0u) << what;
        Click("startBtn");
        EXPECT_TRUE(Shows("ZembIntro")) << what;
    }
}

TEST_F(BannerTest, ASilentServerDoesNotHoldUpTheGame) {
    const LoopbackServer server("");
    BuildSettings::Get().PORTAL = PORTAL_ZEMBRIA;
    BuildSettings::Get().adURL = server.Address();
    Launch(Application::Start::WithIntro);
    const auto start = std::chrono::steady_clock::now();
    m_driver->Await("startBtn");
    Click("startBtn", 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
    EXPECT_TRUE(Shows("ZembIntro"));
}

// Neither pressing start nor closing the game waits for the banner, whatever the request is doing.
TEST_F(BannerTest, NothingWaitsForTheBanner) {
    using Moment = std::function<bool(const LoopbackServer&)>;
    const struct {
        const char* when;
        std::string answer;
        std::chrono::milliseconds pause;
        Moment moment;
    } cases[] = {
        {"before the server answers", "", {}, [](const auto&) { return true; }},
        {"while the banner comes a byte at a time", Http(ImageOf("page_texture")), 20ms,
         [](const auto& server) { return server.HasAccepted(); }},
        {"while the banner decodes",
         Http(ManyScanJpeg()),
         {},
         [](const auto& server) { return server.HasAnswered(); }},
        {"once it is shown", Http(ImageOf("page_texture")), {}, [](const auto&) { return Shows("ad"); }},
    };
    for (const auto& [when, answer, pause, moment] : cases) {
        for (const bool bClosing : {false, true}) {
            const LoopbackServer server(answer, pause);
            SetBanner(server);
            Launch(Application::Start::WithIntro);
            m_driver->Await("startBtn");
            StepUntil([&] { return moment(server); });
            const auto start = std::chrono::steady_clock::now();
            if (bClosing) {
                m_driver.reset();
                m_app.reset();
            } else {
                Click("startBtn", 0);
                EXPECT_TRUE(Shows("ZembIntro")) << when;
            }
            EXPECT_LT(MillisecondsSince(start), 100)
                << (bClosing ? "closing the game " : "pressing start ") << when;
        }
    }
}

}  // namespace
