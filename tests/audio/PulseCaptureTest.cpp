// The PulseAudio backend against a user-mode server with null sinks: the spectrum of a tone, a
// server that goes away and comes back, and a new default sink. Skips when no server can start.
#include "audio/AudioCapture.h"
#include "audio/PulseServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <random>

namespace {

using namespace std::chrono_literals;
using zv::audio::CAudioRecorImpl;

// Collects spectra from the capture side and counts those that carry the test tone; the mutex and
// condition variable let the test thread block until enough have arrived.
struct Receiver : zv::audio::SpectrumReceiver {
    std::mutex m;
    std::condition_variable cv;
    long spectra = 0;
    long toneSpectra = 0; // spectra whose strongest bin of 1..400 is bin 20
    void ReceiveAudio(int id, const std::int32_t* v, std::size_t count) override {
        // Only source 1 with 500 bins is counted, and anything else returns before taking the
        // lock.
        if (id != 1 || count != 500) return;
        // The index is the offset from v, so a tone in bin 20 gives 20; max_element takes the
        // first of equal values, so an all-zero spectrum gives 1.
        const auto peak = std::max_element(v + 1, v + 400) - v;
        std::lock_guard l(m);
        ++spectra;
        // The floor of 1000 keeps a near-silent spectrum whose largest small value happens to sit
        // in bin 20 from counting as the tone.
        if (peak == 20 && v[20] > 1000) ++toneSpectra;
        cv.notify_all();
    }
    // Waits for n more spectra of the tone.
    bool waitTone(long more) {
        std::unique_lock l(m);
        // The target is relative to the count at the call, so tone spectra from before a server
        // restart cannot satisfy a later wait.
        const long want = toneSpectra + more;
        // Gives false after 20 seconds; the predicate is rechecked on every wakeup, so spurious
        // wakeups do not end the wait early.
        return cv.wait_for(l, 20s, [&] { return toneSpectra >= want; });
    }
};

class PulseCapture : public ::testing::Test {
protected:
    void SetUp() override {
        // A random suffix gives each test its own folder and socket, so tests run side by side do
        // not share a server.
        dir = std::filesystem::temp_directory_path() / ("zv-pulse-" + std::to_string(std::random_device{}()));
        server = std::make_unique<zvtest::PulseServer>(dir);
        if (!server->ok()) GTEST_SKIP() << "a user-mode PulseAudio could not start on this machine";
        // A short retry delay lets the engine reconnect within the test's 20-second waits once the
        // server is back.
        zv::audio::CaptureEngine::retryDelayMs = 200;
        // The factory copies the address into the lambda, so the recorder can build a fresh
        // backend each time it reconnects.
        recorder = std::make_unique<CAudioRecorImpl>(
            [a = server->address()] { return zv::audio::MakePulseCaptureBackend(a); });
        // Control code 0 hands over the receiver's address as an integer, before capture is
        // started with code 1.
        recorder->Control(CAudioRecorImpl::kMagic, 0, reinterpret_cast<std::uintptr_t>(&receiver));
    }
    void TearDown() override {
        // The recorder is released first so capture ends while the server and the receiver still
        // exist.
        recorder.reset();
        server.reset();
        std::filesystem::remove_all(dir);
    }
    zv::audio::CaptureEngine& engine() { return recorder->Manager().Engine(); }
    // Polls the condition every 20 ms and gives up with false after 20 seconds.
    bool waitFor(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }

    std::filesystem::path dir;
    std::unique_ptr<zvtest::PulseServer> server;
    Receiver receiver;
    std::unique_ptr<CAudioRecorImpl> recorder;
};

TEST_F(PulseCapture, ToneSpectraAndAServerThatGoesAwayAndComesBack) {
    ASSERT_EQ(recorder->Control(CAudioRecorImpl::kMagic, 1, 0), 1);
    ASSERT_TRUE(waitFor([&] { return engine().CurrentOutput() == "zv_a"; }));
    {
        // 1875 Hz stereo at 48 kHz: the interleaved values put it in bin 20
        zvtest::Player tone(server->address(), "zv_a", zvtest::Player::Tone);
        ASSERT_TRUE(receiver.waitTone(20)) << "no spectra of the tone";
        EXPECT_FALSE(tone.failed());
    }
    // The player left scope above, so the tone has stopped; the session count taken here lets the
    // later wait tell a new session from the old one.
    const int sessions = engine().StartedSessions();
    server->stop();
    ASSERT_TRUE(waitFor([&] { return !engine().Capturing(); }));
    std::this_thread::sleep_for(500ms); // a retry or two finds nobody
    // start() listens on the same socket path again, so the address held by the factory still
    // reaches the new server.
    ASSERT_TRUE(server->start());
    ASSERT_TRUE(waitFor([&] { return engine().StartedSessions() > sessions && engine().Capturing(); }));
    zvtest::Player tone(server->address(), "zv_a", zvtest::Player::Tone);
    EXPECT_TRUE(receiver.waitTone(20)) << "capture did not resume";
}

TEST_F(PulseCapture, FollowsANewDefaultSink) {
    ASSERT_EQ(recorder->Control(CAudioRecorImpl::kMagic, 1, 0), 1);
    ASSERT_TRUE(waitFor([&] { return engine().CurrentOutput() == "zv_a"; }));
    ASSERT_EQ(server->pactl({"load-module", "module-null-sink", "sink_name=zv_b", "rate=48000"}), 0);
    ASSERT_EQ(server->pactl({"set-default-sink", "zv_b"}), 0);
    ASSERT_TRUE(waitFor([&] { return engine().CurrentOutput() == "zv_b"; }));
    zvtest::Player tone(server->address(), "zv_b", zvtest::Player::Tone);
    EXPECT_TRUE(receiver.waitTone(20));
    // a stop ends capture at once
    recorder->Control(CAudioRecorImpl::kMagic, 2, 0);
    // Checked right after stop code 2 with no wait, so the stop must end the capture thread before
    // it returns.
    EXPECT_FALSE(engine().ThreadRecorded());
}

TEST(PulseCaptureNoServer, StartReportsFailure) {
    CAudioRecorImpl recorder(
        [] { return zv::audio::MakePulseCaptureBackend("unix:/nonexistent/zentrovi-test"); });
    // Start code 1 gives 0 when the backend cannot reach the socket, and no capture thread is left
    // recorded.
    EXPECT_EQ(recorder.Control(CAudioRecorImpl::kMagic, 1, 0), 0);
    EXPECT_FALSE(recorder.Manager().Engine().ThreadRecorded());
}

} // namespace
