// The catalogue tables, slot matching, and the discovery thread against the simulator.
#include "hid/Discovery.h"
#include "hid/Catalogue.h"
#include "hid/HidDevice.h"
#include "hid/TestSupport.h"

#include "sim/Simulator.h"

#include "common/DebugLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace zv::hid;
using namespace std::chrono;

// Equality compares only the identity fields vendorId through usage. found, path, hasPartner and
// partner are per-slot state and are ignored.
TEST(Catalogue, RecordEqualityIgnoresSlotState) {
    const auto rows = InterfaceCatalogue();
    ASSERT_EQ(rows.size(), 11u);
    InterfaceRecord a = rows[4];
    InterfaceRecord b = a;
    b.found = 1;
    b.path = "devsim:1#vid_320f&pid_7c1f&mi_01&col04";
    b.hasPartner = 0;
    b.partner = 9;
    EXPECT_EQ(a, b);
    // Copies a, applies one change and reports whether the copy now compares unequal; each call
    // bumps a single identity field.
    auto differs = [&](auto change) {
        InterfaceRecord c = a;
        change(c);
        return !(a == c);
    };
    EXPECT_TRUE(differs([](InterfaceRecord& c) { c.vendorId++; }));
    EXPECT_TRUE(differs([](InterfaceRecord& c) { c.productId++; }));
    EXPECT_TRUE(differs([](InterfaceRecord& c) { c.interfaceNumber++; }));
    EXPECT_TRUE(differs([](InterfaceRecord& c) { c.collectionNumber++; }));
    EXPECT_TRUE(differs([](InterfaceRecord& c) { c.connectionType++; }));
    EXPECT_TRUE(differs([](InterfaceRecord& c) { c.role++; }));
    EXPECT_TRUE(differs([](InterfaceRecord& c) { c.usagePage++; }));
    EXPECT_TRUE(differs([](InterfaceRecord& c) { c.usage++; }));
    // partners point at each other and share the role
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].hasPartner) {
            // Partner links are symmetric and both ends carry the same role.
            EXPECT_EQ(rows[rows[i].partner].partner, i);
            EXPECT_EQ(rows[rows[i].partner].role, rows[i].role);
        }
}

TEST(Catalogue, KindAndPageLookups) {
    struct Case {
        int row;
        int kind;
    };
    // the receiver's command row leads to the mouse's wired identity; the keyboard's receiver
    // has no kind row of its own (its page exists from start-up)
    const Case cases[] = {{0, 1}, {1, 1}, {2, -1}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 2}, {10, 3}};
    for (const Case& c : cases) EXPECT_EQ(KindRowForCatalogueRow(c.row), c.kind) << c.row;
    // the device an interface belongs to, by its wired command row
    const int identity[kCatalogueSize] = {0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 10};
    for (int row = 0; row < kCatalogueSize; ++row) EXPECT_EQ(IdentityRow(row), identity[row]) << row;
    // Every kind row has iconVariant 0, so asking for variant 1 finds none.
    EXPECT_EQ(FindKindRow(0x320F, 0x7C1F, 2, 1), -1); // icon variant is part of the key
    EXPECT_EQ(FindCatalogueRow(0x320F, 0x7C20, 6, 0), 6);
    // Rows 6 and 7 share vendor, product and connection type, so the last argument, the role,
    // picks between the command row (0) and the consumer row (255).
    EXPECT_EQ(FindCatalogueRow(0x320F, 0x7C20, 6, 255), 7);
    ASSERT_EQ(DeviceKindTable().size(), 4u);
    EXPECT_STREQ(DeviceKindTable()[2].kindName, "MousePad");
    EXPECT_EQ(DevicePageTable()[1].ledCount, 170);
    EXPECT_EQ(DevicePageTable()[0].hasPowerStatus, 1);
}

TEST(Catalogue, EveryFieldOfEveryRow) {
    struct Row {
        uint16_t vid, pid, mi, col, type, role, page, usage, hasPartner, partner;
    };
    // Columns follow the InterfaceRecord fields in declaration order, ending with the partner
    // link.
    const Row interfaces[kCatalogueSize] = {
        {0x320F, 0x505B, 1, 4, 1, 0, 0xFF1C, 0x92, 1, 2}, {0x320F, 0x505B, 1, 3, 1, 255, 0x0C, 1, 1, 3},
        {0x320F, 0x5088, 1, 4, 9, 0, 0xFF1C, 0x92, 1, 0}, {0x320F, 0x5088, 1, 3, 9, 255, 0x0C, 1, 1, 1},
        {0x320F, 0x7C1F, 1, 4, 2, 0, 0xFF1C, 0x92, 1, 6}, {0x320F, 0x7C1F, 1, 3, 2, 255, 0x0C, 1, 1, 7},
        {0x320F, 0x7C20, 1, 4, 6, 0, 0xFF1C, 0x92, 1, 4}, {0x320F, 0x7C20, 1, 3, 6, 255, 0x0C, 1, 1, 5},
        {0x320F, 0x1004, 1, 4, 3, 0, 0xFF1C, 0x92, 0, 0}, {0x320F, 0x1004, 1, 3, 3, 255, 0x0C, 1, 0, 0},
        {0x0C76, 0x1630, 3, 0, 7, 0, 0x0C, 1, 0, 0},
    };
    ASSERT_EQ(InterfaceCatalogue().size(), size_t(kCatalogueSize));
    for (int i = 0; i < kCatalogueSize; ++i) {
        SCOPED_TRACE(i);
        const InterfaceRecord& r = InterfaceCatalogue()[size_t(i)];
        const Row& w = interfaces[i];
        const std::vector<uint16_t> got = {
            r.vendorId, r.productId, r.interfaceNumber, r.collectionNumber, r.connectionType,
            r.role,     r.usagePage, r.usage,           r.hasPartner,       r.partner};
        EXPECT_EQ(got, (std::vector<uint16_t>{w.vid, w.pid, w.mi, w.col, w.type, w.role, w.page, w.usage,
                                              w.hasPartner, w.partner}));
        // Catalogue rows start unclaimed: found is 0 and the path is empty.
        EXPECT_EQ(r.found, 0);
        EXPECT_TRUE(r.path.empty());
    }

    struct Kind {
        const char* name;
        int dataIndex, vid, pid, type;
    };
    const Kind kinds[kKindCount] = {{"mouse", 1, 0x320F, 0x7C1F, 2},
                                    {"keyboard", 0, 0x320F, 0x505B, 1},
                                    {"MousePad", 2, 0x320F, 0x1004, 3},
                                    {"HD", 3, 0x0C76, 0x1630, 7}};
    struct Page {
        int leds, keys, power, logo;
        const char* xml;
    };
    // Every kind has logoLedIndex -1, and each page XML path is a relative path with backslashes.
    const Page pages[kKindCount] = {{15, 11, 1, -1, "XML\\DeviceXml\\mousedevice.xml"},
                                    {170, 170, 0, -1, "XML\\DeviceXml\\keyboarddevice.xml"},
                                    // the pad's status (charge, phone on the charger) is polled
                                    {15, 0, 1, -1, "XML\\DeviceXml\\mousepaddevice.xml"},
                                    {13, 0, 0, -1, "XML\\DeviceXml\\hs6533device.xml"}};
    ASSERT_EQ(DeviceKindTable().size(), size_t(kKindCount));
    ASSERT_EQ(DevicePageTable().size(), size_t(kKindCount));
    for (int i = 0; i < kKindCount; ++i) {
        SCOPED_TRACE(i);
        const DeviceKindRow& k = DeviceKindTable()[size_t(i)];
        EXPECT_STREQ(k.tabItemXml, "XML\\CustomControlXML\\DeviceOption.xml");
        EXPECT_STREQ(k.tabLayout, "tab_header_device");
        EXPECT_STREQ(k.powerLayout, "device_power_switch");
        EXPECT_STREQ(k.kindName, kinds[i].name);
        EXPECT_EQ(std::vector<int>({k.unused1, k.unused2, k.unused3}), std::vector<int>({0, 0, 0}));
        EXPECT_EQ(std::vector<int>({k.dataIndex, k.vendorId, k.productId, k.connectionType, k.iconVariant}),
                  std::vector<int>({kinds[i].dataIndex, kinds[i].vid, kinds[i].pid, kinds[i].type, 0}));
        // Looking a kind up by its own vendor, product and type with variant 0 returns its own
        // index.
        EXPECT_EQ(FindKindRow(kinds[i].vid, kinds[i].pid, kinds[i].type, 0), i);

        const DevicePageRow& p = DevicePageTable()[size_t(i)];
        EXPECT_EQ(std::vector<int>({p.ledCount, p.keyCount, p.hasPowerStatus, p.logoLedIndex}),
                  std::vector<int>({pages[i].leds, pages[i].keys, pages[i].power, pages[i].logo}));
        EXPECT_STREQ(p.pageXml, pages[i].xml);
        EXPECT_STREQ(p.lightFileName, "morva_light");
    }
}

TEST(Catalogue, SlotMatchingAndAssignment) {
    SlotList slots;
    // a headset path has no collection part: collection 0, row 10
    const std::string headset = "devsim:3#vid_0c76&pid_1630&mi_03";
    // The path yields interface 3 from "&mi_" and has no "&col" part, which is read as collection
    // 0 and matches row 10.
    EXPECT_EQ(slots.MatchFreeSlot(0x0C76, 0x1630, HidDevice::ParsePathNumber(headset, "&mi_"),
                                  HidDevice::ParsePathNumber(headset, "&col")),
              10);
    // usage page and usage must match too
    EXPECT_EQ(slots.AssignSlot(0x320F, 0x7C1F, 1, 4, 0x0C, 1, "p"), -1);
    // The same identity with the catalogue's usage page and usage claims row 4 and stores the
    // path.
    EXPECT_EQ(slots.AssignSlot(0x320F, 0x7C1F, 1, 4, 0xFF1C, 0x92, "p"), 4);
    // A claimed slot no longer matches as free.
    EXPECT_EQ(slots.MatchFreeSlot(0x320F, 0x7C1F, 1, 4), -1); // taken
    EXPECT_EQ(slots.Slot(4).path, "p");
    EXPECT_FALSE(slots.AllFound());
    // Claiming every other row with its own identity returns that row's index each time, and
    // afterwards all 11 slots are found.
    for (int i = 0; i < kCatalogueSize; ++i) {
        const InterfaceRecord r = InterfaceCatalogue()[static_cast<size_t>(i)];
        if (i != 4) {
            EXPECT_EQ(slots.AssignSlot(r.vendorId, r.productId, r.interfaceNumber, r.collectionNumber,
                                       r.usagePage, r.usage, "x"),
                      i);
        }
    }
    EXPECT_TRUE(slots.AllFound());
    // Release frees the slot and clears its stored path.
    slots.Release(4);
    EXPECT_FALSE(slots.IsFound(4));
    EXPECT_TRUE(slots.Slot(4).path.empty());
}

namespace {

// Records what discovery reports, with the slot state seen at the time of each call.
struct Recorder : DiscoveryReceiver {
    // A reference to the fixture's slot list, read from the discovery thread inside each callback.
    SlotList& slots;
    explicit Recorder(SlotList& s) : slots(s) {}
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::pair<int, bool>> events; // slot, found (true) or lost
    int firstPass = 0;
    // Stays true only while every callback saw the slot already updated: found with a path before
    // InterfaceFound, and not found before InterfaceLost.
    bool stateMatched = true;

    void InterfaceFound(int slot) override {
        // The slot state is read before m is taken, so m is never held while calling into
        // SlotList.
        const InterfaceRecord r = slots.Slot(slot);
        std::lock_guard l(m);
        stateMatched = stateMatched && r.found == 1 && !r.path.empty();
        events.emplace_back(slot, true);
        cv.notify_all();
    }
    void InterfaceLost(int slot) override {
        const bool found = slots.IsFound(slot);
        std::lock_guard l(m);
        stateMatched = stateMatched && !found;
        events.emplace_back(slot, false);
        cv.notify_all();
    }
    void FirstPassDone() override {
        std::lock_guard l(m);
        ++firstPass;
        cv.notify_all();
    }
    // True once every wanted pair appears anywhere in events, in any order; extra or repeated
    // events do not matter. False on timeout.
    bool waitFor(std::vector<std::pair<int, bool>> want, milliseconds limit = milliseconds(5000)) {
        std::unique_lock l(m);
        return cv.wait_for(l, limit, [&] {
            for (const auto& w : want)
                if (std::find(events.begin(), events.end(), w) == events.end()) return false;
            return true;
        });
    }
    size_t count() {
        std::lock_guard l(m);
        return events.size();
    }
};

// The simulator's backend, counting the calls and failing the first enumerations on request.
struct CountingBackend : HidBackend {
    // Forwards everything to the simulator's backend, counting the calls along the way.
    explicit CountingBackend(std::shared_ptr<HidBackend> b) : inner(std::move(b)) {}
    bool enumerate(std::vector<InterfaceInfo>& out) override {
        ++enumerations;
        // While failures remain, each enumeration empties out and reports failure without asking
        // the inner backend.
        if (failures > 0) {
            --failures;
            out.clear();
            return false;
        }
        return inner->enumerate(out);
    }
    std::unique_ptr<HidConnection> open(const std::string& node, bool read, bool write,
                                        InterfaceInfo& info) override {
        return inner->open(node, read, write, info);
    }
    std::vector<bool> present(const std::vector<PresenceQuery>& nodes) override {
        ++presenceQueries;
        return inner->present(nodes);
    }
    std::shared_ptr<HidBackend> inner;
    // Atomic because the discovery thread bumps the counters while the test thread reads them and
    // sets failures.
    std::atomic<int> enumerations{0}, presenceQueries{0}, failures{0};
};

// Members are built in declaration order and destroyed in reverse. discovery is destroyed first,
// while the slots, recorder, backend and simulator it uses still exist, and the temp folder
// holding the socket outlives everything else.
struct DiscoveryOnSim : ::testing::Test {
    zv::test::TempFolder dir;
    zv::sim::Simulator sim{dir.path / "sim.sock"};
    SlotList slots;
    Recorder rec{slots};
    std::shared_ptr<CountingBackend> backend =
        std::make_shared<CountingBackend>(MakeDevsimBackend(sim.socketPath()));
    Discovery discovery{slots, rec, backend};
};

// Log lines captured by captureHid, which runs on whichever thread logs, hence the mutex.
std::vector<std::string> g_hidLines;
std::mutex g_hidLinesMutex;
void captureHid(zv::log::Channel, std::string_view text) {
    std::lock_guard l(g_hidLinesMutex);
    g_hidLines.emplace_back(text);
}

} // namespace

TEST_F(DiscoveryOnSim, NoDeviceGivesTheFirstPassNoticeOnce) {
    discovery.Start();
    {
        std::unique_lock l(rec.m);
        ASSERT_TRUE(rec.cv.wait_for(l, seconds(5), [&] { return rec.firstPass > 0; }));
    }
    // several more passes
    std::this_thread::sleep_for(milliseconds(450));
    const auto t0 = steady_clock::now();
    discovery.Stop();
    // Stop must return quickly even while the thread waits between passes.
    EXPECT_LT(steady_clock::now() - t0, milliseconds(500));
    EXPECT_FALSE(discovery.Running());
    std::lock_guard l(rec.m);
    // However many passes ran, the first-pass notice is delivered exactly once.
    EXPECT_EQ(rec.firstPass, 1);
    EXPECT_TRUE(rec.events.empty());
}

TEST_F(DiscoveryOnSim, PlugAndUnplugReportTheRightSlots) {
    discovery.Start();
    {
        std::unique_lock l(rec.m);
        ASSERT_TRUE(rec.cv.wait_for(l, seconds(5), [&] { return rec.firstPass > 0; }));
    }
    struct Case {
        zv::sim::Kind kind;
        zv::sim::Link link;
        std::vector<int> slots;
    };
    const Case cases[] = {
        {zv::sim::Kind::Mouse, zv::sim::Link::Wired, {4, 5}},
        {zv::sim::Kind::Mouse, zv::sim::Link::Receiver, {6, 7}},
        {zv::sim::Kind::Keyboard, zv::sim::Link::Wired, {0, 1}},
        {zv::sim::Kind::Keyboard, zv::sim::Link::Receiver, {2, 3}},
        {zv::sim::Kind::MousePad, zv::sim::Link::Wired, {8, 9}},
        {zv::sim::Kind::Headset, zv::sim::Link::Wired, {10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slots.front());
        // Events are cumulative across cases, so each case counts only the events it adds.
        const size_t before = rec.count();
        const int device = sim.plug(c.kind, c.link);
        std::vector<std::pair<int, bool>> found, lost;
        for (int s : c.slots) {
            found.emplace_back(s, true);
            lost.emplace_back(s, false);
        }
        // generous limit for a loaded machine; the latency itself is measured in bench/hid
        ASSERT_TRUE(rec.waitFor(found));
        for (int s : c.slots) EXPECT_TRUE(slots.IsFound(s));
        // Exactly the case's slots are reported, each once, and nothing else is.
        EXPECT_EQ(rec.count(), before + c.slots.size()); // nothing else, nothing twice
        sim.unplug(device);
        ASSERT_TRUE(rec.waitFor(lost));
        for (int s : c.slots) EXPECT_FALSE(slots.IsFound(s));
    }
    discovery.Stop();
    std::lock_guard l(rec.m);
    EXPECT_EQ(rec.firstPass, 1);
    // The recorder's check held for every found and lost report of all cases.
    EXPECT_TRUE(rec.stateMatched); // the slot was updated before each report
}

TEST_F(DiscoveryOnSim, ReplugOfAnInterfaceIsFoundAgain) {
    // Plugged before Start, so the mouse's slots are found in the first pass.
    const int mouse = sim.plug(zv::sim::Kind::Mouse);
    discovery.Start();
    ASSERT_TRUE(rec.waitFor({{4, true}, {5, true}}));
    // Only the wired link goes away, freeing slots 4 and 5.
    sim.detach(mouse, zv::sim::Link::Wired);
    ASSERT_TRUE(rec.waitFor({{4, false}, {5, false}}));
    sim.attach(mouse, zv::sim::Link::Wired);
    {
        std::unique_lock l(rec.m);
        // After reattaching, slot 4 must be reported found a second time.
        ASSERT_TRUE(rec.cv.wait_for(l, seconds(5), [&] {
            return std::count(rec.events.begin(), rec.events.end(), std::make_pair(4, true)) == 2;
        }));
    }
    discovery.Stop();
}

TEST_F(DiscoveryOnSim, FailedEnumerationsAreRetriedAndSaidOnce) {
    // The first three enumerations fail before the backend is asked at all.
    backend->failures = 3;
    {
        std::lock_guard l(g_hidLinesMutex);
        g_hidLines.clear();
    }
    // The mask sets only the Hid channel's bit, so just HID lines reach captureHid.
    zv::log::setSink(&captureHid, 1u << static_cast<unsigned>(zv::log::Channel::Hid));
    sim.plug(zv::sim::Kind::Mouse);
    discovery.Start();
    bool found = rec.waitFor({{4, true}, {5, true}});
    {
        std::unique_lock l(rec.m);
        found = found && rec.cv.wait_for(l, seconds(5), [&] { return rec.firstPass > 0; });
    }
    discovery.Stop();
    // The sink is cleared after Stop, once the discovery thread no longer logs through it.
    zv::log::setSink(nullptr, 0);
    ASSERT_TRUE(found);
    // At least three failures and then the enumeration that found the mouse.
    EXPECT_GE(backend->enumerations.load(), 4);
    std::lock_guard l(g_hidLinesMutex);
    // Three failed passes produce this message only once.
    EXPECT_EQ(std::count(g_hidLines.begin(), g_hidLines.end(), "HID enumeration failed; retrying every pass"),
              1);
    std::lock_guard r(rec.m);
    // The first-pass notice comes once, after the pass that finally saw the interfaces, and not
    // after the failed ones.
    EXPECT_EQ(rec.firstPass, 1); // after the first pass that saw the interfaces
}

TEST_F(DiscoveryOnSim, NoEnumerationOnceEverySlotIsFound) {
    // Both links of the mouse and the keyboard, plus the pad and the headset, fill all 11 slots.
    const int mouse = sim.plug(zv::sim::Kind::Mouse);
    sim.attach(mouse, zv::sim::Link::Receiver);
    const int keyboard = sim.plug(zv::sim::Kind::Keyboard);
    sim.attach(keyboard, zv::sim::Link::Receiver);
    sim.plug(zv::sim::Kind::MousePad);
    sim.plug(zv::sim::Kind::Headset);
    discovery.Start();
    std::vector<std::pair<int, bool>> all;
    for (int i = 0; i < kCatalogueSize; ++i) all.emplace_back(i, true);
    ASSERT_TRUE(rec.waitFor(all));
    ASSERT_TRUE(slots.AllFound());
    // the pass that found the last slot may still be in its removal test: count from the next one
    const int queries = backend->presenceQueries.load() + 1;
    const int enumerations = backend->enumerations.load();
    const auto deadline = steady_clock::now() + seconds(10);
    // Waits, up to the shared 10 s deadline, for three more passes' presence queries.
    while (backend->presenceQueries.load() < queries + 3 && steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(10));
    EXPECT_GE(backend->presenceQueries.load(), queries + 3) << "removal is still tested every pass";
    // With every slot found, passes keep testing for removal but no longer enumerate.
    EXPECT_EQ(backend->enumerations.load(), enumerations);
    // and one interface gone brings the enumeration back
    sim.detach(mouse, zv::sim::Link::Receiver);
    ASSERT_TRUE(rec.waitFor({{6, false}, {7, false}}));
    // Uses the same deadline set before the first wait, not a fresh one.
    while (backend->enumerations.load() == enumerations && steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(10));
    EXPECT_GT(backend->enumerations.load(), enumerations);
    discovery.Stop();
}
