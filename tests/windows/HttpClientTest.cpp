// The update check's HTTP client against a local server (plain and TLS) on 127.0.0.1.
#include "windows/HttpClient.h"
#include "windows/UpdateTestServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using zv::windows::HttpClient;

namespace {

// Each test gets a Qt core application and an environment free of proxy variables. The json helper
// turns a reply into an object; a reply that is not JSON gives an empty object, so field checks
// fail instead of crashing.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        zvtest::ensureCoreApp();
        // Requests to the loopback address never go through a proxy of the machine.
        for (const char* v :
             {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
            unsetenv(v);
    }
    static QJsonObject json(const std::string& reply) {
        return QJsonDocument::fromJson(QByteArray::fromStdString(reply)).object();
    }
};

TEST_F(HttpClientTest, SendsTheHeadersAndTheBodyWithItsLengthAndTakesEitherMethodInAnyCase) {
    zvtest::UpdateTestServer server;
    ASSERT_GT(server.port(), 0);
    HttpClient client;
    // The explicit length of 42 keeps the trailing NUL: 41 visible characters plus one zero byte.
    // The echo server returns the body as hex, so that zero byte survives the JSON.
    const std::string body("app_key=MORVA_1_RD52P31C_MS_1&version=102\0", 42);
    // Method names are matched without regard to case and sent in upper case. The return value
    // equals the number of bytes in the reply.
    for (const char* method : {"POST", "post", "GET", "Get"}) {
        SCOPED_TRACE(method);
        std::string reply;
        const int n = client.Request(method, server.url("/echo"), body, reply);
        ASSERT_GT(n, 0) << reply;
        EXPECT_EQ(n, static_cast<int>(reply.size()));
        const QJsonObject echo = json(reply);
        EXPECT_EQ(echo["method"].toString(), QString::fromLatin1(method).toUpper());
        const QJsonObject headers = echo["headers"].toObject();
        EXPECT_EQ(headers["content-length"].toString(), QStringLiteral("42"));
        EXPECT_EQ(headers["content-type"].toString(), QStringLiteral("application/x-www-form-urlencoded"));
        EXPECT_EQ(headers["accept"].toString(), QStringLiteral("application/prs.Morva.v1+json"));
        EXPECT_EQ(echo["body"].toString().toStdString(),
                  QByteArray::fromStdString(body).toHex().toStdString())
            << "the terminating NUL is sent";
    }
}

TEST_F(HttpClientTest, RejectsOtherMethodsWithoutSending) {
    HttpClient client;
    // Each of these is refused before any connection is made: the result is -1, the error is
    // invalid-parameter and "old" is cleared. "POST " shows that the method name is not trimmed.
    for (const char* method : {"PUT", "DELETE", "HEAD", "", "POST "}) {
        SCOPED_TRACE(method);
        std::string reply = "old";
        EXPECT_EQ(client.Request(method, "http://127.0.0.1:9/", "x", reply), -1);
        EXPECT_EQ(client.LastError(), HttpClient::kErrorInvalidParameter);
        EXPECT_TRUE(reply.empty());
    }
}

TEST_F(HttpClientTest, ReadsRepliesInPiecesBoundsLargeOnesAndFailsOnErrorsAndRedirects) {
    zvtest::UpdateTestServer server;
    ASSERT_GT(server.port(), 0);
    HttpClient client;
    std::string reply;

    // The reply to /pieces arrives in several reads totalling more than 4000 bytes, and it must be
    // joined in order to parse.
    ASSERT_GT(client.Request("GET", server.url("/pieces"), {}, reply), 4000);
    EXPECT_EQ(json(reply)["name"].toString(), QStringLiteral("pieces")) << "every piece is kept, in order";

    // /big is longer than kReplyLimit. The return value and the reply are both cut to exactly the
    // limit, and the leading '{' shows the start is what is kept.
    EXPECT_EQ(client.Request("GET", server.url("/big"), {}, reply),
              static_cast<int>(HttpClient::kReplyLimit));
    EXPECT_EQ(reply.size(), HttpClient::kReplyLimit) << "bytes past the buffer are dropped";
    EXPECT_EQ(reply.front(), '{');

    const struct {
        const char* path;
        long status;
    } failures[] = {{"/error", 500}, {"/redirect", 302}};
    for (const auto& f : failures) {
        SCOPED_TRACE(f.path);
        // An error status or a redirect returns 0 and replaces the reused reply with
        // kNoLinkServer. The status is recorded, and the redirect is not followed.
        EXPECT_EQ(client.Request("POST", server.url(f.path), "a=1", reply), 0);
        EXPECT_EQ(reply, HttpClient::kNoLinkServer);
        EXPECT_EQ(client.LastStatus(), f.status);
        EXPECT_EQ(client.LastError(), HttpClient::kErrorHttpStatus);
    }
}

TEST_F(HttpClientTest, NoServerOrNoAnswerEndsAsNoLink) {
    zvtest::UpdateTestServer server;
    ASSERT_GT(server.port(), 0);
    HttpClient client;
    // The first value is the connect limit, as the last connecting test relies on. All three
    // values are read as milliseconds.
    client.SetTimeouts({2000, 1000, 1000});
    std::string reply;

    // Nobody listens on port 9 of the loopback address.
    EXPECT_EQ(client.Request("POST", "http://127.0.0.1:9/api/updates", "a", reply), 0);
    EXPECT_EQ(reply, HttpClient::kNoLinkServer);
    EXPECT_EQ(client.LastError(), HttpClient::kErrorNoLink);

    // A server that never answers: the receive time-out ends the wait.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.Request("POST", server.url("/never"), "a", reply), 0);
    EXPECT_EQ(reply, HttpClient::kNoLinkServer);
    // 30 s is a wide bound on a 1 s receive limit, so the check only catches a wait that does not
    // end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));

    // Cancelled from another thread while waiting (the settings window closing).
    HttpClient waiting;
    std::atomic<bool> done{false};
    std::thread t([&] {
        std::string r;
        waiting.Request("POST", server.url("/never"), "a", r);
        done = true;
    });
    // Cancel is called from the main thread while the other thread waits on /never. join returns
    // only once Request has ended, and done confirms the thread ran to its end.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    waiting.Cancel();
    t.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(waiting.LastError(), HttpClient::kErrorCancelled);
}

// A server whose listening queue is full: the client's connection attempt is dropped and retried
// by the system until `acceptAfter` has passed and the queue is freed; then one request is
// answered with "{}".
class SlowToConnectServer {
public:
    // If binding, listening or filling the queue fails, the port stays or becomes 0, and the
    // test's ASSERT_GT stops there.
    explicit SlowToConnectServer(std::chrono::milliseconds acceptAfter) {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_listen, 0) != 0 ||
            ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        m_port = ntohs(a.sin_port);
        // One waiting connection fills a queue of length 0.
        m_filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(m_filler, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) m_port = 0;
        // The thread closes the filler first so the client's queued attempt can be accepted. It
        // reads up to the blank line that ends the headers, then writes a fixed reply whose two
        // body bytes are "{}"; sizeof reply - 1 leaves out the array's terminating NUL.
        m_thread = std::thread([this, acceptAfter] {
            std::this_thread::sleep_for(acceptAfter);      // the network's delay, not a wait for a state
            ::close(::accept(m_listen, nullptr, nullptr)); // the filler
            const int c = ::accept(m_listen, nullptr, nullptr);
            if (c < 0) return;
            char buf[4096];
            std::string request;
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::read(c, buf, sizeof buf);
                if (n <= 0) break;
                request.append(buf, static_cast<std::size_t>(n));
            }
            const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
            (void)!::write(c, reply, sizeof reply - 1);
            ::close(c);
        });
    }
    // shutdown on the listening socket lets a thread blocked in accept return, so join can finish.
    // The sockets are closed only after the join, so the thread never uses a closed descriptor.
    ~SlowToConnectServer() {
        ::shutdown(m_listen, SHUT_RDWR);
        if (m_thread.joinable()) m_thread.join();
        ::close(m_filler);
        ::close(m_listen);
    }
    int port() const { return m_port; }

private:
    int m_listen = -1, m_filler = -1, m_port = 0;
    std::thread m_thread;
};

TEST_F(HttpClientTest, ConnectingHasItsOwnTimeLimitBeforeSendingAndReceivingCount) {
    // Connecting takes longer than the send and receive limits, but not the connect limit.
    SlowToConnectServer server(std::chrono::milliseconds(1500));
    ASSERT_GT(server.port(), 0);
    HttpClient client;
    client.SetTimeouts({20000, 1000, 1000});
    std::string reply;
    EXPECT_EQ(client.Request("POST", "http://127.0.0.1:" + std::to_string(server.port()) + "/api/updates",
                             "a", reply),
              2);
    EXPECT_EQ(reply, "{}");
}

TEST_F(HttpClientTest, HttpsIsVerifiedAgainstTheTrustedAuthorities) {
    // Certificates go in a per-process directory. The second argument of url selects https on the
    // same server.
    const auto dir = std::filesystem::temp_directory_path() / ("zv-tls-" + std::to_string(::getpid()));
    const zvtest::TestCertificates certs = zvtest::makeTestCertificates(dir);
    ASSERT_TRUE(certs.ok) << "openssl could not make the test certificates";
    zvtest::UpdateTestServer server({}, certs.cert.string(), certs.key.string());
    ASSERT_GT(server.port(), 0);
    std::string reply;

    HttpClient trusting;
    // Only this client is given the test authority's file, so only it completes the TLS handshake
    // and reads the echo.
    trusting.SetCaFile(certs.ca.string());
    ASSERT_GT(trusting.Request("POST", server.url("/echo", true), "a=1", reply), 0) << reply;
    EXPECT_EQ(json(reply)["method"].toString(), QStringLiteral("POST"));

    // The system does not know the test's authority: refused, nothing read.
    HttpClient system;
    EXPECT_EQ(system.Request("POST", server.url("/echo", true), "a=1", reply), 0);
    EXPECT_EQ(reply, HttpClient::kNoLinkServer);
    EXPECT_EQ(system.LastError(), HttpClient::kErrorNoLink);
    std::filesystem::remove_all(dir);
}

} // namespace
