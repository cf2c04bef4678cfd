// Main-window handlers of music lighting: the capture's start, the spectra and the host colour,
// the music styles and their window, "Close_bkColor_btn".
#include "app/MusicHandlers.h"

#include "app/DeviceManager.h"
#include "app/LightHandlers.h"
#include "app/MainWnd.h"
#include "audio/MusicWnd.h"
#include "common/AppPaths.h"
#include "common/DebugLog.h"
#include "controls/LightControl.h"
#include "devices/ZentroviUSBDevice.h"
#include "hid/Catalogue.h"
#include "ui/UiTypes.h"

#include <QSocketNotifier>

#include <sys/eventfd.h>
#include <unistd.h>

#include <span>

namespace zv::app {

using zv::audio::kAudioSpectrum;
using zv::devices::CZentroviUSBDevice;
using zv::ui::TNotifyUI;

namespace {

// Read from the user data directory, with the copy in the default data directory as the fallback.
constexpr char kAudioFile[] = "AudioFile.json";
constexpr int kMusicWndWidth = 369;
constexpr int kMusicWndHeight = 276;

void debugOut(std::string_view text) {
    zv::log::write(zv::log::Channel::Audio, text);
}

} // namespace

MusicFeature::MusicFeature(CMainWnd& wnd, zv::audio::CAudioRecorImpl* recorder)
    : QObject(&wnd), m_wnd(wnd), m_recorder(recorder ? recorder : &zv::audio::CAudioRecorImpl::Instance()) {
    setObjectName(QStringLiteral("MusicFeature"));
    m_store = std::make_unique<zv::audio::AudioStyleStore>(zv::paths::userDataDir() / kAudioFile,
                                                           zv::paths::defaultDataDir() / kAudioFile);
    const auto catalogue = zv::hid::InterfaceCatalogue();
    // Each slot gets the connection type of the catalogue entry with the same index, up to the
    // shorter of the two.
    for (std::size_t i = 0; i < m_slotTypes.size() && i < catalogue.size(); ++i)
        m_slotTypes[i] = catalogue[i].connectionType;

    // Non-blocking, so drain's read returns at once when the counter is zero; close-on-exec keeps
    // it out of child processes.
    m_eventFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_eventFd >= 0) {
        m_notifier = new QSocketNotifier(m_eventFd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] { drain(); });
    }

    auto& r = wnd.Routes();
    r.add("click", "music_setting_btn", [this](const TNotifyUI&, int) { OpenMusicWindow(); });
    r.add("click", "Close_bkColor_btn", [this](const TNotifyUI&, int) { closeBackgroundColour(); });
    // Capture starts on the DPI timer's tick; StartCapture's flag makes later ticks do nothing.
    wnd.AddMessageHandler(zv::ui::WM_TIMER, [this](zv::ui::WPARAM id, zv::ui::LPARAM) -> zv::ui::LRESULT {
        if (id == CMainWnd::kTimerApplyDpi) StartCapture();
        return 0;
    });
    connect(&wnd, &CMainWnd::windowInitialised, this, [this] { m_store->Load(); });
    // Capture stops before the thread slots are stopped.
    connect(&wnd, &CMainWnd::threadsStopping, this, [this] { StopCapture(); });
}

MusicFeature::~MusicFeature() {
    // Capture stops before the eventfd is closed, so no spectrum is written into a closed
    // descriptor.
    StopCapture();
    if (m_eventFd >= 0) ::close(m_eventFd);
}

DeviceManager* MusicFeature::devices() const {
    // Searched among the window's children on every call; may be null.
    return m_wnd.findChild<DeviceManager*>();
}

void MusicFeature::StartCapture() {
    if (m_captureStarted) return;
    m_captureStarted = true;
    // Request 0 hands over this object's receiver address as an integer, and StopCapture sends 0
    // through the same request; request 1's failure is only logged and the flag stays set, so no
    // retry follows.
    m_recorder->Control(zv::audio::CAudioRecorImpl::kMagic, 0,
                        reinterpret_cast<std::uintptr_t>(static_cast<zv::audio::SpectrumReceiver*>(this)));
    if (!m_recorder->Control(zv::audio::CAudioRecorImpl::kMagic, 1, 0))
        debugOut("audio capture: no sound server; music lighting stays still");
}

void MusicFeature::StopCapture() {
    if (!m_captureStarted) return;
    m_captureStarted = false;
    // The capture thread is joined before the receiver goes: no spectrum reaches a dead window.
    m_recorder->Manager().Stop();
    m_recorder->Control(zv::audio::CAudioRecorImpl::kMagic, 0, 0);
}

// ---- Spectra and host colour -----------------------------------------------------------------

void MusicFeature::ReceiveAudio(int id, const std::int32_t* values, std::size_t count) {
    // When full, the oldest spectrum is dropped: with N slots, first=2 and count=N, first becomes
    // 3 and the new spectrum lands at (3+N-1)%N = 2, the dropped one's place.
    if (id != kAudioSpectrum || !values) return; // capture starting (4) and stopping (3): nothing
    std::lock_guard lock(m_mailboxLock);
    if (m_mailboxCount == kMailboxSlots) {
        m_mailboxFirst = (m_mailboxFirst + 1) % kMailboxSlots;
        --m_mailboxCount;
    }
    auto& slot = m_mailbox[static_cast<std::size_t>((m_mailboxFirst + m_mailboxCount) % kMailboxSlots)];
    // A shorter spectrum is padded with zeros, a longer one cut to the slot's size.
    slot.fill(0);
    std::copy_n(values, std::min(count, slot.size()), slot.begin());
    ++m_mailboxCount;
    // Only one eventfd write per batch: the flag stays set until drain clears it under the lock,
    // so a burst of spectra wakes the GUI thread once.
    if (!m_signalled && m_eventFd >= 0) {
        const std::uint64_t one = 1;
        if (::write(m_eventFd, &one, sizeof one) == sizeof one) m_signalled = true;
    }
}

void MusicFeature::drain() {
    std::uint64_t n = 0;
    // Reading resets the eventfd counter; a failed read on an empty counter is ignored.
    if (::read(m_eventFd, &n, sizeof n) < 0) { /* nothing waiting */
    }
    zv::audio::Spectrum spectrum;
    for (;;) {
        {
            std::lock_guard lock(m_mailboxLock);
            // Clearing the flag under the lock before testing the count means a spectrum stored
            // after the last pop signals again.
            m_signalled = false;
            if (m_mailboxCount == 0) return;
            spectrum = m_mailbox[static_cast<std::size_t>(m_mailboxFirst)];
            m_mailboxFirst = (m_mailboxFirst + 1) % kMailboxSlots;
            --m_mailboxCount;
        }
        // OnSpectrum runs outside the lock so the sender is not held up while devices are written.
        OnSpectrum(spectrum.data(), spectrum.size());
    }
}

void MusicFeature::OnSpectrum(const std::int32_t* values, std::size_t count) {
    if (count == 0) return;
    // Connection types of the found slots, in slot order; n counts them.
    std::array<int, zv::hid::kCatalogueSize> found{};
    std::size_t n = 0;
    if (DeviceManager* d = devices()) {
        for (int i = 0; i < zv::hid::kCatalogueSize; ++i)
            if (d->Slots().IsFound(i)) found[n++] = m_slotTypes[static_cast<std::size_t>(i)];
    }
    ++m_spectra;
    // The returned bits say which outputs were filled for handOver.
    handOver(m_state.ReceiveSpectrum(values, count, std::span<const int>(found.data(), n)));
}

void MusicFeature::handOver(int handed) {
    if (handed & zv::audio::kHandToKeyboard) {
        if (CZentroviUSBDevice* k = currentDevice(1)) {
            k->PassMusicBands(m_state.keyboardOut.data(), static_cast<int>(m_state.keyboardOut.size()));
            ++m_keyboardHandOvers;
        }
    }
    if (handed & zv::audio::kHandToMouse) {
        // the mouse whose tab is selected; its bands have no visible effect
        if (CZentroviUSBDevice* m = currentDevice(0))
            m->PassMusicBands(m_state.mouseOut.data(), static_cast<int>(m_state.mouseOut.size()));
    }
}

// Only the device whose tab is the selected one; callers use 1 for the keyboard and 0 for the
// mouse.
CZentroviUSBDevice* MusicFeature::currentDevice(int kindIndex) const {
    DeviceManager* d = devices();
    QWidget* tab = m_wnd.SelectedDeviceTab();
    if (!d || !tab || d->TabItem(kindIndex) != tab) return nullptr;
    return d->Device(kindIndex);
}

void MusicFeature::OnHostColour(const std::int32_t* values, std::size_t count) {
    if (count == 0) return;
    m_state.ReceiveHostColour(values, count);
    DeviceManager* d = devices();
    // The host colour goes to device 1 whichever tab is selected.
    if (CZentroviUSBDevice* k = d ? d->Device(1) : nullptr)
        k->PassHostColour(m_state.hostColourValues.data(), static_cast<int>(m_state.hostColourValues.size()));
}

// An empty string means the values were taken; otherwise the check's problem text or "unknown data
// identifier" is returned.
QString MusicFeature::ReceiveFromBus(int id, const QList<int>& values) {
    const std::span<const int> v(values.constData(), static_cast<std::size_t>(values.size()));
    if (id == kAudioSpectrum) {
        if (const char* problem = zv::audio::CheckSpectrum(v)) return QString::fromLatin1(problem);
        zv::audio::Spectrum s{};
        // Copying s.size() values rests on CheckSpectrum having accepted v.
        std::copy_n(v.begin(), s.size(), s.begin());
        OnSpectrum(s.data(), s.size());
        return {};
    }
    if (id == 2) {
        if (const char* problem = zv::audio::CheckHostColour(v)) return QString::fromLatin1(problem);
        std::array<std::int32_t, zv::audio::kHostColourCount> c{};
        std::copy_n(v.begin(), c.size(), c.begin());
        OnHostColour(c.data(), c.size());
        return {};
    }
    return QStringLiteral("unknown data identifier");
}

QString MusicFeature::Status() const {
    const auto& engine = m_recorder->Manager().Engine();
    return QStringLiteral("spectra=%1 keyboard=%2 capture=%3 output=%4")
        .arg(m_spectra)
        .arg(m_keyboardHandOvers)
        .arg(engine.Capturing() ? QStringLiteral("on") : QStringLiteral("off"))
        .arg(QString::fromStdString(engine.CurrentOutput()));
}

// ---- Music styles -----------------------------------------------------------------------------

void MusicFeature::ResetAudioStyles() {
    m_store->ResetAudioStyles();
}

zv::audio::MusicWnd* MusicFeature::OpenWindow() const {
    return m_musicWnd.data();
}

int MusicFeature::OpenMusicWindow() {
    // Returns -1 when a window is already open, 0 when it could not be created, otherwise
    // ShowModal's result; the styles are saved and written only on 1.
    if (m_musicWnd) return -1;
    auto* w = new zv::audio::MusicWnd;
    // Set before Create, so a second call during creation also returns -1.
    m_musicWnd = w;
    if (!w->Create(&m_wnd, QStringLiteral("  "), 0, 0, kMusicWndWidth, kMusicWndHeight)) {
        delete w;
        return 0;
    }
    w->SetDpi(m_wnd.GetDPI());
    w->SetStyles(m_store->LoadAudioStyles());
    w->CenterWindow();
    const int result = w->ShowModal();
    if (result == 1) {
        m_store->SaveAudioStyles(w->Styles());
        if (!m_store->WriteAudioFile()) debugOut("AudioFile.json could not be written");
    }
    // Deleted later, not at once, and the pointer cleared so the next call opens a new window.
    w->deleteLater();
    m_musicWnd = nullptr;
    return result;
}

// ---- "Close_bkColor_btn" ----------------------------------------------------------------------

void MusicFeature::closeBackgroundColour() {
    DeviceManager* d = devices();
    QWidget* tab = m_wnd.SelectedDeviceTab();
    if (!d || !tab) return;
    CZentroviUSBDevice* device = nullptr;
    // The first kind whose tab item is the selected tab supplies the device.
    for (int i = 0; i < zv::hid::kKindCount && !device; ++i)
        if (d->TabItem(i) == tab) device = d->Device(i);
    if (!device) return;
    zv::controls::CLightControlUI* panel = LightHandlers::PanelOf(device);
    if (!panel) return;
    auto rec = panel->GetAudioLightInfo(true);
    if (!rec) return;
    // The background becomes black; the foreground colour is sent only when colour-type flags are
    // set, black otherwise; then the profile is saved and the light settings applied.
    rec->bkColorR = rec->bkColorG = rec->bkColorB = 0;
    panel->SetAudioLightInfo(*rec);
    if (rec->colorTypeFlags)
        device->SetAudioLightColour(rec->fgColorR, rec->fgColorG, rec->fgColorB);
    else
        device->SetAudioLightColour(0, 0, 0);
    device->SaveProfile();
    device->ApplyLightSettings();
}

} // namespace zv::app
