#pragma once
// The small HTTP client of the update check. One request at a time per client; Cancel() may be
// called from another thread and ends a running request soon after.

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

namespace zv::windows {

struct HttpTimeouts {
    long connectMs = 60000; // establishing the connection
    long sendMs = 30000;    // no upload progress for this long ends the request
    long receiveMs = 30000; // no download progress for this long ends the request
};

class HttpClient {
public:
    // The reply buffer's size: bytes beyond it are read and dropped.
    static constexpr std::size_t kReplyLimit = 102400;
    // What the reply holds when no request could be sent at all.
    static constexpr const char* kNoLinkServer = "NO_LINK_SERVER";
    // Error codes kept as LastError().
    static constexpr int kErrorInvalidParameter = 87; // a method other than GET or POST
    static constexpr int kErrorCannotOpen = 1;
    static constexpr int kErrorNoLink = 2;     // nothing could be sent or nothing came back
    static constexpr int kErrorHttpStatus = 3; // the server answered with a status other than 2xx
    static constexpr int kErrorCancelled = 4;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void SetTimeouts(const HttpTimeouts& t) { m_timeouts = t; }
    // Certificate authorities to trust in place of the system's (tests); empty: the system's.
    void SetCaFile(std::string file) { m_caFile = std::move(file); }
    // An optional proxy, applied to every request.
    void SetProxy(std::string name, std::string bypass = {}, std::string user = {},
                  std::string password = {});

    // Sends `body` with "GET" or "POST" (either case) to `url` (http or https; certificates are
    // always verified) and reads the reply into `reply`, at most kReplyLimit bytes. Returns the
    // number of reply bytes kept, or -1 for a rejected method or when the client cannot be set
    // up. When no request could be sent, no reply came, the server did not answer with a 2xx
    // status or the request was cancelled, `reply` holds kNoLinkServer and 0 is returned.
    // Redirects are not followed.
    int Request(std::string_view method, const std::string& url, const std::string& body, std::string& reply);

    int LastError() const { return m_lastError; }
    // The HTTP status of the last reply, 0 when none came.
    long LastStatus() const { return m_lastStatus; }
    // Ends a running request (any thread); later requests run again after ResetCancel().
    void Cancel() { m_cancel.store(true); }
    void ResetCancel() { m_cancel.store(false); }
    bool Cancelled() const { return m_cancel.load(); }

private:
    HttpTimeouts m_timeouts;
    std::string m_caFile;
    std::string m_proxy, m_proxyBypass, m_proxyUser, m_proxyPassword;
    int m_lastError = 0;
    long m_lastStatus = 0;
    std::atomic<bool> m_cancel{false};
};

} // namespace zv::windows
