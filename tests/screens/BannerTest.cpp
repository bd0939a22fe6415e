#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "ScreenTest.h"
#include "platform/Files.h"
#include "platform/display/Library.h"
#include "platform/display/Picture.h"
#include "platform/services/ImageRequest.h"

namespace {

using namespace std::chrono_literals;

// Answers one request on the loopback interface with the given bytes; with none, it never answers.
class LoopbackServer {
public:
    explicit LoopbackServer(std::string answer) : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
        m_address.sin_family = AF_INET;
        m_address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof m_address;
        auto* address = reinterpret_cast<sockaddr*>(&m_address);
        if (bind(m_socket, address, size) || listen(m_socket, 1) || getsockname(m_socket, address, &size)) {
            throw std::runtime_error("no loopback port");
        }
        if (answer.empty()) return;
        m_thread = std::thread([this, answer = std::move(answer)] {
            const int client = accept(m_socket, nullptr, nullptr);
            if (client < 0) return;
            char request[4096];
            recv(client, request, sizeof request, 0);
            send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            close(client);
        });
    }

    ~LoopbackServer() {
        shutdown(m_socket, SHUT_RDWR);
        if (m_thread.joinable()) m_thread.join();
        close(m_socket);
    }

    std::string Address() const {
        return "http://127.0.0.1:" + std::to_string(ntohs(m_address.sin_port)) + "/ad";
    }

private:
    int m_socket;
    sockaddr_in m_address{};
    std::thread m_thread;
};

std::string Http(const std::string& body, const std::string& status = "200 OK") {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string ImageOf(const char* bitmap) {
    return std::string(Library::GetPicture(bitmap).image);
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
};

TEST_F(BannerTest, OnlyAModestImageIsAccepted) {
    Launch();
    const std::string png = ImageOf("page_shadow");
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
        {"cut short", Http(png).substr(0, Http(png).size() - 10), false},
        {"a redirection to a file", Http("", "302 Found\r\nLocation: file://" + file), false},
    };
    for (const auto& [what, answer, bAccepted] : cases) {
        const LoopbackServer server(answer);
        EXPECT_EQ(IsAccepted(server.Address()), bAccepted) << what;
    }
    EXPECT_FALSE(IsAccepted("file://" + file));
}

TEST_F(BannerTest, ThePreloaderShowsItAndFollowsItsLink) {
    const LoopbackServer server(Http(ImageOf("page_texture")));
    BuildSettings::Get().PORTAL = PORTAL_ZEMBRIA;
    BuildSettings::Get().BannerUrl = server.Address();
    BuildSettings::Get().BannerClickUrl = "https://example.org/offer";
    Launch(Application::Start::WithIntro);
    StepUntil([] { return Shows("ad") && Shows("startBtn"); });
    Click("ad");
    EXPECT_EQ(m_openedLinks, std::vector<std::string>{"https://example.org/offer"});
    Click("startBtn");
    EXPECT_TRUE(Shows("ZembIntro"));
}

TEST_F(BannerTest, ASilentServerDoesNotHoldUpTheGame) {
    const LoopbackServer server("");
    BuildSettings::Get().PORTAL = PORTAL_ZEMBRIA;
    BuildSettings::Get().BannerUrl = server.Address();
    Launch(Application::Start::WithIntro);
    const auto start = std::chrono::steady_clock::now();
    m_driver->Await("startBtn");
    Click("startBtn", 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
    EXPECT_TRUE(Shows("ZembIntro"));
}

}  // namespace
