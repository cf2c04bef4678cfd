// The evdev backend over a fixture description of a desktop's input devices, with their event
// streams injected through pipes.
#include "input/EvdevCapture.h"
#include "CaptureTestSupport.h"

#include <gtest/gtest.h>

#include <linux/input.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace {

using zv::input::CaptureProblem;
using zv::input::EvdevCapture;
using zv::input::EvdevSource;

// Reads the whole fixture file into a string. A file that cannot be opened gives an empty text,
// and SetUp's count check then fails.
std::string fixture() {
    std::ifstream in(std::string(ZENTROVI_TEST_DATA_DIR) + "/fixtures/devices.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Evdev : public ::testing::Test {
protected:
    // The core application is made once and serves every test's event processing. Each described
    // source gets a non-blocking pipe: the read end plays the device fd, and the write end is kept
    // by path for inject.
    void SetUp() override {
        zvtest::coreApp();
        sources = zv::input::ReadEvdevDescription(fixture());
        ASSERT_EQ(sources.size(), 4u);
        for (EvdevSource& s : sources) {
            int p[2];
            ASSERT_EQ(::pipe2(p, O_NONBLOCK | O_CLOEXEC), 0);
            s.fd = p[0];
            writers[s.path] = p[1];
        }
    }
    // The capture is destroyed before the pipes are closed. Writers a test already closed are
    // marked -1 and skipped here.
    void TearDown() override {
        capture.reset();
        for (auto& [path, fd] : writers)
            if (fd >= 0) ::close(fd);
    }
    // The position callback always answers (12, 34), which is why every mouse line ends in 12,34.
    // The grab callback records each fd in grabbed or released, and fails every call while refuse
    // is set.
    std::unique_ptr<EvdevCapture> make() {
        return std::make_unique<EvdevCapture>(
            sources,
            [] {
                return std::pair{12, 34};
            },
            [this](int fd, bool on) {
                if (refuse) return false;
                (on ? grabbed : released).insert(fd);
                return true;
            });
    }
    // Gives the pipe read end standing in for the device at that path, or -1 if no source has it.
    int readerOf(const std::string& path) {
        for (const EvdevSource& s : sources)
            if (s.path == path) return s.fd;
        return -1;
    }
    // Each key event is followed by its own SYN_REPORT, and the batch goes out in one write. The
    // pipe is non-blocking, so a short write fails the assertion instead of hanging.
    void inject(const std::string& path, std::initializer_list<std::pair<int, int>> keys) {
        std::vector<input_event> evs;
        for (auto [code, value] : keys) {
            evs.push_back({{}, EV_KEY, static_cast<__u16>(code), value});
            evs.push_back({{}, EV_SYN, SYN_REPORT, 0});
        }
        ASSERT_EQ(::write(writers[path], evs.data(), evs.size() * sizeof(input_event)),
                  static_cast<ssize_t>(evs.size() * sizeof(input_event)));
    }

    std::vector<EvdevSource> sources;
    std::map<std::string, int> writers;
    std::set<int> grabbed, released;
    bool refuse = false;
    std::unique_ptr<EvdevCapture> capture;
    zvtest::Recorded sink;
};

// Four sources are described, but the power button is neither keyboard nor mouse, which leaves
// three. Only the plain keyboard, event3, is grabbed. The B pressed before Start must not show up,
// since the first recorded line is A.
TEST_F(Evdev, ReadsKeysAndButtonsGrabbingOnlyThePlainKeyboard) {
    capture = make();
    EXPECT_EQ(capture->SourceCount(), 3u);     // the power button is neither
    inject("/dev/input/event3", {{KEY_B, 1}}); // before the start: not recorded
    ASSERT_EQ(capture->Start(&sink), CaptureProblem::NoProblem);
    EXPECT_EQ(grabbed, std::set<int>{readerOf("/dev/input/event3")});

    // Five events give two lines: A down and A up. The two repeats (value 2) and volume up are not
    // recorded. KEY_A is code 30, written as 1E.
    inject("/dev/input/event3", {{KEY_A, 1}, {KEY_A, 2}, {KEY_A, 2}, {KEY_VOLUMEUP, 1}, {KEY_A, 0}});
    ASSERT_TRUE(zvtest::waitUntil([&] { return sink.lines.size() == 2; }));
    inject("/dev/input/event3", {{KEY_KPENTER, 1}, {KEY_RIGHTCTRL, 0}});
    ASSERT_TRUE(zvtest::waitUntil([&] { return sink.lines.size() == 4; }));
    // Button lines use the message numbers 201/202 for left down/up and 20B/20C for side-button
    // down/up. The side buttons are told apart by x1 and x2.
    inject("/dev/input/event5", {{BTN_LEFT, 1}, {BTN_LEFT, 0}, {BTN_SIDE, 1}, {BTN_EXTRA, 0}});
    ASSERT_TRUE(zvtest::waitUntil([&] { return sink.lines.size() == 8; }));
    inject("/dev/input/event7", {{KEY_B, 1}, {BTN_RIGHT, 1}});
    ASSERT_TRUE(zvtest::waitUntil([&] { return sink.lines.size() == 10; }));
    const std::vector<std::string> want{"key 1E down",        "key 1E up",          "key 1C e down",
                                        "key 1D e up",        "mouse 201 x0 12,34", "mouse 202 x0 12,34",
                                        "mouse 20B x1 12,34", "mouse 20C x2 12,34", "key 30 down",
                                        "mouse 204 x0 12,34"};
    EXPECT_EQ(sink.lines, want);

    // Stop releases every fd it grabbed. A key sent afterwards leaves the line count as it was.
    capture->Stop();
    EXPECT_EQ(released, grabbed);
    inject("/dev/input/event3", {{KEY_A, 1}});
    QCoreApplication::processEvents();
    EXPECT_EQ(sink.lines.size(), want.size());
}

// When the grab is refused, Start reports KeyboardHeld and the capture does not run. Once the grab
// is allowed, Start succeeds.
TEST_F(Evdev, AHeldKeyboardIsSaidAndAnUnpluggedDeviceLeavesTheOthersRecording) {
    refuse = true;
    capture = make();
    EXPECT_EQ(capture->Start(&sink), CaptureProblem::KeyboardHeld);
    EXPECT_FALSE(capture->Running());

    refuse = false;
    ASSERT_EQ(capture->Start(&sink), CaptureProblem::NoProblem);
    ::close(writers["/dev/input/event5"]); // the mouse goes away
    // Closing the write end gives the mouse's read end end-of-file. Marking it -1 keeps TearDown
    // from closing it again.
    writers["/dev/input/event5"] = -1;
    inject("/dev/input/event3", {{KEY_Z, 1}});
    ASSERT_TRUE(zvtest::waitUntil([&] { return sink.lines.size() == 1; }));
    EXPECT_EQ(sink.lines[0], "key 2C down");
    // Started twice: the first run ends, the second records.
    ASSERT_EQ(capture->Start(&sink), CaptureProblem::NoProblem);
    inject("/dev/input/event3", {{KEY_Z, 0}});
    ASSERT_TRUE(zvtest::waitUntil([&] { return sink.lines.size() == 2; }));
}

// A node made for the test: its description from a line of the fixture's form, events through a
// pipe.
struct Node {
    // A description parsed from one device line and one EV_KEY line, with its fd replaced by a
    // pipe's read end.
    EvdevSource source;
    // The pipe's write end, used to send events. It stays -1 if the pipe could not be made.
    int writer = -1;
};
// at(0) throws if the text parses to no device. If pipe2 fails, the parsed fd is kept and the
// writer stays -1.
Node makeNode(const std::string& path, const std::string& keys) {
    Node n;
    auto described = zv::input::ReadEvdevDescription("device " + path + "\nEV_KEY " + keys + "\n");
    n.source = described.at(0);
    int p[2];
    if (::pipe2(p, O_NONBLOCK | O_CLOEXEC) == 0) {
        n.source.fd = p[0];
        n.writer = p[1];
    }
    return n;
}

// For an unplugged node, the grab callback fails with ENODEV. Start must treat this as a device
// that is gone, not one held by another program.
TEST_F(Evdev, AnUnpluggedKeyboardIsDroppedAndKeyboardsPluggedLaterAreRead) {
    std::set<int> gone; // what the kernel answers for an unplugged node
    capture = std::make_unique<EvdevCapture>(
        sources,
        [] {
            return std::pair{0, 0};
        },
        [&](int fd, bool on) {
            if (gone.count(fd)) {
                errno = ENODEV;
                return false;
            }
            (on ? grabbed : released).insert(fd);
            return true;
        });
    char tmpl[] = "/tmp/zv-evdev-follow-XXXXXX";
    const std::string folder = ::mkdtemp(tmpl);
    std::map<std::string, Node> plugged; // nodes that appear in the folder
    // The scan callback receives the paths already known. It returns only plugged nodes that are
    // not known and whose file exists in the folder.
    capture->Follow(folder, [&](const std::vector<std::string>& known) {
        std::vector<EvdevSource> found;
        for (auto& [name, node] : plugged)
            if (std::find(known.begin(), known.end(), node.source.path) == known.end() &&
                std::filesystem::exists(folder + "/" + name))
                found.push_back(node.source);
        return found;
    });
    ASSERT_EQ(capture->Start(&sink), CaptureProblem::NoProblem);
    capture->Stop();

    // The grabbed keyboard is unplugged between two recordings.
    gone.insert(readerOf("/dev/input/event3"));
    ::close(writers["/dev/input/event3"]);
    writers["/dev/input/event3"] = -1;
    plugged["event11"] = makeNode(folder + "/event11", "KEY_A KEY_B");
    std::ofstream(folder + "/event11") << "";
    // event3 is dropped as gone, and event11, created in the folder before this Start, is found
    // and grabbed.
    ASSERT_EQ(capture->Start(&sink), CaptureProblem::NoProblem) << "not held by anyone: gone";
    EXPECT_TRUE(grabbed.count(plugged["event11"].source.fd)) << "the keyboard plugged since is taken";
    std::vector<input_event> press{{{}, EV_KEY, KEY_B, 1}, {{}, EV_SYN, SYN_REPORT, 0}};
    ASSERT_GT(::write(plugged["event11"].writer, press.data(), press.size() * sizeof(input_event)), 0);
    ASSERT_TRUE(zvtest::waitUntil([&] { return sink.lines.size() == 1; }));
    EXPECT_EQ(sink.lines[0], "key 30 down");

    // One plugged while the recording runs is followed.
    plugged["event12"] = makeNode(folder + "/event12", "KEY_Z");
    std::ofstream(folder + "/event12") << "";
    // The three usable sources lose event3, gain event11 and then event12: 3 - 1 + 1 + 1 = 4.
    ASSERT_TRUE(zvtest::waitUntil([&] { return capture->SourceCount() == 4u; }));
    press[0].code = KEY_Z;
    ASSERT_GT(::write(plugged["event12"].writer, press.data(), press.size() * sizeof(input_event)), 0);
    ASSERT_TRUE(zvtest::waitUntil([&] { return sink.lines.size() == 2; }));
    EXPECT_EQ(sink.lines[1], "key 2C down");
    EXPECT_TRUE(grabbed.count(plugged["event12"].source.fd));
    // The capture is destroyed before the writers are closed and the folder is removed.
    capture.reset();
    for (auto& [name, node] : plugged) ::close(node.writer);
    std::filesystem::remove_all(folder);
}

// With a relay set, event7, which is both keyboard and mouse, is grabbed too, since its pointer
// events can be passed on.
TEST_F(Evdev, LockKeysAndTheMouseOfAKeyboardMouseNodeReachTheDesktopThroughTheRelay) {
    std::vector<std::string> relayed;
    capture = make();
    capture->SetRelay([&relayed]() -> EvdevCapture::Relay {
        return [&relayed](std::uint16_t type, std::uint16_t code, std::int32_t value) {
            relayed.push_back(std::to_string(type) + " " + std::to_string(code) + " " +
                              std::to_string(value));
        };
    });
    ASSERT_EQ(capture->Start(&sink), CaptureProblem::NoProblem);
    EXPECT_EQ(grabbed, (std::set<int>{readerOf("/dev/input/event3"), readerOf("/dev/input/event7")}))
        << "a keyboard that is a mouse too is taken once its pointer can be passed on";
    inject("/dev/input/event3", {{KEY_CAPSLOCK, 1}, {KEY_CAPSLOCK, 0}, {KEY_A, 1}});
    // Caps lock down, caps lock up and A down make three lines. Caps lock is recorded and also
    // relayed.
    ASSERT_TRUE(zvtest::waitUntil([&] { return sink.lines.size() == 3; }));
    EXPECT_EQ(sink.lines[0], "key 3A down") << "the lock key is recorded as well";
    std::vector<input_event> pointer{{{}, EV_REL, REL_X, 5},
                                     {{}, EV_KEY, BTN_LEFT, 1},
                                     {{}, EV_SYN, SYN_REPORT, 0},
                                     {{}, EV_KEY, KEY_B, 1},
                                     {{}, EV_SYN, SYN_REPORT, 0}};
    ASSERT_GT(::write(writers["/dev/input/event7"], pointer.data(), pointer.size() * sizeof(input_event)), 0);
    // From event7, the left button and B add two lines, for five in all. The relative motion makes
    // no line.
    ASSERT_TRUE(zvtest::waitUntil([&] { return sink.lines.size() == 5; }));
    capture->Stop();
    const auto ev = [](int type, int code, int value) {
        return std::to_string(type) + " " + std::to_string(code) + " " + std::to_string(value);
    };
    // Only the lock key and event7's pointer events are relayed, each with its SYN_REPORT. A and B
    // stay with the recording only.
    EXPECT_EQ(relayed, (std::vector<std::string>{ev(EV_KEY, KEY_CAPSLOCK, 1), ev(EV_SYN, SYN_REPORT, 0),
                                                 ev(EV_KEY, KEY_CAPSLOCK, 0), ev(EV_SYN, SYN_REPORT, 0),
                                                 ev(EV_REL, REL_X, 5), ev(EV_KEY, BTN_LEFT, 1),
                                                 ev(EV_SYN, SYN_REPORT, 0)}))
        << "other keys stay with the recording";
}

// A folder with no readable device gives no backend. The same folder in a Wayland session gives
// WaylandNoDevices. With no session type, both an unset display and a display that cannot be
// reached give NoDisplay.
TEST(EvdevOpen, AFolderWithoutReadableDevicesGivesNoBackend) {
    char tmpl[] = "/tmp/zv-evdev-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    std::ofstream(dir + "/event0") << "not a device";
    EXPECT_EQ(EvdevCapture::Open(dir, {}), nullptr);
    zv::input::CaptureEnvironment env;
    env.sessionType = "wayland";
    env.inputDir = dir;
    EXPECT_EQ(zv::input::ChooseCapture(env).problem, CaptureProblem::WaylandNoDevices);
    env.sessionType.clear();
    EXPECT_EQ(zv::input::ChooseCapture(env).problem, CaptureProblem::NoDisplay);
    env.display = ":no-such-display";
    EXPECT_EQ(zv::input::ChooseCapture(env).problem, CaptureProblem::NoDisplay);
    std::filesystem::remove_all(dir);
}

} // namespace
