// The capture's life cycle over a scripted backend: no server, starts, restarts after a failure or
// a change of the default output, and a stop that ends a waiting session.
#include "audio/AudioCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <numbers>
#include <vector>

namespace {

using namespace std::chrono_literals;
using zv::audio::CaptureBackend;
using zv::audio::CaptureSink;
using zv::audio::CAudioRecorImpl;
using zv::audio::SessionEnd;

// What the sessions do, shared between the test and the backend the engine owns.
struct Script {
    std::mutex m;
    std::condition_variable cv;
    // One entry per session: NotStarted ends it before it runs; anything else runs it (one packet
    // of a tone at bin 20), waits for `release` or Interrupt, and returns that entry.
    std::deque<SessionEnd> sessions;
    int released = 0;
    int ran = 0;
    bool interrupted = false;

    bool waitRan(int n) {
        std::unique_lock l(m);
        return cv.wait_for(l, 10s, [&] { return ran >= n; });
    }
    void release() {
        std::lock_guard l(m);
        ++released;
        cv.notify_all();
    }
};

class ScriptedBackend : public CaptureBackend {
public:
    explicit ScriptedBackend(Script& s) : m_s(s) {}
    SessionEnd RunSession(CaptureSink& sink) override {
        std::unique_lock l(m_s.m);
        if (m_s.interrupted) return SessionEnd::Stopped;
        const SessionEnd end = m_s.sessions.empty() ? SessionEnd::Stopped : m_s.sessions.front();
        if (!m_s.sessions.empty()) m_s.sessions.pop_front();
        if (end == SessionEnd::NotStarted) return end;
        const int releasedBefore = m_s.released;
        l.unlock();
        sink.CaptureStarted(48000, 2);
        std::vector<std::int16_t> tone(1024);
        for (int n = 0; n < 1024; ++n)
            tone[static_cast<std::size_t>(n)] =
                static_cast<std::int16_t>(std::lround(300 * std::sin(2 * std::numbers::pi * 20 * n / 1024)));
        sink.CapturePacket(tone.data(), tone.size());
        l.lock();
        ++m_s.ran;
        m_s.cv.notify_all();
        m_s.cv.wait(l, [&] { return m_s.interrupted || m_s.released > releasedBefore; });
        return m_s.interrupted ? SessionEnd::Stopped : end;
    }
    void Interrupt() override {
        std::lock_guard l(m_s.m);
        m_s.interrupted = true;
        m_s.cv.notify_all();
    }
    std::string CurrentOutput() const override { return "scripted"; }

private:
    Script& m_s;
};

struct Receiver : zv::audio::SpectrumReceiver {
    std::mutex m;
    std::vector<int> ids;
    std::vector<std::int32_t> lastSpectrum;
    void ReceiveAudio(int id, const std::int32_t* values, std::size_t count) override {
        std::lock_guard l(m);
        ids.push_back(id);
        if (id == 1) lastSpectrum.assign(values, values + count);
    }
};

class Capture : public ::testing::Test {
protected:
    void SetUp() override { zv::audio::CaptureEngine::retryDelayMs = 50; }
    Script script;
    Receiver receiver;
    CAudioRecorImpl recorder{[this] { return std::make_unique<ScriptedBackend>(script); }};
    int control(int command, std::uintptr_t value = 0) {
        return recorder.Control(CAudioRecorImpl::kMagic, command, value);
    }
};

TEST_F(Capture, NoSoundServerReportsFailureAndNothingRuns) {
    script.sessions = {SessionEnd::NotStarted};
    control(0, reinterpret_cast<std::uintptr_t>(&receiver));
    EXPECT_EQ(control(1), 0);
    EXPECT_FALSE(recorder.Manager().Engine().ThreadRecorded());
    EXPECT_EQ(receiver.ids, std::vector<int>{4}); // only "starting"
    // another magic does nothing
    script.sessions = {SessionEnd::Failed};
    EXPECT_EQ(recorder.Control(9962, 1, 0), 0);
    EXPECT_EQ(script.ran, 0);
}

TEST_F(Capture, SpectraReachTheReceiverAndASecondStartReturnsAtOnce) {
    script.sessions = {SessionEnd::Failed};
    control(0, reinterpret_cast<std::uintptr_t>(&receiver));
    ASSERT_EQ(control(1), 1);
    ASSERT_TRUE(script.waitRan(1));
    EXPECT_EQ(control(1), 1);
    EXPECT_EQ(recorder.Manager().Engine().StartedSessions(), 1);
    {
        std::lock_guard l(receiver.m);
        ASSERT_EQ(receiver.lastSpectrum.size(), 500u);
        EXPECT_EQ(receiver.lastSpectrum[0], 0);
        EXPECT_NEAR(receiver.lastSpectrum[20], 4800, 1); // 16 x the amplitude
    }
    control(2);
    EXPECT_FALSE(recorder.Manager().Engine().ThreadRecorded());
    std::lock_guard l(receiver.m);
    EXPECT_EQ(receiver.ids.back(), 3);
}

TEST_F(Capture, ResumesAfterAFailureAndFollowsANewDefaultOutput) {
    script.sessions = {SessionEnd::Failed, SessionEnd::NotStarted, SessionEnd::EndpointChanged,
                       SessionEnd::Failed};
    control(0, reinterpret_cast<std::uintptr_t>(&receiver));
    ASSERT_EQ(control(1), 1);
    ASSERT_TRUE(script.waitRan(1));
    script.release(); // the server went away: it is tried again (not there once), then comes back
    ASSERT_TRUE(script.waitRan(2));
    script.release(); // the default output changed: capture again at once
    ASSERT_TRUE(script.waitRan(3));
    EXPECT_EQ(recorder.Manager().Engine().StartedSessions(), 3);
    // a stop ends a session that waits for packets
    const auto t0 = std::chrono::steady_clock::now();
    control(2);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 5s);
    EXPECT_FALSE(recorder.Manager().Engine().ThreadRecorded());
}

} // namespace

namespace {

TEST(AudioManager, SilenceGivesOneSpectrumThenNone) {
    zv::audio::CAudioManager manager(nullptr);
    Receiver receiver;
    manager.SetReceiver(&receiver);
    const std::vector<std::int16_t> silence(960, 0);
    std::vector<std::int16_t> tone(960);
    for (std::size_t n = 0; n < tone.size(); ++n)
        tone[n] = static_cast<std::int16_t>(
            std::lround(300 * std::sin(2 * std::numbers::pi * 20 * double(n) / 1024)));
    auto spectra = [&] {
        std::lock_guard l(receiver.m);
        return receiver.ids.size();
    };
    manager.Analyse(tone.data(), tone.size());
    for (int i = 0; i < 5; ++i) manager.Analyse(silence.data(), silence.size());
    EXPECT_EQ(spectra(), 2u); // the tone, then the drop to silence
    {
        std::lock_guard l(receiver.m);
        EXPECT_GT(receiver.lastSpectrum[20], 0) << "the first silent packet still holds the tone's tail";
    }
    manager.Analyse(tone.data(), tone.size());
    EXPECT_EQ(spectra(), 3u);
    {
        // the silent packets were kept: the window ends with 64 silent values, then the tone
        std::lock_guard l(receiver.m);
        EXPECT_GT(receiver.lastSpectrum[20], 0);
    }
}

} // namespace
