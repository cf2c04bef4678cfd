#pragma once
// The program's automation interface called with QtDBus from the test process: no process per
// call, so a test can look at the whole window after every step of a long run.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace zvtest::e2e {

// QtDBus wants an application object; the tests have no main of their own.
inline void ensureCoreApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "e2e";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

class AutomationClient {
public:
    explicit AutomationClient(const QString& busAddress)
        : m_name(QStringLiteral("automation-client")), m_bus((ensureCoreApplication(), connect(busAddress))) {
    }
    ~AutomationClient() { QDBusConnection::disconnectFromBus(m_name); }
    AutomationClient(const AutomationClient&) = delete;
    AutomationClient& operator=(const AutomationClient&) = delete;

    bool connected() const { return m_bus.isConnected(); }

    // One call; `error` gets the error's text, `elapsedMs` how long the answer took.
    QVariantList call(const QString& method, const QVariantList& args, QString* error = nullptr,
                      qint64* elapsedMs = nullptr, int timeoutMs = 20000) {
        QDBusMessage m = QDBusMessage::createMethodCall(
            QStringLiteral("com.talvorn.Zentrovi"), QStringLiteral("/com/talvorn/Zentrovi/Automation"),
            QStringLiteral("com.talvorn.Zentrovi.Automation"), method);
        m.setArguments(args);
        QElapsedTimer t;
        t.start();
        const QDBusMessage reply = m_bus.call(m, QDBus::Block, timeoutMs);
        if (elapsedMs) *elapsedMs = t.elapsed();
        if (reply.type() == QDBusMessage::ErrorMessage) {
            if (error) *error = reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
            return {};
        }
        if (error) error->clear();
        return reply.arguments();
    }

    QStringList windows() {
        const QVariantList r = call(QStringLiteral("ListWindows"), {});
        return r.isEmpty() ? QStringList{} : r.front().toStringList();
    }
    QStringList shown(const QString& window, QString* error = nullptr, qint64* elapsedMs = nullptr,
                      int timeoutMs = 20000) {
        const QVariantList r = call(QStringLiteral("ShownControls"), {window}, error, elapsedMs, timeoutMs);
        return r.isEmpty() ? QStringList{} : r.front().toStringList();
    }
    QString property(const QString& window, const QString& control, const QString& name,
                     QString* error = nullptr) {
        const QVariantList r = call(QStringLiteral("GetProperty"), {window, control, name}, error);
        return r.isEmpty() ? QString() : r.front().toString();
    }
    // True when the program took the action ("" in `error`), as Act of the interface.
    bool act(const QString& window, const QString& control, const QString& action,
             const QString& argument = {}, QString* error = nullptr) {
        QString e;
        call(QStringLiteral("Act"), {window, control, action, argument}, &e);
        if (error) *error = e;
        return e.isEmpty();
    }

private:
    QDBusConnection connect(const QString& address) { return QDBusConnection::connectToBus(address, m_name); }

    QString m_name;
    QDBusConnection m_bus;
};

} // namespace zvtest::e2e
