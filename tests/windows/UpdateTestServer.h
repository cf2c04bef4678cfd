/*
 * Starts update_server.py under python3 as a child process, reads the port it announces on its
 * first stdout line, and stops it when the object is destroyed. makeTestCertificates runs openssl
 * through the shell to write the CA and server files whose paths can be passed as cert and key, so
 * it must run before such a server is built. A port of 0 means the server never reported one.
 */
#pragma once
// The update server of the tests (update_server.py) on 127.0.0.1, plain or TLS with a certificate
// authority made for the test by openssl.

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zvtest {

// QProcess needs an application object; one per test program.
inline void ensureCoreApp() {
    if (QCoreApplication::instance()) return;
    // Static storage keeps argc and argv alive for as long as the never-deleted application
    // object, which holds on to them.
    static int argc = 1;
    static char name[] = "update-test";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
}

class UpdateTestServer {
public:
    // `cert`/`key` empty: plain HTTP.
    explicit UpdateTestServer(const QStringList& offers = {}, const std::string& cert = {},
                              const std::string& key = {}) {
        ensureCoreApp();
        QStringList args{QStringLiteral(ZENTROVI_SOURCE_DIR "/tests/windows/update_server.py")};
        if (!cert.empty())
            args << QStringLiteral("--cert") << QString::fromStdString(cert) << QStringLiteral("--key")
                 << QString::fromStdString(key);
        for (const QString& o : offers) args << QStringLiteral("--offer") << o;
        // Server stderr goes straight to the test's stderr, so only stdout is read for the port
        // line.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("python3"), args);
        if (!m_process.waitForStarted(10000)) return;
        QByteArray out;
        // Polls for up to 100 × 200 ms = 20 s and stops as soon as a full line has arrived.
        for (int i = 0; i < 100 && !out.contains('\n'); ++i) {
            m_process.waitForReadyRead(200);
            out += m_process.readAllStandardOutput();
        }
        // "PORT 8123\n" gives mid(5) "8123\n", trimmed to 8123; any other output or a failed start
        // leaves m_port at 0.
        if (out.startsWith("PORT ")) m_port = out.mid(5).trimmed().toInt();
    }
    ~UpdateTestServer() {
        m_process.closeWriteChannel(); // the server ends when its input closes
        // If the server does not exit within 5 s of its input closing, it is killed.
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    int port() const { return m_port; }
    std::string url(const char* path, bool tls = false) const {
        // path is appended unchanged, so it should begin with "/".
        return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    QProcess m_process;
    int m_port = 0;
};

// A certificate authority and a server certificate for 127.0.0.1 signed by it, in `dir`.
struct TestCertificates {
    std::filesystem::path ca, cert, key;
    bool ok = false;
};

inline TestCertificates makeTestCertificates(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    TestCertificates c{dir / "ca.pem", dir / "server.pem", dir / "server.key", false};
    const std::string d = dir.string();
    // The steps are chained with &&, so each runs only if the one before succeeded, and openssl
    // output is discarded.
    const std::string script =
        "cd '" + d +
        "' && "
        "openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj '/CN=Zentrovi "
        "Test CA' "
        "-addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign >/dev/null "
        "2>&1 && "
        "openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr -subj '/CN=127.0.0.1' "
        ">/dev/null 2>&1 && "
        "printf 'subjectAltName=IP:127.0.0.1\\nbasicConstraints=CA:FALSE\\nextendedKeyUsage=serverAuth\\n' > "
        "ext.cnf && "
        "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 2 "
        "-extfile ext.cnf >/dev/null 2>&1";
    // ok needs both a zero exit status and an existing server.pem.
    c.ok = std::system(script.c_str()) == 0 && std::filesystem::exists(c.cert);
    return c;
}

} // namespace zvtest
