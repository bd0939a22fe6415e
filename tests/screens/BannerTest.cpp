#include <netinet/in.h>
#include <sys/socket.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "ScreenTest.h"
#include "platform/Files.h"
#include "platform/display/Library.h"
#include "platform/display/Picture.h"
#include "platform/display/Stage.h"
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
                m_sent += std::min(step, answer.size() - at);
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
    std::size_t BytesSent() const { return m_sent; }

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
    std::atomic<std::size_t> m_sent = 0;
};

// Holds the request's thread at a step of its work, from the first time that it gets there with the condition
// met, until the test lets it go. Whatever the game does meanwhile must not wait for that thread: a game that
// did would stall behind it, so after a long while the hold gives up by itself and says so, and the test
// fails rather than hangs.
class Hold {
public:
    explicit Hold(
        ImageRequest::Step step, std::function<bool()> condition = [] { return true; }) {
        ImageRequest::OnEachStep([state = m_state, step, condition = std::move(condition)](auto reached) {
            if (reached != step || !condition()) return;
            std::unique_lock lock(state->mutex);
            if (state->bReleased) return;
            state->bReached = true;
            state->bOutwaited = !state->changed.wait_for(lock, 60s, [&] { return state->bReleased; });
        });
    }

    ~Hold() {
        Release();
        ImageRequest::OnEachStep({});
    }

    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    bool IsReached() const {
        const std::scoped_lock lock(m_state->mutex);
        return m_state->bReached;
    }

    // Reached, and neither let go nor given up: nothing has waited for the thread.
    bool IsHolding() const {
        const std::scoped_lock lock(m_state->mutex);
        return m_state->bReached && !m_state->bReleased && !m_state->bOutwaited;
    }

    void Release() {
        const std::scoped_lock lock(m_state->mutex);
        m_state->bReleased = true;
        m_state->changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool bReached = false;
        bool bReleased = false;
        bool bOutwaited = false;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// A clock for the request's time limit that moves only when the test moves it.
class FakeClock {
public:
    ImageRequest::Now Now() const {
        return
            [ticks = m_ticks] { return ImageRequest::Moment(ImageRequest::Moment::duration(ticks->load())); };
    }
    void Advance(std::chrono::milliseconds span) {
        *m_ticks += std::chrono::duration_cast<ImageRequest::Moment::duration>(span).count();
    }

private:
    std::shared_ptr<std::atomic<ImageRequest::Moment::rep>> m_ticks =
        std::make_shared<std::atomic<ImageRequest::Moment::rep>>(0);
};

// A fine checker of black and white, which shrinks to grey under any filter that takes in the pixels around.
// A JPEG has it coarser, or it would not fit in the bytes that a banner may have.
std::uint8_t Checker(int x, int y, int cell) {
    return (x / cell + y / cell) % 2 == 0 ? 0 : 255;
}

std::string CheckerPng(int width, int height) {
    std::string rows;
    for (int y = 0; y < height; ++y) {
        rows += '\0';
        for (int x = 0; x < width; ++x) {
            const auto grey = static_cast<char>(Checker(x, y, 2));
            rows += {grey, grey, grey, '\xFF'};
        }
    }
    return Png(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), Zlib(rows));
}

std::string CheckerJpeg(int width, int height) {
    std::vector<unsigned char> grey(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) grey[static_cast<std::size_t>(y) * width + x] = Checker(x, y, 4);
    }
    const std::unique_ptr<void, decltype(&tjDestroy)> encoder(tjInitCompress(), tjDestroy);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    tjCompress2(encoder.get(), grey.data(), width, 0, height, TJPF_GRAY, &bytes, &size, TJSAMP_GRAY, 25, 0);
    std::string jpeg(reinterpret_cast<const char*>(bytes), size);
    tjFree(bytes);
    return jpeg;
}

const Picture* ShownBanner() {
    return dynamic_cast<const Picture*>(Driver::FindVisible("banner"));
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

    // On a clock that never moves, so that only the answer itself can end the request.
    bool IsAccepted(const std::string& address, const FakeClock& clock = {}) {
        std::optional<bool> bAccepted;
        const ImageRequest request(
            address, {300, 250}, [&](const auto& image) { bAccepted = image.has_value(); }, clock.Now());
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
        EXPECT_EQ(IsAccepted(server.Address()), bAccepted) << what;
    }
    EXPECT_FALSE(IsAccepted("file://" + file));
}

// The picture comes decoded, so that showing it costs the game no more than any other, and it goes with the
// preloader.
TEST_F(BannerTest, ThePreloaderShowsItAndFollowsItsLink) {
    const std::string page = ImageOf("page_texture");
    const LoopbackServer server(Http(page));
    SetBanner(server);
    Launch(Application::Start::WithIntro);
    StepUntil([] { return Shows("ad") && Shows("startBtn"); });
    const Picture* banner = ShownBanner();
    ASSERT_TRUE(banner && banner->Definition().decoded);
    EXPECT_EQ(banner->Definition().decoded->pixels, ImageRequest::Accept(page, {300, 250})->pixels.pixels);
    const std::weak_ptr<const DisplayObject> kept = banner->shared_from_this();
    const PictureDef& definition = banner->Definition();
    Click("ad");
    EXPECT_EQ(m_openedLinks, std::vector<std::string>{"https://example.org/offer"});
    Click("startBtn");
    EXPECT_TRUE(Shows("ZembIntro"));
    EXPECT_TRUE(kept.expired());
    EXPECT_FALSE(definition.decoded);
}

// Whatever its size and shape, a banner comes in as many pixels as it covers on the window, at the window's
// scale (to within the pixel that rounding may add), and never more than it has; and it takes the same place
// on the stage at any scale. Where it is
// shrunk, each pixel is the mean of those it covers, and a fine checker becomes an even grey.
TEST_F(BannerTest, ABannerComesInThePixelsThatItCoversOnTheWindow) {
    constexpr bool PNG = false, JPEG = true;
    const struct {
        const char* what;
        bool bJpeg;
        int width, height;
        double scale;
    } cases[] = {
        {"one pixel", PNG, 1, 1, 1},
        {"its own space", PNG, 300, 250, 1},
        {"its own space, a JPEG", JPEG, 300, 250, 1},
        {"a pixel too large either way", PNG, 301, 251, 1},
        {"the largest", PNG, 2048, 2048, 1},
        {"the largest, a JPEG", JPEG, 2048, 2048, 1},
        {"the largest, twice as sharp", PNG, 2048, 2048, 2},
        {"the largest, a JPEG, twice as sharp", JPEG, 2048, 2048, 2},
        {"wide", PNG, 2048, 256, 1},
        {"tall", JPEG, 256, 2048, 1},
        {"a line across", PNG, 2048, 1, 1},
        {"a line down", PNG, 1, 2048, 1.5},
        {"small, on a large window", PNG, 120, 60, 2.5},
        {"on a small window", JPEG, 600, 500, 0.5},
        {"at an odd scale", JPEG, 1001, 999, 1.37},
    };
    for (const auto& [what, bJpeg, width, height, scale] : cases) {
        const std::string file = bJpeg ? CheckerJpeg(width, height) : CheckerPng(width, height);
        ASSERT_LE(file.size(), std::size_t{1} << 20) << what;
        const LoopbackServer server(Http(file));
        SetBanner(server);
        std::optional<Hold> decoding(ImageRequest::Step::Decode);
        Launch(Application::Start::WithIntro);
        Stage::Get().SetPixelScale(scale);
        StepUntil([&] { return decoding->IsReached(); });
        m_driver->Wait(1);
        decoding.reset();
        StepUntil([] { return Shows("ad"); });

        const PictureDef& banner = ShownBanner()->Definition();
        const double shrink = std::min({300.0 / width, 250.0 / height, 1.0});
        EXPECT_EQ(banner.bounds, (Rect{0, 0, width * shrink, height * shrink})) << what;
        const Bitmap& pixels = *banner.decoded;
        EXPECT_NEAR(pixels.width, std::min(1.0 * width, std::max(width * shrink * scale, 1.0)), 1) << what;
        EXPECT_NEAR(pixels.height, std::min(1.0 * height, std::max(height * shrink * scale, 1.0)), 1) << what;
        // Where each new pixel covers at least a whole black cell and a whole white one.
        const int period = bJpeg ? 8 : 4;
        if (pixels.width * period <= width && pixels.height * period <= height) {
            const std::uint32_t middle = pixels.pixels[pixels.pixels.size() / 2];
            EXPECT_NEAR(static_cast<int>(middle & 0xFF), 128, 12) << what;
            EXPECT_EQ(middle >> 24, 0xFFu) << what;
        }
    }
}

// The pixels follow the window: one that grows or shrinks gets the banner anew at its new scale, in the same
// place, and one that changed while the banner was on its way gets it at the scale that it has when it comes.
TEST_F(BannerTest, AWindowThatChangesItsSizeGetsTheBannerAnew) {
    const std::string file = CheckerJpeg(1200, 1000);
    const auto shownWidth = [] { return ShownBanner()->Definition().decoded->width; };
    {
        const LoopbackServer server(Http(file));
        SetBanner(server);
        Launch(Application::Start::WithIntro);
        StepUntil([] { return Shows("ad"); });
        EXPECT_EQ(shownWidth(), 300);
        for (const auto& [scale, width] : {std::pair{2.0, 600}, {0.5, 150}, {1.0, 300}}) {
            Stage::Get().SetPixelScale(scale);
            StepUntil([&, &width = width] { return shownWidth() == width; });
            EXPECT_EQ(ShownBanner()->Definition().bounds, (Rect{0, 0, 300, 250})) << scale;
            EXPECT_EQ(Driver::FindVisible("ad")->StageBounds(), (Rect{225, 135, 300, 250})) << scale;
        }
    }
    const LoopbackServer server(Http(file));
    SetBanner(server);
    Hold decoding(ImageRequest::Step::Decode);
    Launch(Application::Start::WithIntro);
    StepUntil([&] { return decoding.IsReached(); });
    Stage::Get().SetPixelScale(2);
    m_driver->Wait(1);
    decoding.Release();
    StepUntil([] { return Shows("ad"); });
    EXPECT_EQ(shownWidth(), 600);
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

// The preloader comes to its start button, and the start button starts the game, while the banner's request
// is stuck at its first step.
TEST_F(BannerTest, ASilentServerDoesNotHoldUpTheGame) {
    const LoopbackServer server("");
    BuildSettings::Get().PORTAL = PORTAL_ZEMBRIA;
    BuildSettings::Get().adURL = server.Address();
    const Hold stuck(ImageRequest::Step::Transfer);
    Launch(Application::Start::WithIntro);
    m_driver->Await("startBtn");
    StepUntil([&] { return stuck.IsReached(); });
    Click("startBtn", 0);
    EXPECT_TRUE(Shows("ZembIntro"));
    EXPECT_TRUE(stuck.IsHolding());
}

// However long the server takes, the request gives up at its time limit, and no sooner.
TEST_F(BannerTest, ARequestEndsAtItsTimeLimit) {
    const struct {
        const char* what;
        std::string answer;
        std::chrono::milliseconds pause;
    } cases[] = {
        {"a server that never answers", "", {}},
        {"a server that answers a byte at a time", Http(ImageOf("page_texture")), 5ms},
    };
    Launch();
    for (const auto& [what, answer, pause] : cases) {
        const LoopbackServer server(answer, pause);
        const auto bTransferring = std::make_shared<std::atomic<bool>>(false);
        ImageRequest::OnEachStep([bTransferring](auto) { *bTransferring = true; });
        FakeClock clock;
        std::optional<bool> bAccepted;
        const ImageRequest request(
            server.Address(), {300, 250}, [&](const auto& image) { bAccepted = image.has_value(); },
            clock.Now());
        ImageRequest::OnEachStep({});
        StepUntil(
            [&, &answer = answer] { return *bTransferring && (answer.empty() || server.BytesSent() > 0); });
        clock.Advance(ImageRequest::TIME_LIMIT - 1ms);
        m_driver->Wait(10);
        EXPECT_FALSE(bAccepted) << what;
        clock.Advance(1ms);
        StepUntil([&] { return bAccepted.has_value(); });
        EXPECT_EQ(bAccepted, false) << what;
        EXPECT_FALSE(server.HasAnswered()) << what;
    }
}

// Neither pressing start nor closing the game waits for the banner, whatever its thread is doing: each is
// done while that thread is held where it is.
TEST_F(BannerTest, NothingWaitsForTheBanner) {
    using Step = ImageRequest::Step;
    const struct {
        const char* when;
        std::string answer;
        std::chrono::milliseconds pause;
        Step step;
        bool bShownFirst;
    } cases[] = {
        {"before the server answers", "", {}, Step::Transfer, false},
        {"while the banner comes a byte at a time", Http(ImageOf("page_texture")), 1ms, Step::Transfer,
         false},
        {"while the banner decodes", Http(ImageOf("page_texture")), {}, Step::Decode, false},
        {"while the banner is made anew for a larger window",
         Http(ImageOf("page_texture")),
         {},
         Step::Decode,
         true},
    };
    for (const auto& [when, answer, pause, step, bShownFirst] : cases) {
        for (const bool bClosing : {false, true}) {
            const std::string what = std::string(bClosing ? "closing the game " : "pressing start ") + when;
            const LoopbackServer server(answer, pause);
            SetBanner(server);
            const bool bBytesFirst = !answer.empty() && step == Step::Transfer;
            std::optional<Hold> hold;
            if (!bShownFirst) hold.emplace(step, [&] { return !bBytesFirst || server.BytesSent() > 0; });
            Launch(Application::Start::WithIntro);
            m_driver->Await("startBtn");
            if (bShownFirst) {
                StepUntil([] { return Shows("ad"); });
                hold.emplace(step);
                Stage::Get().SetPixelScale(2);
            }
            StepUntil([&] { return hold->IsReached(); });
            if (bClosing) {
                m_driver.reset();
                m_app.reset();
            } else {
                Click("startBtn", 0);
                EXPECT_TRUE(Shows("ZembIntro")) << what;
            }
            EXPECT_TRUE(hold->IsHolding()) << what;
        }
    }
}

}  // namespace
