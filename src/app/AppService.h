#pragma once
// The program's session-bus service: what other programs may ask of the running instance.
// Every method checks its arguments and answers InvalidArgs instead of acting on bad ones, arguments
// of the wrong types included.

#include "app/StrictBusObject.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace zv::app {

inline constexpr char kServiceName[] = "com.talvorn.Zentrovi";
inline constexpr char kObjectPath[] = "/com/talvorn/Zentrovi";
inline constexpr char kInterface[] = "com.talvorn.Zentrovi";

class AppService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.talvorn.Zentrovi")

public:
    explicit AppService(QObject* parent = nullptr);

    // Registers the object on the session bus (the name is claimed by SingleInstance).
    bool registerObject();

    // Game-event lighting: event 0-3 (start, end, kill, death), variant, mode; answers an empty
    // text when taken, else why it was refused.
    using GameEventHandler = std::function<QString(int event, qint64 variant, qint64 mode)>;
    void setGameEventHandler(GameEventHandler handler) { m_gameEvent = std::move(handler); }

    // Music lighting from other programs: id 1 a spectrum, 2 a host colour; answers an empty text
    // when taken, else why it was refused.
    using AudioDataHandler = std::function<QString(int id, const QList<int>& values)>;
    void setAudioDataHandler(AudioDataHandler handler) { m_audioData = std::move(handler); }

    // Tells every listener whether this program controls device lighting (1) or releases it (0).
    void announceLightControl(bool on);

public Q_SLOTS:
    // Another start of the program asks this one to come to the front.
    Q_SCRIPTABLE void BringToFront();
    // Handed on unchanged to the settings window while it is open.
    Q_SCRIPTABLE void Relay(uint wParam, qlonglong lParam);
    // wParam must be 1; lParam 0 releases light control, 1 takes it.
    Q_SCRIPTABLE void LightControlRequest(uint wParam, uint lParam);
    // The device kind table: 256 values (2, 3, 0, 2, kind count, then id triples).
    Q_SCRIPTABLE QList<uint> KindTableRequest();
    // Game events: the selected device shows mode `mode` for five seconds (variant 0 remembers
    // the mode to return to, 1 and 2 keep the remembered one).
    Q_SCRIPTABLE void Game_Start(uint variant, uint mode);
    Q_SCRIPTABLE void Game_End(uint variant, uint mode);
    Q_SCRIPTABLE void Game_Kill(uint variant, uint mode);
    Q_SCRIPTABLE void Game_Death(uint variant, uint mode);

    // Music lighting: six values, the first three red, green, blue (0-255), for the keyboard's
    // host-colour mode; and a 500-value magnitude spectrum (0-8192) as the audio capture gives.
    Q_SCRIPTABLE void HostColour(const QList<int>& values);
    Q_SCRIPTABLE void Spectrum(const QList<int>& values);

Q_SIGNALS:
    Q_SCRIPTABLE void LightControlAnnounce(uint wParam, uint lParam);

    void bringToFrontRequested();
    void relayRequested(uint wParam, qlonglong lParam);
    void lightControlRequested(bool on);
    void kindTableRequested();

private:
    void rejectArgs(const char* what);
    void gameEvent(int event, uint variant, uint mode);

    GameEventHandler m_gameEvent;
    AudioDataHandler m_audioData;
    StrictBusObject m_bus{this, QString::fromLatin1(kInterface)};
};

} // namespace zv::app
