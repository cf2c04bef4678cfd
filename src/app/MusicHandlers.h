#pragma once
// The main window's side of music lighting: starting the audio capture, the spectra and the host
// colour turned into band values for the keyboard, the music styles ("AudioFile.json") and their
// window, and "Close_bkColor_btn". A child of the main window (object name "MusicFeature").

#include "audio/AudioCapture.h"
#include "audio/AudioStyles.h"
#include "audio/MusicBands.h"

#include <QDir>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

class QSocketNotifier;

namespace zv::devices {
class CZentroviUSBDevice;
}
namespace zv::audio {
class MusicWnd;
}

namespace zv::app {

class CMainWnd;
class DeviceManager;

// Tour: the music window in English and Chinese at 100 % and 150 % (music[_zh][_150].png).
bool saveMusicTour(CMainWnd& main, const QDir& dir);

class MusicFeature : public QObject, public zv::audio::SpectrumReceiver {
    Q_OBJECT
public:
    // `recorder` null: the program's one capture entry (CAudioRecorImpl::Instance()).
    explicit MusicFeature(CMainWnd& wnd, zv::audio::CAudioRecorImpl* recorder = nullptr);
    ~MusicFeature() override;

    // What another program sends: 1 a spectrum (500 values, 0..8192), 2 a host colour (six
    // values, the first three red, green, blue 0..255). An empty text when taken, else why not.
    QString ReceiveFromBus(int id, const QList<int>& values);

    // Spectra and host colours as the window receives them (UI thread); payloads longer than the
    // buffer are cut, shorter ones fill its start.
    void OnSpectrum(const std::int32_t* values, std::size_t count);
    void OnHostColour(const std::int32_t* values, std::size_t count);

    // The music styles the main window keeps.
    zv::audio::AudioStyleStore& StyleStore() { return *m_store; }
    void ResetAudioStyles();
    // "music_setting_btn": the modal music window; returns its result (-1 when one is open).
    int OpenMusicWindow();
    zv::audio::MusicWnd* OpenWindow() const;

    const zv::audio::MusicState& State() const { return m_state; }
    // "spectra=N keyboard=M capture=on|off output=NAME": for the automation interface.
    QString Status() const;
    // Starts the capture (as timer 1011 does); a second call does nothing.
    void StartCapture();
    void StopCapture();

    // SpectrumReceiver (capture thread).
    void ReceiveAudio(int id, const std::int32_t* values, std::size_t count) override;

private:
    void drain();
    void handOver(int handed);
    zv::devices::CZentroviUSBDevice* currentDevice(int kindIndex) const;
    DeviceManager* devices() const;
    void closeBackgroundColour();

    CMainWnd& m_wnd;
    zv::audio::CAudioRecorImpl* m_recorder;
    zv::audio::MusicState m_state;
    std::unique_ptr<zv::audio::AudioStyleStore> m_store;
    QPointer<zv::audio::MusicWnd> m_musicWnd;
    bool m_captureStarted = false;
    std::uint64_t m_spectra = 0;
    std::uint64_t m_keyboardHandOvers = 0;

    // Spectra from the capture thread wait here for the UI thread; when the UI thread falls
    // behind, the oldest waiting spectrum gives way.
    static constexpr int kMailboxSlots = 8;
    std::mutex m_mailboxLock;
    std::array<zv::audio::Spectrum, kMailboxSlots> m_mailbox{};
    int m_mailboxFirst = 0, m_mailboxCount = 0;
    bool m_signalled = false;
    int m_eventFd = -1;
    QSocketNotifier* m_notifier = nullptr;
    std::array<int, 11> m_slotTypes{};
};

} // namespace zv::app
