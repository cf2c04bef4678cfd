// The headset's audio adapter over its three backends: the configuration library (a stand-in
// built by these tests records every call), the ALSA mixer (a seam with the controls a USB
// headset card has, and a /proc/asound fixture) and none.
#include "headset/HeadsetAudio.h"
#include "headset/AlsaBackend.h"
#include "headset/ConfLibBackend.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <fstream>
#include <map>

namespace {

using namespace zv::headset;
namespace fs = std::filesystem;

// mkdtemp replaces XXXXXX with a unique name and creates the directory; the whole tree is removed
// when the object goes.
struct TempDir {
    fs::path path;
    TempDir() {
        char tmpl[] = "/tmp/zv-hs-XXXXXX";
        path = ::mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(path); }
};

void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // Parent directories are created first, so a fixture path can be written in one call.
    std::ofstream(p) << text;
}

// ---- The library stand-in ----------------------------------------------------------------------

struct Recorder {
    // Opening the same file that ConfLibBackend::Load opens gives the same loaded object, so the
    // settings made here and the calls the backend makes share one State.
    void* handle = dlopen(RECORDER_LIB, RTLD_NOW);
    // dlsym gives null for a name the library lacks, and calling that pointer crashes the test.
    template <class F> F fn(const char* name) { return reinterpret_cast<F>(dlsym(handle, name)); }
    void reset() { fn<void (*)()>("RecorderReset")(); }
    void initResult(int r) { fn<void (*)(int)>("RecorderSetInitResult")(r); }
    void devices(int list, std::vector<XearDevice> d) {
        fn<void (*)(int, const XearDevice*, int)>("RecorderSetDevices")(list, d.data(),
                                                                        static_cast<int>(d.size()));
    }
    void value(const char* key, const char* v) {
        fn<void (*)(const char*, const char*)>("RecorderSetValue")(key, v);
    }
    void failWrites(const char* key) { fn<void (*)(const char*)>("RecorderFailWrites")(key); }
    // RecorderLog's buffer is rewritten by its next call, so it is copied into a string at once.
    std::string log() { return fn<const char* (*)()>("RecorderLog")(); }
};

class LibraryBackend : public ::testing::Test {
protected:
    // Each test starts from the recorder's defaults, with both endpoints answering
    // GetSupportFeature; a test that needs another answer overrides it afterwards.
    void SetUp() override {
        ASSERT_NE(rec.handle, nullptr) << dlerror();
        rec.reset();
        rec.value("in:GetSupportFeature", "131072,1,2,3,4,5,6,7");
        rec.value("out:GetSupportFeature", "0,1,2,3,4,5,6");
    }
    // When no message list is passed, the messages go into a local one and are dropped.
    std::unique_ptr<HeadsetAudio> start(std::vector<std::string>* messages = nullptr) {
        ConfLibBackend::LoadResult why{};
        auto b = ConfLibBackend::Load(RECORDER_LIB, &why);
        EXPECT_EQ(why, ConfLibBackend::LoadResult::Loaded);
        auto audio = std::make_unique<HeadsetAudio>(std::move(b));
        std::vector<std::string> own;
        audio->Start(messages ? *messages : own);
        return audio;
    }
    // The newline ends the match, so a line is not found inside a longer one that only begins with
    // it, such as one with an extra= part.
    bool logged(const std::string& line) { return rec.log().find(line + "\n") != std::string::npos; }
    Recorder rec;
};

TEST_F(LibraryBackend, PicksTheEndpointsAndWritesDefaultsOnlyWhereTheReadFails) {
    // a playback list with types 7 and 1 (both ready): the type-1 endpoint is taken
    rec.devices(0, {{10, 7, 0, 1}, {11, 1, 0, 1}});
    // The capture endpoint taken is dev=20, the type-2 one, as the log checks below show.
    rec.devices(1, {{19, 4, 0, 1}, {20, 2, 0, 1}});
    // Only the input mute reads back; properties left unset fail their reads and get defaults
    // written.
    rec.value("in:MuteControl", "0");
    std::vector<std::string> messages;
    auto audio = start(&messages);
    EXPECT_TRUE(messages.empty());
    const std::string log = rec.log();
    // rfind from position 0 tests whether the log begins with these three calls.
    EXPECT_EQ(log.rfind("ConfLibInit\nCreateDeviceList\nGetDeviceCount 0\n", 0), 0u) << log;
    // The read of the surround control fails, so it is followed by a write of 0.
    EXPECT_TRUE(logged("get out:VirtualSurroundEffectControl dev=11 extra=4")) << log;
    EXPECT_TRUE(logged("set out:VirtualSurroundEffectControl dev=11 extra=4 int=0 float=0.000000")) << log;
    EXPECT_TRUE(logged("set out:EQ_Slider10 dev=11 int=0 float=0.000000")) << log;
    EXPECT_TRUE(logged("set in:VolumeScalarControl dev=20 extra=-1 int=0 float=0.000000")) << log;
    EXPECT_TRUE(logged("get in:MuteControl dev=20"));
    EXPECT_EQ(log.find("set in:MuteControl"), std::string::npos) << "a readable property keeps its value";
    EXPECT_TRUE(audio->Can().equaliser && audio->Can().voiceEffect);
}

TEST_F(LibraryBackend, ReadsTheStateAndWritesTheControlsValues) {
    rec.value("in:MuteControl", "0");
    // A scalar of 0.75 reads back as micLevel 75.
    rec.value("in:VolumeScalarControl", "0.75");
    rec.value("in:GetAAMaxVol", "100");
    // The monitor's mute reading 1 gives monitorOn false.
    rec.value("in:AAMuteControl", "1");
    rec.value("in:AAVolumeScalarControl", "0.3");
    rec.value("in:Enable_MAGICVOICE", "1");
    rec.value("in:MagicVoice_Selection", "3");
    auto audio = start();
    const AudioState s = audio->ReadState();
    EXPECT_EQ(s.micOn, true);
    EXPECT_EQ(s.micLevel, 75);
    EXPECT_EQ(s.monitorOn, false);
    EXPECT_EQ(s.monitorLevel, 30);
    EXPECT_EQ(s.voiceEffectOn, true);
    EXPECT_EQ(s.voiceEffectType, 4); // selection 3 is the fourth effect

    EXPECT_TRUE(audio->EnableEqualiser());
    // Band 9 is written to EQ_Slider10; only the part up to the int is matched below.
    EXPECT_TRUE(audio->WriteBand(9, -7));
    EXPECT_TRUE(audio->SetMicrophoneLevel(50));
    EXPECT_TRUE(audio->SetMonitoringMuted(true));
    EXPECT_TRUE(audio->SetVoiceEffect(true));
    EXPECT_TRUE(logged("set out:Enable_EQ_GFX dev=1 int=1 float=0.000000"));
    EXPECT_NE(rec.log().find("set out:EQ_Slider10 dev=1 int=-7 "), std::string::npos);
    // Level 50 goes out as the float 0.5, whose bits read as an int are 1056964608.
    EXPECT_TRUE(rec.log().find("set in:VolumeScalarControl dev=2 extra=-1 int=1056964608 float=0.500000") !=
                std::string::npos)
        << rec.log();
    EXPECT_TRUE(logged("set in:AAMuteControl dev=2 int=1 float=0.000000"));
    EXPECT_TRUE(logged("set in:Enable_MICECHO dev=2 int=0 float=0.000000"))
        << "the echo goes off with the effect";

    // From here every write of the input mute answers 1, and the setter must report that.
    rec.failWrites("in:MuteControl");
    EXPECT_FALSE(audio->SetMicrophoneMuted(true));
}

TEST_F(LibraryBackend, VoiceEffectSelectionOutsideItsRangeLeavesTheType) {
    struct Case {
        const char* read;
        std::optional<int> type;
    };
    // Selection 0 becomes type 1 and 3 becomes 4; 7 and the non-number "x" leave the type empty.
    for (const Case c : {Case{"0", 1}, Case{"3", 4}, Case{"7", std::nullopt}, Case{"x", std::nullopt}}) {
        rec.value("in:MagicVoice_Selection", c.read);
        // The recorder is not reset between cases; each one overwrites the selection and starts a
        // new adapter.
        auto audio = start();
        EXPECT_EQ(audio->ReadState().voiceEffectType, c.type) << c.read;
    }
}

TEST_F(LibraryBackend, FailuresGiveTheirMessagesAndNeverStopTheStart) {
    // A nonzero init answer and a feature list unlike the one SetUp gives each add one message.
    rec.initResult(5);
    rec.value("in:GetSupportFeature", "1,2,3");
    std::vector<std::string> messages;
    auto audio = start(&messages);
    EXPECT_EQ(messages,
              (std::vector<std::string>{"ConfLibInit called failed!", "UpdateAPOAvailable failed!"}));
    EXPECT_TRUE(logged("CreateDeviceList")) << "the rest still runs";
    // the voice-effect switch is read only when the input endpoint says it has one
    audio->ReadState();
    // The two reads would stand next to each other in the log; their absence shows the
    // voice-effect switch was not read.
    EXPECT_EQ(rec.log().find("get in:Enable_MAGICVOICE dev=2\nget in:MagicVoice_Selection"),
              std::string::npos);
}

TEST_F(LibraryBackend, NoPlaybackEndpointStopsBeforeAnyProperty) {
    rec.devices(0, {});
    auto audio = start();
    // No out: property is read at all, and the equaliser is not offered.
    EXPECT_EQ(rec.log().find("get out:"), std::string::npos) << rec.log();
    EXPECT_FALSE(audio->Can().equaliser);
}

TEST(LibraryLoading, AnUnusableLibraryIsPassedOverForTheNextBackend) {
    TempDir dir;
    // A file that exists but is no shared object, so dlopen fails on it.
    writeFile(dir.path / "text.so", "not a library");
    struct Case {
        fs::path path;
        ConfLibBackend::LoadResult result;
    };
    // Each case fails in its own way and must report its own reason.
    for (const Case& c : {Case{dir.path / "missing.so", ConfLibBackend::LoadResult::Missing},
                          Case{dir.path / "text.so", ConfLibBackend::LoadResult::NotLoadable},
                          Case{RECORDER_NOSYMBOL_LIB, ConfLibBackend::LoadResult::SymbolMissing}}) {
        ConfLibBackend::LoadResult why{};
        EXPECT_EQ(ConfLibBackend::Load(c.path, &why), nullptr) << c.path;
        EXPECT_EQ(why, c.result) << c.path;
        // no card either: the headset has no audio backend, and every call fails
        HeadsetAudio audio(HeadsetAudio::ChooseBackend(c.path, 0x0C76, 0x1630, dir.path / "asound"));
        EXPECT_STREQ(audio.BackendName(), "none");
        std::vector<std::string> messages;
        audio.Start(messages);
        EXPECT_TRUE(messages.empty());
        const AudioState s = audio.ReadState();
        // voiceEffectType is an optional, so it counts as true here only when it holds a value.
        EXPECT_FALSE(s.micOn || s.micLevel || s.monitorOn || s.voiceEffectType);
        EXPECT_FALSE(audio.SetMicrophoneLevel(10) || audio.EnableEqualiser() || audio.SelectVoiceEffect(2));
    }
}

// ---- ALSA --------------------------------------------------------------------------------------

TEST(AlsaCardLookup, FindsTheCardByItsUsbIds) {
    TempDir dir;
    const fs::path a = dir.path / "asound";
    // card0 has an id but no usbid, card1 belongs to another device, card3 and card12 both carry
    // the headset's ids in different case, and cardX has no number.
    writeFile(a / "cards", " 0 [PCH            ]: HDA-Intel\n");
    writeFile(a / "card0" / "id", "PCH\n");
    writeFile(a / "card1" / "usbid", "046d:0a44\n");
    writeFile(a / "card3" / "usbid", "0C76:1630\n"); // upper case as some kernels write it
    writeFile(a / "card12" / "usbid", "0c76:1630\n");
    fs::create_directories(a / "cardX");
    // Both card3 and card12 match; 3 is expected, and cardX must not stop the scan.
    EXPECT_EQ(FindUsbCard(a, 0x0C76, 0x1630), 3);
    EXPECT_EQ(FindUsbCard(a, 0x046D, 0x0A44), 1);
    EXPECT_EQ(FindUsbCard(a, 0x320F, 0x1004), -1);
    // A directory that does not exist gives -1, not an error.
    EXPECT_EQ(FindUsbCard(dir.path / "none", 0x0C76, 0x1630), -1);
    // the chooser takes that card when there is no library
    HeadsetAudio audio(HeadsetAudio::ChooseBackend(dir.path / "missing.so", 0x0C76, 0x1630, a));
    EXPECT_STREQ(audio.BackendName(), "alsa");
}

// Keeps volumes and switches per direction in maps; gone stands for an unplugged card, failing
// Open and every control lookup, while opens and openedCard show how often, and on which card,
// Open was called.
struct FakeMixer : Mixer {
    struct Control {
        Element e;
        long min = 0, max = 127;
        std::map<Dir, long> volume;
        std::map<Dir, bool> on;
    };
    std::vector<Control> controls;
    bool gone = false;
    int opens = 0;
    int openedCard = -1;

    Control* find(const std::string& name) {
        if (gone) return nullptr;
        for (auto& c : controls)
            if (c.e.name == name) return &c;
        return nullptr;
    }
    bool Open(int card) override {
        ++opens;
        openedCard = card;
        return !gone;
    }
    void Close() override {}
    std::vector<Element> Elements() override {
        std::vector<Element> out;
        for (auto& c : controls) out.push_back(c.e);
        return out;
    }
    bool VolumeRange(const std::string& n, Dir, long& min, long& max) override {
        Control* c = find(n);
        if (!c) return false;
        min = c->min, max = c->max;
        return true;
    }
    bool GetVolume(const std::string& n, Dir d, long& v) override {
        Control* c = find(n);
        if (!c) return false;
        // operator[] makes a direction never set read as 0, or as false for a switch.
        v = c->volume[d];
        return true;
    }
    bool SetVolume(const std::string& n, Dir d, long v) override {
        Control* c = find(n);
        if (!c) return false;
        c->volume[d] = v;
        return true;
    }
    bool GetSwitch(const std::string& n, Dir d, bool& on) override {
        Control* c = find(n);
        if (!c) return false;
        on = c->on[d];
        return true;
    }
    bool SetSwitch(const std::string& n, Dir d, bool on) override {
        Control* c = find(n);
        if (!c) return false;
        c->on[d] = on;
        return true;
    }
};

// The four flags say whether the element has capture volume, capture switch, playback volume and
// playback switch.
FakeMixer::Control control(const char* name, bool cv, bool cs, bool pv, bool ps) {
    FakeMixer::Control c;
    c.e.name = name;
    c.e.captureVolume = cv, c.e.captureSwitch = cs, c.e.playbackVolume = pv, c.e.playbackSwitch = ps;
    return c;
}

struct CardCase {
    const char* what;
    std::vector<FakeMixer::Control> controls;
    const char* mic;
    // An empty name means the backend must find no control for that role.
    const char* monitor;
};

class AlsaCards : public ::testing::TestWithParam<CardCase> {};

TEST_P(AlsaCards, MatchesTheControlsByName) {
    auto mixer = std::make_unique<FakeMixer>();
    mixer->controls = GetParam().controls;
    // The card finder always answers 2, and Open succeeds on the fake mixer.
    AlsaBackend b(std::move(mixer), [] { return 2; });
    std::vector<std::string> messages;
    b.Start(messages);
    EXPECT_EQ(b.MicrophoneControl(), GetParam().mic);
    EXPECT_EQ(b.MonitoringControl(), GetParam().monitor);
    // A non-empty expected name means the capability is offered.
    EXPECT_EQ(b.Can().microphone, *GetParam().mic != 0);
    EXPECT_EQ(b.Can().monitoring, *GetParam().monitor != 0);
    EXPECT_FALSE(b.Can().equaliser || b.Can().voiceEffect);
}

// In the sidetone case the microphone is the capture control Headset and monitoring is the
// playback-only Sidetone, not PCM; a playback control alone gives neither role.
INSTANTIATE_TEST_SUITE_P(
    Layouts, AlsaCards,
    ::testing::Values(
        // the common USB headset card: one "Mic" control with capture and the fed-back playback
        CardCase{"usb",
                 {control("Speaker", false, false, true, true), control("Mic", true, true, true, true)},
                 "Mic",
                 "Mic"},
        CardCase{"sidetone",
                 {control("Headset", true, true, false, false),
                  control("Sidetone", false, false, true, false), control("PCM", false, false, true, true)},
                 "Headset",
                 "Sidetone"},
        CardCase{"capture only", {control("Capture", true, false, false, false)}, "Capture", ""},
        CardCase{"playback only", {control("PCM", false, false, true, true)}, "", ""}));

TEST(AlsaBackend, DrivesTheMicrophoneAndMonitoringAndRefusesTheRest) {
    auto owned = std::make_unique<FakeMixer>();
    FakeMixer* mixer = owned.get();
    mixer->controls = {control("Speaker", false, false, true, true), control("Mic", true, true, true, true)};
    // The card finder captures card by reference, so changing card later changes what the backend
    // finds.
    int card = 4;
    HeadsetAudio audio(std::make_unique<AlsaBackend>(std::move(owned), [&card] { return card; }));
    std::vector<std::string> messages;
    audio.Start(messages);
    EXPECT_EQ(mixer->openedCard, 4);

    EXPECT_TRUE(audio.SetMicrophoneLevel(50));
    EXPECT_EQ(mixer->controls[1].volume[Mixer::Dir::Capture], 64); // half of 0..127, rounded
    EXPECT_TRUE(audio.SetMicrophoneMuted(true));
    EXPECT_FALSE(mixer->controls[1].on[Mixer::Dir::Capture]);
    EXPECT_TRUE(audio.SetMonitoringLevel(100));
    // Level 100 reaches the top of the range, 127.
    EXPECT_EQ(mixer->controls[1].volume[Mixer::Dir::Playback], 127);
    EXPECT_TRUE(audio.SetMonitoringMuted(false));
    EXPECT_TRUE(mixer->controls[1].on[Mixer::Dir::Playback]);
    const AudioState s = audio.ReadState();
    EXPECT_EQ(s.micOn, false);
    EXPECT_EQ(s.micLevel, 50);
    EXPECT_EQ(s.monitorOn, true);
    EXPECT_EQ(s.monitorLevel, 100);
    // every level reads back as it was set, through the mixer's 0-127 steps
    for (int level = 0; level <= 100; ++level) {
        // 127 steps are more than the 101 levels, so each level can round to a step and back to
        // itself; this loop checks it for every one.
        ASSERT_TRUE(audio.SetMicrophoneLevel(level));
        ASSERT_TRUE(audio.SetMonitoringLevel(level));
        const AudioState back = audio.ReadState();
        EXPECT_EQ(back.micLevel, level);
        EXPECT_EQ(back.monitorLevel, level);
    }
    // what lives in the chip's own processing is not reachable here
    EXPECT_FALSE(audio.EnableEqualiser());
    EXPECT_FALSE(audio.WriteBand(0, 3));
    EXPECT_FALSE(audio.SetVoiceEffect(true));
    EXPECT_FALSE(audio.SelectVoiceEffect(1));
    // s was read before the level loop; on this backend the voice effect stays off and its type
    // empty.
    EXPECT_FALSE(s.voiceEffectOn || s.voiceEffectType);

    // the card goes away while a level is set: the call fails, and the card is looked for again
    mixer->gone = true;
    // The fake mixer's Open and lookups fail now, so the write fails.
    EXPECT_FALSE(audio.SetMicrophoneLevel(20));
    card = -1;
    const int opens = mixer->opens;
    // With the finder answering -1, no Open is attempted.
    EXPECT_FALSE(audio.SetMicrophoneLevel(20));
    EXPECT_EQ(mixer->opens, opens) << "no card, nothing opened";
    // plugged in again (another number)
    mixer->gone = false;
    card = 5;
    // The card is found under its new number and opened again; 20 of 100 on 0..127 is 25.4, stored
    // as 25.
    EXPECT_TRUE(audio.SetMicrophoneLevel(20));
    EXPECT_EQ(mixer->openedCard, 5);
    EXPECT_EQ(mixer->controls[1].volume[Mixer::Dir::Capture], 25);
}

} // namespace
