/*
 * Performs one blocking libcurl request per Request call and turns the outcome into a byte count
 * plus LastError and LastStatus. Request builds a fresh easy handle and a Transfer record on its
 * stack, and three callbacks share that record. onConnected starts the stall clocks, onData keeps
 * at most kReplyLimit bytes while counting everything received, and onProgress aborts on Cancel()
 * or when neither direction has moved within its limit. curl's global setup runs once per process,
 * when the first client is built.
 */
#include "windows/HttpClient.h"

#include "common/DebugLog.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>

namespace zv::windows {

namespace {

// A reply is read to its end, but a stream that never ends is cut off here.
constexpr std::size_t kReadCeiling = 16 * HttpClient::kReplyLimit;

void initialiseCurl() {
    static std::once_flag once;
    // call_once runs the global setup a single time, even when clients are built on several
    // threads at once.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // Strings of different lengths never match; otherwise the comparison is letter by letter after
    // tolower, so "post" and "PoSt" both equal "POST".
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Lives on Request's stack for one transfer, and the callbacks reach it through the user pointer
// that curl hands back.
struct Transfer {
    std::string* reply = nullptr;
    // Counts every byte curl delivered, including the ones dropped past kReplyLimit; the read
    // ceiling is checked against this count.
    std::size_t received = 0;
    const std::atomic<bool>* cancel = nullptr;
    long sendMs = 0, receiveMs = 0;
    // Progress watch: the time of the last byte moved in each direction. It runs only once the
    // connection stands: connecting has a limit of its own (CURLOPT_CONNECTTIMEOUT_MS).
    bool connected = false;
    // The last upload and download totals, compared on each progress call to see whether anything
    // moved.
    curl_off_t lastUp = 0, lastDown = 0;
    std::chrono::steady_clock::time_point upAt, downAt;
    bool stalled = false;
};

// Called once the connection is made, before the request goes out: the send and receive limits
// count from here.
int onConnected(void* user, char*, char*, int, int) {
    auto* t = static_cast<Transfer*>(user);
    t->connected = true;
    t->upAt = t->downAt = std::chrono::steady_clock::now();
    return CURL_PREREQFUNC_OK;
}

size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    t->received += n;
    // room is the space left up to kReplyLimit and is never negative. With 102000 bytes kept and a
    // 1000-byte chunk, 400 bytes are appended, 600 are dropped, and all 1000 count as received.
    const size_t room = HttpClient::kReplyLimit - std::min(HttpClient::kReplyLimit, t->reply->size());
    t->reply->append(data, std::min(n, room));
    // Handing back fewer bytes than curl gave makes it stop with CURLE_WRITE_ERROR. With
    // kReplyLimit at 102400 the ceiling is 1638400 bytes.
    if (t->received > kReadCeiling) return 0; // ends the transfer
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
    auto* t = static_cast<Transfer*>(user);
    // Cancel is checked on every progress call, so even a connection attempt stops soon after
    // Cancel().
    if (t->cancel->load()) return 1;
    // Until onConnected runs, only CURLOPT_CONNECTTIMEOUT_MS limits the wait.
    if (!t->connected) return 0;
    const auto now = std::chrono::steady_clock::now();
    if (up != t->lastUp) {
        t->lastUp = up;
        t->upAt = now;
    }
    if (down != t->lastDown) {
        t->lastDown = down;
        t->downAt = now;
    }
    // Before any reply byte the request is either being sent or waited for: each has its limit.
    const auto since = [&](std::chrono::steady_clock::time_point at) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(now - at).count();
    };
    // While no reply byte has come, the quiet time may be spent either sending or waiting, so the
    // larger of the two limits applies; once bytes arrive, only receiveMs applies. With the
    // defaults, both cases give 30000 ms.
    const long limit = down == 0 && t->lastDown == 0 ? std::max(t->sendMs, t->receiveMs) : t->receiveMs;
    // Quiet time counts from the later of the last upload and the last download progress, so
    // progress in either direction restarts the clock.
    if (since(std::max(t->upAt, t->downAt)) > limit) {
        t->stalled = true;
        return 1;
    }
    return 0;
}

} // namespace

HttpClient::HttpClient() {
    initialiseCurl();
}

HttpClient::~HttpClient() = default;

void HttpClient::SetProxy(std::string name, std::string bypass, std::string user, std::string password) {
    m_proxy = std::move(name);
    m_proxyBypass = std::move(bypass);
    m_proxyUser = std::move(user);
    m_proxyPassword = std::move(password);
}

int HttpClient::Request(std::string_view method, const std::string& url, const std::string& body,
                        std::string& reply) {
    reply.clear();
    m_lastStatus = 0;
    // Only GET and POST are accepted, and any other method fails before a handle is made, with the
    // reply left empty.
    const bool post = equalsIgnoringCase(method, "POST");
    if (!post && !equalsIgnoringCase(method, "GET")) {
        m_lastError = kErrorInvalidParameter;
        return -1;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        m_lastError = kErrorCannotOpen;
        return -1;
    }
    Transfer t;
    t.reply = &reply;
    t.cancel = &m_cancel;
    t.sendMs = m_timeouts.sendMs;
    t.receiveMs = m_timeouts.receiveMs;

    // The header carries the body's size in bytes, which is 0 for an empty body.
    const std::string contentLength = "Content-Length:" + std::to_string(body.size());
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, contentLength.c_str());
    headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
    headers = curl_slist_append(headers, "Accept:application/prs.Morva.v1+json");
    headers = curl_slist_append(headers, "Expect:"); // send the body at once

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Any other scheme makes curl_easy_perform fail, and the request ends as kErrorNoLink.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Zentrovi-Update/1.0");
    // curl is kept from using signals, so timing is left to the connect limit and onProgress.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_timeouts.connectMs);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, m_caFile.c_str());
    if (!m_proxy.empty()) {
        curl_easy_setopt(curl, CURLOPT_PROXY, m_proxy.c_str());
        if (!m_proxyBypass.empty()) curl_easy_setopt(curl, CURLOPT_NOPROXY, m_proxyBypass.c_str());
        if (!m_proxyUser.empty()) curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, m_proxyUser.c_str());
        if (!m_proxyPassword.empty()) curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, m_proxyPassword.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
    } else if (!body.empty()) {
        // Setting a body would make curl send a POST, so the method is forced back to GET while
        // the body is still sent.
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "GET");
    }
    if (post || !body.empty()) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        // The explicit size sends the body exactly as given, including any zero bytes in it.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // curl calls no progress callback by default; turning it on is what lets onProgress cancel a
    // request or time it out.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, onConnected);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, &t);

    const CURLcode rc = curl_easy_perform(curl);
    // Read before the handle is freed; it stays 0 when no response arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &m_lastStatus);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    // A reply cut off at the ceiling was read as far as it is kept: that is a reply.
    const bool cutOff = rc == CURLE_WRITE_ERROR && t.received > kReadCeiling;
    if (rc != CURLE_OK && !cutOff) {
        // The cancel flag decides between cancelled and no link. A stall, a refused connection and
        // a failed lookup all end as kErrorNoLink.
        m_lastError = m_cancel.load() ? kErrorCancelled : kErrorNoLink;
        zv::log::write(zv::log::Channel::App, std::string("update request failed: ") +
                                                  curl_easy_strerror(rc) + (t.stalled ? " (timed out)" : ""));
        // Whatever was kept is replaced, so the caller sees only the marker and 0.
        reply = kNoLinkServer;
        return 0;
    }
    // The status is checked only after the transfer itself succeeded, so a 404 with a body also
    // gives kNoLinkServer and 0.
    if (m_lastStatus < 200 || m_lastStatus > 299) {
        m_lastError = kErrorHttpStatus;
        zv::log::write(zv::log::Channel::App, "update server answered " + std::to_string(m_lastStatus));
        reply = kNoLinkServer;
        return 0;
    }
    m_lastError = 0;
    // The count is of kept bytes, at most kReplyLimit, even when more was read.
    return static_cast<int>(reply.size());
}

} // namespace zv::windows
