#pragma once
// Capture of what the computer plays: the control entry (CAudioRecorImpl), the manager that
// analyses each captured packet and hands the spectra to a receiver (CAudioManager), and the
// capture machinery with its thread (CaptureEngine) over a sound-server backend.

#include "audio/SpectrumAnalyser.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace zv::audio {

// What a capture session reports, on the capture thread.
class CaptureSink {
public:
    virtual ~CaptureSink() = default;
    // The stream runs; the format is 16-bit signed values, `channels` interleaved at `rate`.
    virtual void CaptureStarted(int rate, int channels) = 0;
    // One captured packet of `count` 16-bit values; valid only during the call.
    virtual void CapturePacket(const std::int16_t* values, std::size_t count) = 0;
};

// How a capture session ended.
enum class SessionEnd {
    Stopped,         // Interrupt() was called
    NotStarted,      // no sound server, or the stream could not be set up
    Failed,          // the server went away or the stream failed
    EndpointChanged, // the default output changed: capture again from the new one
};

// A sound-server client that records what the default output plays.
class CaptureBackend {
public:
    virtual ~CaptureBackend() = default;
    // Records the default output's monitor until Interrupt(), a failure or a change of the default
    // output. Calls sink.CaptureStarted once the stream runs, then CapturePacket per packet.
    virtual SessionEnd RunSession(CaptureSink& sink) = 0;
    // Ends a running RunSession soon (any thread); a later RunSession runs again.
    virtual void Interrupt() = 0;
    // The output being captured (for tests and debug output); empty when none.
    virtual std::string CurrentOutput() const = 0;
};

// The PulseAudio client backend (also served by PipeWire). `server` empty: the default server.
std::unique_ptr<CaptureBackend> MakePulseCaptureBackend(const std::string& server = {});

// Receives the spectra, on the capture thread (the receiver hands them to its own thread).
class SpectrumReceiver {
public:
    virtual ~SpectrumReceiver() = default;
    // 1: a spectrum (500 values); 4: capture is being started; 3: capture is being stopped.
    virtual void ReceiveAudio(int id, const std::int32_t* values, std::size_t count) = 0;
};

inline constexpr int kAudioSpectrum = 1;
inline constexpr int kAudioStopping = 3;
inline constexpr int kAudioStarting = 4;

class CAudioManager;

class CaptureEngine {
public:
    explicit CaptureEngine(std::function<std::unique_ptr<CaptureBackend>()> makeBackend);
    ~CaptureEngine();
    CaptureEngine(const CaptureEngine&) = delete;
    CaptureEngine& operator=(const CaptureEngine&) = delete;

    bool Initialise(CAudioManager* manager);
    // Starts the capture thread and waits until its first session runs or ends (at most
    // kStartWaitMs, so a server that does not answer cannot freeze the caller).
    bool Run();
    // Stops the thread: interrupts the session and joins.
    void Halt();
    void Release();

    bool Ready() const { return m_ready; }
    bool ThreadRecorded() const { return m_thread.joinable(); }
    bool Capturing() const { return m_capturing.load(); }
    std::string CurrentOutput() const;
    // Sessions that ran (a restart after a failure or an endpoint change counts again).
    int StartedSessions() const { return m_sessions.load(); }

    static constexpr int kStartWaitMs = 3000;
    // Pause before capture is tried again after the server went away or the stream failed.
    static inline int retryDelayMs = 1000;

private:
    class Sink;
    void threadBody();

    std::function<std::unique_ptr<CaptureBackend>()> m_makeBackend;
    std::unique_ptr<CaptureBackend> m_backend;
    CAudioManager* m_manager = nullptr;
    bool m_ready = false;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_started = false; // the started event
    bool m_ended = false;   // the thread returned
    bool m_stop = false;    // the stop event
    std::atomic<bool> m_capturing{false};
    std::atomic<int> m_sessions{0};
};

class CAudioManager {
public:
    explicit CAudioManager(std::function<std::unique_ptr<CaptureBackend>()> makeBackend);
    ~CAudioManager();

    // Nonzero when capture runs (or is starting); a second call returns at once.
    int Start();
    void Stop();
    // One captured packet: analyse it and hand the spectrum to the receiver (capture thread).
    void Analyse(const std::int16_t* values, std::size_t count);
    // The stream's format changed: the values kept for short packets belong to the old stream.
    void NewStream();

    void SetReceiver(SpectrumReceiver* receiver) { m_receiver.store(receiver); }
    SpectrumReceiver* Receiver() const { return m_receiver.load(); }
    CaptureEngine& Engine() { return m_engine; }

private:
    CaptureEngine m_engine;
    SpectrumAnalyser m_analyser;
    Spectrum m_spectrum{};
    std::atomic<SpectrumReceiver*> m_receiver{nullptr};
    bool m_silent = false; // the last packet was all zeros (capture thread)
};

// The program's one control entry of audio capture.
class CAudioRecorImpl {
public:
    static constexpr int kMagic = 9963;
    static CAudioRecorImpl& Instance();
    // Tests and other hosts may build their own with their own backend.
    explicit CAudioRecorImpl(std::function<std::unique_ptr<CaptureBackend>()> makeBackend);

    // Acts only for magic 9963. Command 0: `value` is the SpectrumReceiver* that gets everything
    // later; 1: start; 2: stop. Returns the start's result for command 1, else 0.
    int Control(int magic, int command, std::uintptr_t value);
    CAudioManager& Manager() { return m_manager; }

private:
    CAudioManager m_manager;
};

} // namespace zv::audio
