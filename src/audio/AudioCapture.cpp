/*
 * Runs audio capture on its own thread and turns each captured packet into a spectrum for a
 * receiver. CAudioRecorImpl::Control maps commands onto CAudioManager, which initialises and runs
 * a CaptureEngine. The engine's thread loops over backend sessions, and its Sink forwards the
 * start and packet events back to the manager. The engine's mutex and condition variable carry the
 * started, ended and stop flags between the caller and the thread. Run does nothing until
 * Initialise has succeeded.
 */
#include "audio/AudioCapture.h"

#include "common/DebugLog.h"

#include <chrono>

namespace zv::audio {

// ---- CaptureEngine ----------------------------------------------------------------------------

class CaptureEngine::Sink : public CaptureSink {
public:
    Sink(CaptureEngine& engine) : m_engine(engine) {}
    void CaptureStarted(int, int) override {
        // Counted and flagged before Run is woken, so that threadBody's exchange sees this session
        // as one that ran.
        m_engine.m_sessions.fetch_add(1);
        m_engine.m_capturing.store(true);
        // Clears the analysis state of any earlier stream before the first packet of this one
        // arrives.
        if (m_engine.m_manager) m_engine.m_manager->NewStream();
        std::lock_guard lock(m_engine.m_mutex);
        // Wakes Run, which waits for either m_started or m_ended.
        m_engine.m_started = true;
        m_engine.m_cv.notify_all();
    }
    void CapturePacket(const std::int16_t* values, std::size_t count) override {
        if (m_engine.m_manager) m_engine.m_manager->Analyse(values, count);
    }

private:
    CaptureEngine& m_engine;
};

CaptureEngine::CaptureEngine(std::function<std::unique_ptr<CaptureBackend>()> makeBackend)
    : m_makeBackend(std::move(makeBackend)) {}

CaptureEngine::~CaptureEngine() {
    Halt();
    Release();
}

bool CaptureEngine::Initialise(CAudioManager* manager) {
    if (m_ready) return true;
    m_manager = manager;
    // Without a factory, or when the factory yields no backend, initialisation fails and the
    // engine stays not ready.
    m_backend = m_makeBackend ? m_makeBackend() : nullptr;
    if (!m_backend) {
        Release();
        return false;
    }
    m_ready = true;
    return true;
}

bool CaptureEngine::Run() {
    if (!m_ready) return false;
    // An existing thread counts as running, so a second Run never starts another one.
    if (m_thread.joinable()) return true;
    {
        std::lock_guard lock(m_mutex);
        // Clears the flags of a previous run so that its ended or stop state neither ends this
        // wait at once nor stops the new thread.
        m_started = m_ended = m_stop = false;
    }
    m_thread = std::thread([this] { threadBody(); });
    std::unique_lock lock(m_mutex);
    m_cv.wait_for(lock, std::chrono::milliseconds(kStartWaitMs), [this] { return m_started || m_ended; });
    // When the wait times out with neither flag set, the thread is still setting up and is left
    // running. Only a thread that ended before ever starting is joined and reported as a failure.
    if (m_started || !m_ended) return true; // running, or still setting up: it reports when it runs
    lock.unlock();
    Halt();
    return false;
}

void CaptureEngine::threadBody() {
    Sink sink(*this);
    bool ranOnce = false;
    for (;;) {
        const SessionEnd end = m_backend->RunSession(sink);
        // Reads whether this session reached CaptureStarted and clears the flag for the next
        // session in the same step.
        const bool ran = m_capturing.exchange(false);
        ranOnce |= ran;
        std::unique_lock lock(m_mutex);
        // Checked under the lock so that a stop request from Halt is never missed between
        // sessions.
        if (m_stop || end == SessionEnd::Stopped) break;
        // A first session that never ran ends the thread: no sound server to capture from.
        if (!ranOnce) break;
        // A change of endpoint restarts capture at once, with no pause.
        if (end == SessionEnd::EndpointChanged) {
            zv::log::write(zv::log::Channel::Audio, "audio capture follows the new default output");
            continue;
        }
        // The server went away or the stream failed: try again after a pause until it is back.
        m_cv.wait_for(lock, std::chrono::milliseconds(retryDelayMs), [this] { return m_stop; });
        if (m_stop) break;
    }
    std::lock_guard lock(m_mutex);
    m_ended = true;
    m_cv.notify_all();
}

void CaptureEngine::Halt() {
    if (m_thread.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
            m_cv.notify_all();
        }
        // Interrupt ends a running session. Because m_stop is already set, the loop then exits
        // instead of retrying, and the join below can finish.
        if (m_backend) m_backend->Interrupt();
        m_thread.join();
    }
    m_capturing.store(false);
    m_ready = false;
}

void CaptureEngine::Release() {
    // Halts first so that the thread never runs against a backend that is being destroyed.
    if (m_thread.joinable()) Halt();
    m_backend.reset();
    m_ready = false;
}

std::string CaptureEngine::CurrentOutput() const {
    return m_backend ? m_backend->CurrentOutput() : std::string();
}

// ---- CAudioManager ----------------------------------------------------------------------------

CAudioManager::CAudioManager(std::function<std::unique_ptr<CaptureBackend>()> makeBackend)
    : m_engine(std::move(makeBackend)) {}

CAudioManager::~CAudioManager() {
    Stop();
}

int CAudioManager::Start() {
    // A capture that is already running counts as a success.
    if (m_engine.ThreadRecorded()) return 1;
    if (!m_engine.Initialise(this)) return 0;
    if (m_engine.Run()) return 1;
    // A failed Run releases the backend, so the next Start builds a fresh one.
    m_engine.Release();
    return 0;
}

void CAudioManager::Stop() {
    if (m_engine.ThreadRecorded()) {
        m_engine.Halt();
        m_engine.Release();
    }
}

void CAudioManager::NewStream() {
    m_analyser.Reset();
    m_silent = false;
}

void CAudioManager::Analyse(const std::int16_t* values, std::size_t count) {
    // A sound server streams silence where nothing plays: after one silent spectrum (its drop
    // counts as flux) the spectra stop, as they do where silence delivers no packets.
    bool silent = true;
    // Stops scanning at the first nonzero value; an empty packet counts as silent.
    for (std::size_t i = 0; i < count && silent; ++i) silent = values[i] == 0;
    // The second and later silent packets in a row are only remembered by the analyser, with no
    // spectrum sent. For example, with three silent packets only the first yields a spectrum.
    if (silent && m_silent) {
        m_analyser.Remember(values, count);
        return;
    }
    m_silent = silent;
    m_analyser.AnalysePacket(values, count, m_spectrum);
    if (SpectrumReceiver* r = m_receiver.load())
        r->ReceiveAudio(kAudioSpectrum, m_spectrum.data(), m_spectrum.size());
    m_spectrum.fill(0);
}

// ---- CAudioRecorImpl --------------------------------------------------------------------------

CAudioRecorImpl::CAudioRecorImpl(std::function<std::unique_ptr<CaptureBackend>()> makeBackend)
    : m_manager(std::move(makeBackend)) {}

CAudioRecorImpl& CAudioRecorImpl::Instance() {
    // A function-local static, built on the first call with the PulseAudio backend for the default
    // server.
    static CAudioRecorImpl instance([] { return MakePulseCaptureBackend(); });
    return instance;
}

int CAudioRecorImpl::Control(int magic, int command, std::uintptr_t value) {
    if (magic != kMagic) return 0;
    switch (command) {
    // Passing 0 sets a null receiver, so the notices and spectra that follow go nowhere.
    case 0: m_manager.SetReceiver(reinterpret_cast<SpectrumReceiver*>(value)); return 0;
    case 1:
        // The receiver hears of the start before Start runs, so this notice comes ahead of any
        // spectrum.
        if (SpectrumReceiver* r = m_manager.Receiver()) r->ReceiveAudio(kAudioStarting, nullptr, 0);
        return m_manager.Start();
    case 2:
        if (SpectrumReceiver* r = m_manager.Receiver()) r->ReceiveAudio(kAudioStopping, nullptr, 0);
        m_manager.Stop();
        return 0;
    default: return 0;
    }
}

} // namespace zv::audio
