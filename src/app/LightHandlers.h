#pragma once
// The main window's side of lighting: the lighting panels' handlers, the same-mode action, the
// synchronised lighting thread and game-event lighting.

#include "devices/lighting/SyncLighting.h"
#include "profiles/ProfileRecords.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <atomic>
#include <cstdint>

namespace zv::devices {
class CZentroviUSBDevice;
}
namespace zv::controls {
class CLightControlUI;
}

namespace zv::app {

class CMainWnd;
class StopEvent;
class DeviceManager;

// Game event names; the index is the event number.
inline constexpr const char* kGameEvents[] = {"Game_Start", "Game_End", "Game_Kill", "Game_Death"};

// What a game event does to the selected device's effect (variant w, mode m); the effect to
// restore afterwards is in its previous-mode byte.
LightEffect GameEventEffect(LightEffect current, int variant, int mode);
// The effect after the game event ended.
LightEffect GameEventEndEffect(LightEffect current);

class LightHandlers : public QObject {
    Q_OBJECT
public:
    // Registers the routes on the window and starts the synchronised lighting thread once the
    // window is initialised.
    explicit LightHandlers(CMainWnd& wnd);

    // The panel of a device page (nullptr when its skin has none).
    static zv::controls::CLightControlUI* PanelOf(zv::devices::CZentroviUSBDevice* device);
    // Kind number (1, 2, 3, 7) of a kind index (0 mouse, 1 keyboard, 2 pad, 3 headset).
    static int KindNumber(int kindIndex);
    // Loads the mode list into a device's panel and shows its effect.
    void PreparePanel(zv::devices::CZentroviUSBDevice* device);

    // A game event; an empty text when it was taken, else why it was refused.
    QString GameEvent(int event, qint64 variant, qint64 mode);
    void SetGameEventDuration(int ms) { m_gameTimer.setInterval(ms); }
    bool GameEventRunning() const { return m_gameTimer.isActive(); }

    // Tour: the lighting panel of every shown page (the keyboard's also on its music page), in
    // English and Chinese, as light_<kind>[_music][_zh].png in `dir`. False when a shot failed.
    bool SaveLightPanelShots(const QString& dir);

    // The same-mode action from a device; false when its mode has no common type.
    bool SameMode(zv::devices::CZentroviUSBDevice* source);
    zv::lighting::SyncEffect SyncedEffect() const;

private:
    DeviceManager* devices() const;
    zv::devices::CZentroviUSBDevice* deviceOf(QWidget* control) const;
    zv::devices::CZentroviUSBDevice* selectedDevice() const;
    void storeEffect(zv::devices::CZentroviUSBDevice* device, const LightEffect& fx);
    template <class F> void apply(QWidget* sender, bool clearSync, F change);
    void applyColour(QWidget* sender, std::uint32_t argb, bool fromPalette);
    void applyField(QWidget* sender, int byte, char component);
    void musicApply(QWidget* sender, bool takeColour);
    void musicColour(QWidget* sender, std::uint32_t argb, bool fromPalette);
    void musicField(QWidget* sender, int component);
    void endGameEvent();
    void onTabsChanged();
    void syncLoop(StopEvent& stop);
    void addRoutes();

    CMainWnd& m_wnd;
    QTimer m_gameTimer;
    std::atomic<std::uint64_t> m_sync{0}; // SyncEffect packed, read by the thread
    // Device pages in the order mice, keyboards, mouse pads, headsets, published for the thread.
    std::array<std::atomic<zv::devices::CZentroviUSBDevice*>, 4> m_pages{};
};

} // namespace zv::app
