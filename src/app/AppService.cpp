/*
 * Runs the program's session-bus service for other programs: each call either turns into a Qt
 * signal for the window code or goes to a handler that the application sets. Game events and music
 * data go to those handlers, and a non-empty text from a handler becomes an error reply through
 * m_bus. The game calls share one path, numbering the event 0 to 3. Light-control changes go out
 * twice, once as a local Qt signal and once as a bus signal.
 */
#include "app/AppService.h"

#include "app/KindTable.h"

#include "ui/Log.h"
#include <QDBusConnection>
#include <QDBusMetaType>

namespace zv::app {

AppService::AppService(QObject* parent) : QObject(parent) {
    // Registering both list types lets the bus carry KindTableRequest's reply and the int lists
    // that HostColour and Spectrum receive.
    qDBusRegisterMetaType<QList<uint>>();
    qDBusRegisterMetaType<QList<int>>();
}

bool AppService::registerObject() {
    return m_bus.Register(QString::fromLatin1(kObjectPath));
}

void AppService::announceLightControl(bool on) {
    const uint lParam = on ? 1 : 0;
    // wParam is always 1 here, the same value LightControlRequest insists on from callers.
    Q_EMIT LightControlAnnounce(1, lParam);
    m_bus.EmitSignal(QStringLiteral("LightControlAnnounce"), {QVariant(1u), QVariant(lParam)});
}

void AppService::rejectArgs(const char* what) {
    m_bus.Refuse(QString::fromLatin1(what));
}

void AppService::BringToFront() {
    zv::ui::DebugWrite(zv::log::Channel::App, QStringLiteral("软件标示 0，0d1d"));
    Q_EMIT bringToFrontRequested();
}

void AppService::Relay(uint wParam, qlonglong lParam) {
    Q_EMIT relayRequested(wParam, lParam);
}

void AppService::LightControlRequest(uint wParam, uint lParam) {
    // A call such as (2, 1) is refused and nothing is emitted; the void return just ends the slot
    // after the refusal.
    if (wParam != 1) return rejectArgs("wParam must be 1");
    if (lParam > 1) return rejectArgs("lParam must be 0 (release) or 1 (take)");
    // lParam 1 becomes true (take) and 0 becomes false (release).
    Q_EMIT lightControlRequested(lParam == 1);
}

QList<uint> AppService::KindTableRequest() {
    // The signal goes out before the report is read, so a directly connected receiver can bring
    // the table up to date first.
    Q_EMIT kindTableRequested();
    const KindTableReport report = kindTableReport();
    return QList<uint>(report.begin(), report.end());
}

void AppService::gameEvent(int event, uint variant, uint mode) {
    // With no handler set the call is refused; an empty answer means the event was taken and no
    // error is sent.
    const QString refused =
        m_gameEvent ? m_gameEvent(event, variant, mode) : QStringLiteral("no main window");
    if (!refused.isEmpty()) m_bus.Refuse(refused);
}

void AppService::Game_Start(uint variant, uint mode) {
    gameEvent(0, variant, mode);
}

void AppService::Game_End(uint variant, uint mode) {
    gameEvent(1, variant, mode);
}

void AppService::Game_Kill(uint variant, uint mode) {
    gameEvent(2, variant, mode);
}

void AppService::Game_Death(uint variant, uint mode) {
    gameEvent(3, variant, mode);
}

void AppService::HostColour(const QList<int>& values) {
    // Id 2 marks the values as a host colour for the shared audio handler, and Spectrum below uses
    // id 1; both are refused the same way as game events.
    const QString refused = m_audioData ? m_audioData(2, values) : QStringLiteral("no main window");
    if (!refused.isEmpty()) m_bus.Refuse(refused);
}

void AppService::Spectrum(const QList<int>& values) {
    const QString refused = m_audioData ? m_audioData(1, values) : QStringLiteral("no main window");
    if (!refused.isEmpty()) m_bus.Refuse(refused);
}

} // namespace zv::app
