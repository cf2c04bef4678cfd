// The PulseAudio client backend: records the monitor of the default sink ("@DEFAULT_MONITOR@")
// as 16-bit values, watches the server for a change of the default sink, and ends its session
// when the server or the stream fails. One pa_mainloop per session, run on the capture thread.
#include "audio/AudioCapture.h"

#include "common/DebugLog.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>
#include <pulse/subscribe.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

namespace zv::audio {

namespace {

// Nothing is written while the Audio channel is off.
void debug(const std::string& text) {
    if (zv::log::enabled(zv::log::Channel::Audio)) zv::log::write(zv::log::Channel::Audio, text);
}

// One object serves sessions one after another. RunSession runs on the capture thread and drives
// every callback below through its own mainloop on that thread. Interrupt and CurrentOutput may be
// called from other threads and touch only the fields guarded by m_mutex.
class PulseCaptureBackend : public CaptureBackend {
public:
    explicit PulseCaptureBackend(std::string server) : m_server(std::move(server)) {}

    SessionEnd RunSession(CaptureSink& sink) override;
    // The wakeup makes a loop blocked in pa_mainloop_iterate return, so RunSession sees the flag.
    // With no session running the flag stays set, and the next RunSession returns Stopped at once.
    void Interrupt() override {
        std::lock_guard lock(m_mutex);
        m_interrupt = true;
        if (m_loop) pa_mainloop_wakeup(m_loop);
    }
    // Holds the sink name only while a stream is ready; it is empty before and after a session.
    std::string CurrentOutput() const override {
        std::lock_guard lock(m_mutex);
        return m_output;
    }

private:
    struct Session;
    static void contextState(pa_context* c, void* self);
    static void serverInfo(pa_context* c, const pa_server_info* info, void* self);
    static void sinkInfo(pa_context* c, const pa_sink_info* info, int eol, void* self);
    static void subscribed(pa_context* c, pa_subscription_event_type_t t, std::uint32_t idx, void* self);
    static void streamState(pa_stream* s, void* self);
    static void streamRead(pa_stream* s, std::size_t bytes, void* self);
    void startStream(const pa_sample_spec& mix);
    // The first reason wins. For example, a stream failure that follows an interrupt still ends
    // the session as Stopped.
    void finish(SessionEnd end) {
        if (!m_end) m_end = end;
    }

    std::string m_server;
    mutable std::mutex m_mutex;
    pa_mainloop* m_loop = nullptr;
    bool m_interrupt = false;
    std::string m_output;

    // Session state (capture thread only).
    CaptureSink* m_sink = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    std::optional<SessionEnd> m_end;
    std::string m_sinkName; // the default sink being captured
    bool m_streaming = false;
    std::vector<std::int16_t> m_carry; // an odd byte never splits a value; reserved once
};

// Once connected, it subscribes to server events and asks for server info, which starts the chain
// serverInfo, sinkInfo, startStream. A failure before the stream became ready ends the session as
// NotStarted; a failure after it ends as Failed.
void PulseCaptureBackend::contextState(pa_context* c, void* p) {
    auto* self = static_cast<PulseCaptureBackend*>(p);
    switch (pa_context_get_state(c)) {
    case PA_CONTEXT_READY:
        pa_context_set_subscribe_callback(c, &subscribed, self);
        pa_operation_unref(pa_context_subscribe(c, PA_SUBSCRIPTION_MASK_SERVER, nullptr, nullptr));
        pa_operation_unref(pa_context_get_server_info(c, &serverInfo, self));
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        debug(std::string("audio capture: sound server: ") + pa_strerror(pa_context_errno(c)));
        self->finish(self->m_streaming ? SessionEnd::Failed : SessionEnd::NotStarted);
        break;
    default: break;
    }
}

// Serves both the first query and each re-query after a server event. With no stream yet, it picks
// the default sink to record. Once a stream exists, a different default sink ends the session so
// the caller can start over on the new sink.
void PulseCaptureBackend::serverInfo(pa_context* c, const pa_server_info* info, void* p) {
    auto* self = static_cast<PulseCaptureBackend*>(p);
    const std::string sink = info && info->default_sink_name ? info->default_sink_name : "";
    if (!self->m_stream) {
        if (sink.empty()) {
            debug("audio capture: the sound server has no default output");
            self->finish(SessionEnd::NotStarted);
            return;
        }
        self->m_sinkName = sink;
        // the default sink's own format decides rate and channels, as the mix format does
        pa_operation_unref(pa_context_get_sink_info_by_name(c, sink.c_str(), &sinkInfo, self));
    } else if (sink != self->m_sinkName) {
        debug("audio capture: the default output changed to " + sink);
        self->finish(SessionEnd::EndpointChanged);
    }
}

// An eol below 0 reports a failed lookup. The closing call of the list (eol > 0) brings no info
// and is ignored. The m_stream check matters when a server event arrives before the first lookup
// answered: that second lookup must not start another stream.
void PulseCaptureBackend::sinkInfo(pa_context*, const pa_sink_info* info, int eol, void* p) {
    auto* self = static_cast<PulseCaptureBackend*>(p);
    if (eol < 0) {
        self->finish(SessionEnd::NotStarted);
        return;
    }
    if (!info || self->m_stream) return;
    self->startStream(info->sample_spec);
}

// Only server-facility events lead to a re-query, which is the only mask subscribed to.
void PulseCaptureBackend::subscribed(pa_context* c, pa_subscription_event_type_t t, std::uint32_t, void* p) {
    auto* self = static_cast<PulseCaptureBackend*>(p);
    if ((t & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) == PA_SUBSCRIPTION_EVENT_SERVER)
        pa_operation_unref(pa_context_get_server_info(c, &serverInfo, self));
}

// Always records signed 16-bit little-endian values. Rate and channels follow the sink, falling
// back to 48000 Hz and 2 channels when the sink reports 0.
void PulseCaptureBackend::startStream(const pa_sample_spec& mix) {
    pa_sample_spec format{};
    format.format = PA_SAMPLE_S16LE;
    format.rate = mix.rate ? mix.rate : 48000;
    format.channels = mix.channels ? mix.channels : 2;
    if (!pa_sample_spec_valid(&format)) {
        finish(SessionEnd::NotStarted);
        return;
    }
    m_stream = pa_stream_new(m_context, "Music lighting", &format, nullptr);
    if (!m_stream) {
        finish(SessionEnd::NotStarted);
        return;
    }
    pa_stream_set_state_callback(m_stream, &streamState, this);
    pa_stream_set_read_callback(m_stream, &streamRead, this);
    // packets of about 10 ms, as a shared-mode device period gives
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    // At 48000 Hz stereo, 10000 µs is 480 frames of 4 bytes, so fragsize is 1920 bytes or 960
    // values per read. The -1 fields leave the choice to the server, and PA_STREAM_ADJUST_LATENCY
    // asks it to fit its latency to this fragment size.
    attr.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(10000, &format));
    attr.tlength = attr.prebuf = attr.minreq = static_cast<std::uint32_t>(-1);
    if (pa_stream_connect_record(m_stream, "@DEFAULT_MONITOR@", &attr, PA_STREAM_ADJUST_LATENCY) < 0)
        finish(SessionEnd::NotStarted);
}

// READY marks the session as streaming, publishes the sink name for CurrentOutput, and passes the
// stream's actual rate and channel count to the sink, or 0 and 0 when no spec is available.
void PulseCaptureBackend::streamState(pa_stream* s, void* p) {
    auto* self = static_cast<PulseCaptureBackend*>(p);
    switch (pa_stream_get_state(s)) {
    case PA_STREAM_READY: {
        self->m_streaming = true;
        {
            std::lock_guard lock(self->m_mutex);
            self->m_output = self->m_sinkName;
        }
        const pa_sample_spec* ss = pa_stream_get_sample_spec(s);
        debug("audio capture: recording the monitor of " + self->m_sinkName);
        self->m_sink->CaptureStarted(ss ? static_cast<int>(ss->rate) : 0, ss ? ss->channels : 0);
        break;
    }
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        self->finish(self->m_streaming ? SessionEnd::Failed : SessionEnd::NotStarted);
        break;
    default: break;
    }
}

// Drains every readable fragment in one call. Each successful peek, whether of a hole or of data,
// is followed by pa_stream_drop; otherwise the same fragment would be returned again.
void PulseCaptureBackend::streamRead(pa_stream* s, std::size_t, void* p) {
    auto* self = static_cast<PulseCaptureBackend*>(p);
    const void* data = nullptr;
    std::size_t bytes = 0;
    while (pa_stream_readable_size(s) > 0) {
        if (pa_stream_peek(s, &data, &bytes) < 0) {
            self->finish(SessionEnd::Failed);
            return;
        }
        if (bytes == 0) break;
        // a hole (data null) carries no values; a packet of whole 16-bit values otherwise
        if (data && self->m_streaming) {
            // The integer division leaves out a trailing odd byte.
            const std::size_t count = bytes / sizeof(std::int16_t);
            if (reinterpret_cast<std::uintptr_t>(data) % alignof(std::int16_t) == 0) {
                self->m_sink->CapturePacket(static_cast<const std::int16_t*>(data), count);
            } else {
                // A misaligned packet is copied into m_carry, at most m_carry's 8192 values, so
                // the sink receives aligned int16_t data.
                const std::size_t n = std::min(count, self->m_carry.size());
                std::memcpy(self->m_carry.data(), data, n * sizeof(std::int16_t));
                self->m_sink->CapturePacket(self->m_carry.data(), n);
            }
        }
        pa_stream_drop(s);
    }
}

// Runs one whole session and returns why it ended. Everything it creates is released before it
// returns, so the object is ready for the next call.
SessionEnd PulseCaptureBackend::RunSession(CaptureSink& sink) {
    pa_mainloop* loop = pa_mainloop_new();
    if (!loop) return SessionEnd::NotStarted;
    {
        std::lock_guard lock(m_mutex);
        // An interrupt that arrived between sessions is consumed here.
        if (m_interrupt) {
            m_interrupt = false;
            pa_mainloop_free(loop);
            return SessionEnd::Stopped;
        }
        m_loop = loop;
        m_output.clear();
    }
    m_sink = &sink;
    m_end.reset();
    m_streaming = false;
    m_sinkName.clear();
    // Sized here so the read callback never allocates.
    m_carry.assign(8192, 0);

    m_context = pa_context_new(pa_mainloop_get_api(loop), "Zentrovi");
    if (m_context) pa_context_set_state_callback(m_context, &contextState, this);
    // An empty server string passes nullptr, which selects the default server, and
    // PA_CONTEXT_NOAUTOSPAWN keeps the client from starting a server when none runs. A failure
    // here sets m_end, so the loop below does not run.
    if (!m_context || pa_context_connect(m_context, m_server.empty() ? nullptr : m_server.c_str(),
                                         PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        finish(SessionEnd::NotStarted);

    // Each iteration blocks until an event or a wakeup from Interrupt, and the interrupt flag is
    // checked before every iteration.
    while (!m_end) {
        {
            std::lock_guard lock(m_mutex);
            if (m_interrupt) {
                finish(SessionEnd::Stopped);
                break;
            }
        }
        if (pa_mainloop_iterate(loop, 1, nullptr) < 0) finish(SessionEnd::Failed);
    }

    if (m_stream) {
        // Callbacks are detached before disconnecting so state changes during teardown cannot call
        // finish or reach the sink after the end was decided.
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_set_read_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
    }
    if (m_context) {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
    {
        std::lock_guard lock(m_mutex);
        m_loop = nullptr;
        m_output.clear();
        // Only a Stopped end clears the flag. An interrupt that raced with another kind of end
        // stays pending and stops the next session right away.
        if (*m_end == SessionEnd::Stopped) m_interrupt = false;
    }
    pa_mainloop_free(loop);
    m_sink = nullptr;
    return *m_end;
}

} // namespace

// An empty server name makes every session connect to the default server.
std::unique_ptr<CaptureBackend> MakePulseCaptureBackend(const std::string& server) {
    return std::make_unique<PulseCaptureBackend>(server);
}

} // namespace zv::audio
