#pragma once
// The device base: at the same time a device's page (the root control its page skin creates) and
// the logic that talks to the device. It owns the command channel and the notification channel,
// the LED light state with the base light effects and the lighting engine that animates it, the
// key and LED button tables of the page, the device's files and the notification readers.

#include "controls/DeviceOption.h"
#include "devices/lighting/LightingOwner.h"
#include "devices/lighting/LightingPreviewEngine.h"
#include "devices/lighting/LightingSources.h"
#include "devices/lighting/LightingState.h"
#include "hid/Catalogue.h"
#include "hid/CommandChannel.h"
#include "macros/RecordTarget.h"
#include "profiles/BasicProfiledata.h"
#include "profiles/KeySetControl.h"
#include "ui/UiTypes.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zv::devices {

class WriteQueue;

// Event code of a device's request to be read again (its profile changed on the device).
inline constexpr int kEventSyncRequest = 1025;

class CZentroviUSBDevice : public QWidget,
                           public zv::ui::INotifyUI,
                           public zv::lighting::LightingOwner,
                           public zv::controls::IDeviceOptionTarget {
    Q_OBJECT
public:
    explicit CZentroviUSBDevice(QWidget* parent = nullptr);
    ~CZentroviUSBDevice() override;

    // ---- The base's virtual operations ----
    virtual void BuildPage();
    virtual int ApplyLightSettings() { return 0; }
    virtual void EffectBreathing();
    virtual void EffectFourColourBreathing();
    virtual void EffectStatic();
    virtual void EffectColourCycle();
    virtual void EffectBlink();
    virtual void EffectFourColourBlink();
    virtual void EffectOff();
    void SendLightState() override;
    virtual void SetLedColour(int index, std::uint32_t value);
    virtual std::uint32_t GetLedColour(int index) const;
    void LoadFromDevice() override {}
    void SyncFromDevice() override {}
    void PeriodicOperation3() override {}
    void PeriodicOperation4() override {}
    void PollStatus() override {}
    bool IsLinkUp() override { return true; }
    virtual int LoadProfile() { return 0; }
    virtual void RefreshPage() {}
    virtual void RenumberMacros() {}
    virtual void ReloadProfile() {}
    virtual std::vector<int> ReadMacroList() { return {}; }
    virtual int WriteKeyTable(const std::vector<std::uint32_t>&) { return 0; }
    virtual int WriteCurrentKeyTable() { return 0; }
    virtual int WriteMacros(const std::vector<int>&) { return 0; }
    virtual int WriteProfileSettings(int, int, int, int, int) { return 0; }
    virtual void LoadNameLists() {}
    virtual void SetKeyMap(int which, const std::map<int, int>& map);
    virtual void ShowFunctionPage(int page);
    virtual int GetFunctionPage() const { return m_functionPage; }
    virtual void SetProfilePaths() {}
    virtual QString GetProfileName() const { return {}; }
    virtual void SaveProfile() {}
    virtual void SetDataIndex(int index) { m_dataIndex = index; }
    virtual int GetDataIndex() const { return m_dataIndex; }
    virtual void SetLightSettings(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    virtual void SetAudioLightColour(int r, int g, int b);
    virtual std::array<int, 3> GetAudioLightColour();
    virtual void SetSelectedKey(int index) { m_selectedKey = index; }
    int SelectedKey() const { return m_selectedKey; }
    // Custom colours painted on the keyboard's lighting page (one key, or the keys selected together).
    virtual void PaintCustomKey(int) {}
    virtual void PaintCustomKeys(const std::vector<int>&) {}
    virtual void PassMusicBands(const std::int32_t*, int) {}
    virtual void PassHostColour(const std::int32_t*, int) {}
    // The page's macro panel, for recordings; none on pages without one.
    virtual zv::macros::IMacroRecordTarget* MacroRecordTarget() { return nullptr; }
    // Handles a notification event other than the sync request (the kinds' events), on the UI
    // thread; `fromReceiver`: it came from the receiver's notification interface.
    virtual void HandleEvent(int code, bool fromReceiver = false) {
        (void)code;
        (void)fromReceiver;
    }
    // Interval of the sync request's timer 1002 (the mouse pad waits longer).
    virtual int SyncRequestDelayMs() const { return 50; }

    // ---- The key list ----
    // The current profile's key list as the page edits it: the profile document's, with the
    // assignments applied since the profile was last saved. Empty without a readable document.
    std::vector<KeyAssignment> KeyList() const;
    // Applied assignments stay in memory until SaveKeyList writes them into the document, so that
    // the document changes together with the device's key table.
    void SetKeyList(const std::vector<KeyAssignment>& list) { m_editedKeys = list; }
    bool KeyListEdited() const { return m_editedKeys.has_value(); }
    // False when there were edits and the document could not take them (they are kept).
    bool SaveKeyList();
    // Back to the document's key list (another profile loaded, edits thrown away).
    void DropKeyEdits() { m_editedKeys.reset(); }
    // The key list's names shown again: the page's key-name list "device_setkeyinfo_list" (one row
    // per key) and the key buttons' labels.
    void RefreshKeyNames();
    // The key buttons' part of it (the pages with key buttons).
    virtual void RefreshKeyLabels() {}
    // False on a mouse or keyboard page from its creation until its device's settings were first
    // read (the end of LoadFromDevice): the page takes no change meanwhile, and nothing writes a
    // record built from settings nobody chose.
    bool SettingsKnown() const { return m_settingsKnown; }

    // ---- Device writes ----
    // Runs `io` (command-channel work only, never a document or a control) on the device's writer
    // thread after every write posted before it; `done` then gets io's result on the UI thread,
    // unless the device went first. The window stays responsive while a write waits out a time-out.
    void PostWrite(std::function<int()> io, std::function<void(int)> done = {});
    // True until every posted write has come back to the UI thread.
    bool WritesPending() const { return m_writesPending > 0; }
    // The device did not take a change: the window says so, naming the device.
    void ReportWriteFailure();

    // ---- Set by the main window ----
    void SetPageXmlName(const QString& name) { m_pageXml = name; }
    QString PageXmlName() const { return m_pageXml; }
    void SetMainWindowHandle(zv::ui::HWND hwnd) { m_mainWnd = hwnd; }
    zv::ui::HWND MainWindowHandle() const override { return m_mainWnd; }
    void SetKeyCount(int count);
    int KeyCount() const { return m_keyCount; }
    // Sizes the LED light state; call it before the lighting engine first runs.
    void SetLedCount(int count);
    int LedCount() const { return m_ledCount; }
    void SetKindIndex(int index) { m_kindIndex = index; }
    int KindIndex() const override { return m_kindIndex; }
    void SetHasPowerStatus(bool has) { m_hasPowerStatus = has; }
    bool HasPowerStatus() const override { return m_hasPowerStatus; }
    void SetLogoLedIndex(int index) { m_logoLed = index; }
    int LogoLedIndex() const { return m_logoLed; }
    void SetKindName(const QString& name) { m_kindName = name; }
    QString KindName() const { return m_kindName; }
    void SetLightFileName(const QString& name) { m_lightFile = name; }
    QString LightFileName() const { return m_lightFile; }
    void SetProfileFileName(const QString& name) { m_profileFile = name; }
    QString ProfileFileName() const { return m_profileFile; }
    void SetTabItem(zv::controls::CDeviceOptionUI* item) { m_tabItem = item; }
    zv::controls::CDeviceOptionUI* TabItem() const { return m_tabItem; }
    void SetPowerPanel(QWidget* panel) { m_powerPanel = panel; }
    QWidget* PowerPanel() const { return m_powerPanel; }
    void SetLightPanel(QWidget* panel) { m_lightPanel = panel; }
    QWidget* LightPanel() const { return m_lightPanel; }
    // Also sets the connection type and role.
    void SetInterfaceRecord(const zv::hid::InterfaceRecord& record);
    const zv::hid::InterfaceRecord& GetInterfaceRecord() const { return m_record; }
    int ConnectionType() const { return m_connectionType; }
    int Role() const { return m_role; }
    void SetStatusPaused(bool paused) { m_statusPaused = paused; }
    bool StatusPaused() const { return m_statusPaused; }
    void SetWindowActive(bool active) { m_windowActive = active; }
    bool WindowActive() const override { return m_windowActive; }
    // Algorithm of the light control: 0 stops the light frames; non-zero on a keyboard claims the
    // lighting from the device.
    void SetLightControl(int value);
    int LightControl() const { return m_lightControl; }

    // ---- Channels ----
    zv::hid::CommandChannel& Channel() { return m_channel; }
    zv::hid::CommandChannel& NotificationChannel() { return m_notify; }
    bool CommandChannelOpen() const override { return m_channel.open.load() != 0; }
    bool CommandChannelWireless() const override { return m_channel.wireless.load() != 0; }
    // The notification interface of a slot record arrived: open it (wired or receiver side) and
    // start its reader. False when it could not be opened.
    bool OpenNotification(const zv::hid::InterfaceRecord& record);
    // The slot of that record went away: stop its reader, close the interface.
    void CloseNotification(const zv::hid::InterfaceRecord& record);
    void CloseNotifications();
    bool ReaderRunning(bool receiverSide) const;
    // The channel's open or sync flag changed: the lighting engine looks again.
    void WakeLightEffects();
    // Stops everything that runs on its own (engine, readers) and closes every interface.
    void Shutdown();

    // ---- Files ----
    std::filesystem::path UserFolder() const;
    std::filesystem::path DefaultDataDocument() const;
    std::filesystem::path ProfileDocument() const;
    std::filesystem::path LightNamesDocument() const;
    std::filesystem::path MacroListDocument() const;
    std::filesystem::path DefaultLightDocument() const;

    // ---- State for panels, tests and automation ----
    const std::array<std::uint8_t, zv::hid::kDeviceInfoSize>& DeviceInfo() const { return m_deviceInfo; }
    const std::array<std::uint8_t, 16>& LightSettingsBytes() const { return m_lightBytes; }
    QWidget* KeyButton(int i) const;
    QWidget* LedButton(int i) const;
    int KeyButtonCount() const { return static_cast<int>(m_keyButtons.size()); }
    int LedButtonCount() const { return static_cast<int>(m_ledButtons.size()); }
    QWidget* SelectPanel() const { return m_selectPanel; }
    // The page's key-assignment panel (mouse and keyboard pages), or null.
    zv::profiles::CKeySetControlUI* KeySetControl() const { return m_keySet; }
    const std::map<int, int>& KeyMap(int which) const { return m_keyMaps[which & 1]; }
    // Repaints of the preview cells so far (bench and tests).
    std::uint64_t PreviewRepaints() const { return m_previewRepaints; }
    // The frame the last SendLightState built (LED count x 3 bytes).
    const std::vector<std::uint8_t>& LastFrame() const { return m_frame; }
    zv::lighting::LightingState& EffectState() { return *m_effectState; }
    zv::lighting::LightingPreviewEngine* Engine() { return m_engine.get(); }
    // Tests give the base effects their own clock.
    void SetEffectClock(zv::lighting::Clock* clock) { m_effectClock = clock; }

    // ---- LightingOwner ----
    zv::lighting::LightingKind lightingKind() const override;
    zv::lighting::LedLightState& ledLightState() override { return *m_led; }
    bool channelOpen() const override { return CommandChannelOpen(); }
    bool syncActive() const override { return m_channel.syncFlag.load() != 0; }
    LightEffect lightSettings() const override { return m_packed.load(); }
    std::mutex& effectLock() override { return m_effectLock; }
    std::mutex& settingsLock() override { return m_settingsLock; }

    void Notify(zv::ui::TNotifyUI& msg) override;

signals:
    // Every posted write has come back; `failed` when any of them since the last time failed (the
    // failure was told already).
    void writesSettled(bool failed);

protected:
    // Starts (or restarts) the light-effect thread.
    void StartLightEffects();
    void StopLightEffects();
    // Reads the device information record; on success it is kept and 1 is returned.
    int ReadDeviceInformation();
    // Until the device's profile is loaded, the light settings of the kind's factory document
    // (the state the device leaves the factory in), so that the frames do not darken it.
    void UseFactoryLightSettings();
    // The reader's exit text ("MS 设备同步线程设定退出" for the mouse).
    virtual const char* ReaderExitText() const { return "设备同步线程设定退出"; }
    // Shows LED i's colour on its LED button (the page's preview).
    virtual void ShowLedOnButton(QWidget* button, const zv::lighting::LedColour& c);
    // Shows the LED light state on the page's LED buttons (those whose LED changed), at most once
    // per refresh of the screen the page is on.
    void PreviewLeds();
    // False: the cell shows dark (a key the device lacks, or a page that shows no lighting).
    virtual bool PreviewCellLit(int) const { return true; }
    // Kinds that read their settings from the device: the page waits, disabled, until they are read
    // once; SettingsRead enables it.
    void AwaitSettings();
    void SettingsRead();
    // Builds the light frame (LED count x 3 bytes) from the LED light state.
    void BuildFrame();
    // Sends the frame unless the channel is wireless; a frame that fails holds the light frames
    // back for 200 ms.
    void StreamFrame(const std::uint8_t* frame, int length);

    std::array<std::uint8_t, zv::hid::kDeviceInfoSize> m_deviceInfo{};
    std::array<std::uint8_t, 16> m_lightBytes{};
    zv::lighting::PackedLightSettings m_packed;
    bool m_lightSettingsKnown = false; // set by SetLightSettings
    bool m_settingsKnown = true;
    bool m_settingsReadOnce = false;

private:
    struct Reader;
    zv::lighting::RenderContext effectContext(LightEffect& fx, AudioLightEffect& audio);
    void readerLoop(Reader& r);
    void stopReader(Reader& r);
    void deliverEvent(int code, bool fromReceiver);
    std::uint32_t previewIntervalMs() const;

    std::optional<std::vector<KeyAssignment>> m_editedKeys;
    zv::hid::CommandChannel m_channel;
    zv::hid::CommandChannel m_notify;
    QString m_pageXml, m_profileFile, m_lightFile, m_kindName;
    QPointer<QWidget> m_lightPanel;
    QPointer<zv::controls::CDeviceOptionUI> m_tabItem;
    QPointer<QWidget> m_powerPanel;
    QPointer<QWidget> m_selectPanel;
    QPointer<zv::profiles::CKeySetControlUI> m_keySet;
    int m_connectionType = 0;
    int m_role = 0;
    int m_keyCount = 0;
    int m_ledCount = 0;
    int m_kindIndex = -1;
    int m_selectedKey = -1;
    int m_functionPage = 1;
    int m_logoLed = -1;
    std::vector<QPointer<QWidget>> m_keyButtons;
    std::vector<QPointer<QWidget>> m_ledButtons;
    std::vector<zv::lighting::LedColour> m_shownLeds;
    std::uint64_t m_previewRepaints = 0;
    std::uint32_t m_lastPreviewMs = 0;
    bool m_previewShown = false;
    std::array<std::map<int, int>, 2> m_keyMaps;
    std::unique_ptr<zv::lighting::LedLightState> m_led;
    std::array<int, 3> m_audioColour{};
    std::mutex m_effectLock;
    std::mutex m_settingsLock;
    zv::ui::HWND m_mainWnd = 0;
    int m_dataIndex = 0;
    bool m_hasPowerStatus = false;
    bool m_statusPaused = false;
    int m_lightControl = 1;
    bool m_windowActive = false;
    zv::hid::InterfaceRecord m_record;

    std::unique_ptr<zv::lighting::LightingState> m_effectState;
    zv::lighting::SteadyClock m_steadyClock;
    zv::lighting::Clock* m_effectClock = nullptr;
    zv::lighting::XorShiftRandom m_random;
    std::unique_ptr<zv::lighting::LightingPreviewEngine> m_engine;
    std::vector<std::uint8_t> m_frame;
    std::uint32_t m_holdFramesUntil = 0;
    bool m_holding = false;
    QPointer<QWidget> m_functionSwitch, m_keyFunctionSwitch;

    struct Reader {
        explicit Reader(bool side = false) : receiverSide(side) {}
        bool receiverSide = false;
        std::thread thread;
        std::mutex mutex;
        std::condition_variable cv;
        bool stop = false;
        // What the reader needs of its interface, taken when it starts: closing the interface
        // (which cancels the read) may then release the interface's own copies meanwhile.
        std::uint32_t reportLength = 0;
        std::vector<zv::hid::HidUsageEntry> usages;
        std::shared_ptr<const zv::hid::PreparsedData> preparsed;
    };
    Reader m_wiredReader;
    Reader m_receiverReader{true};
    std::atomic<bool> m_alive{true};
    std::unique_ptr<WriteQueue> m_writer;
    int m_writesPending = 0;
    bool m_writeFailedSinceSettled = false;
};

} // namespace zv::devices
