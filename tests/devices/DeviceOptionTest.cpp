// The device tab item: its icon table and the timers that drive a connected device.
#include "controls/DeviceOption.h"
#include "app/QtTestApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

using zv::controls::CDeviceOptionUI;

// Counts each call the tab item makes. IsLinkUp can be held open: with holdQuery set it marks
// queryEntered and spins until releaseQuery, then marks queryDone, so a test can tell whether the
// caller waited for the answer. The fields read from another thread are atomics.
struct FakeDevice final : zv::controls::IDeviceOptionTarget {
    void SendLightState() override { ++lightStates; }
    void LoadFromDevice() override { ++loads; }
    void SyncFromDevice() override { ++syncs; }
    void PeriodicOperation3() override {}
    void PeriodicOperation4() override {}
    void PollStatus() override { ++polls; }
    bool IsLinkUp() override {
        ++linkQueries;
        // A receiver slow to answer: the query stays out until the test lets it go.
        if (holdQuery.load()) {
            queryEntered = true;
            while (!releaseQuery.load()) std::this_thread::yield();
        }
        queryDone = true;
        return linkUp.load();
    }
    bool HasPowerStatus() const override { return power; }
    bool CommandChannelOpen() const override { return open; }
    bool CommandChannelWireless() const override { return wireless; }
    bool WindowActive() const override { return false; }
    int KindIndex() const override { return 0; }
    zv::ui::HWND MainWindowHandle() const override { return 0; }

    int lightStates = 0, loads = 0, syncs = 0, polls = 0;
    std::atomic<int> linkQueries{0};
    std::atomic<bool> linkUp{true};
    std::atomic<bool> holdQuery{false}, queryEntered{false}, releaseQuery{false}, queryDone{false};
    bool power = true, open = true, wireless = false;
};

// Each connection type and variant maps to a file stem. Types 6, 0 and 9 fall back to "unknow",
// and type 3 with variant 2 has no entry at all. An item given an unknown variant keeps the images
// it already had.
TEST(DeviceOptionIcons, EveryConnectionTypeHasItsImagesAndNameText) {
    struct Case {
        int type, variant;
        const char* stem;
    } cases[] = {{1, 0, "kb"}, {2, 0, "ms"},  {3, 0, "hard_mp"}, {3, 1, "soft_mp"}, {4, 0, "hd"},
                 {7, 0, "hd"}, {5, 0, "hub"}, {6, 0, "unknow"},  {0, 0, "unknow"},  {9, 0, "unknow"}};
    for (const Case& c : cases) {
        const auto* icons = zv::controls::DeviceOptionIconsFor(c.type, c.variant);
        ASSERT_NE(icons, nullptr) << c.type;
        const std::string stem = std::string("common/device_ico/") + c.stem;
        EXPECT_EQ(icons->normal, stem + "_device_normal.png");
        EXPECT_EQ(icons->selected, stem + "_device_selected.png");
        EXPECT_EQ(icons->synchroNormal, stem + "_device_synchro_normal.png");
        EXPECT_EQ(icons->synchroSelected, stem + "_device_synchro_selected.png");
        EXPECT_EQ(icons->nameText, std::string(c.stem) + "_device_name_text");
    }
    EXPECT_EQ(zv::controls::DeviceOptionIconsFor(3, 2), nullptr);

    zvtest::qtApp();
    CDeviceOptionUI item;
    EXPECT_EQ(item.NormalImage(), QStringLiteral("common/device_ico/unknow_device_normal.png"));
    item.SetType(2, 0);
    EXPECT_EQ(item.SelectedImage(), QStringLiteral("common/device_ico/ms_device_selected.png"));
    item.SetType(3, 5); // unknown pad variant: the mouse's images stay
    EXPECT_EQ(item.SelectedImage(), QStringLiteral("common/device_ico/ms_device_selected.png"));
}

class Timers : public ::testing::Test {
protected:
    static void SetUpTestSuite() { zvtest::qtApp(); }
    // Each test starts with the item linked to a fresh fake, so the counts begin at 0.
    void SetUp() override { item.LinkDevice(&dev, nullptr); }
    FakeDevice dev;
    CDeviceOptionUI item;
};

TEST_F(Timers, ConnectionByCableLoadsThenStreamsAndPolls) {
    // Armed with 1 ms the connected timer fires at once. On a wired link it loads once, then
    // streams light and polls, and never asks about the link.
    item.Arm(CDeviceOptionUI::kTimerConnected, 1);
    ASSERT_TRUE(zvtest::waitFor([&] { return dev.loads == 1 && dev.lightStates >= 3 && dev.polls >= 1; }));
    EXPECT_EQ(dev.linkQueries.load(), 0); // no receiver, no question
    // a closed channel ends the light tick
    dev.open = false;
    const int before = dev.lightStates;
    ASSERT_TRUE(zvtest::waitFor([&] { return dev.lightStates > before; }));
    const int after = dev.lightStates;
    // The predicate is never true, so this only waits 100 ms to show that no further light tick
    // comes once the channel is closed.
    zvtest::waitFor([] { return false; }, 100);
    EXPECT_EQ(dev.lightStates, after);
    EXPECT_EQ(dev.loads, 1);
}

TEST_F(Timers, AReceiverWithoutLinkIsRetriedAndCountedUntilTheLinkComesUp) {
    // With a wireless link that is down, each fire counts a retry and loads nothing.
    dev.wireless = true;
    dev.linkUp = false;
    item.Arm(CDeviceOptionUI::kTimerConnected, 1);
    ASSERT_TRUE(zvtest::waitFor([&] { return item.RetryCount() == 1; }));
    EXPECT_EQ(dev.loads, 0);
    // the retry comes 3 s later; bring the link up and fire it now
    dev.linkUp = true;
    // Re-arming with the link up loads once and resets the retry count to 0.
    item.Arm(CDeviceOptionUI::kTimerConnected, 1);
    ASSERT_TRUE(zvtest::waitFor([&] { return dev.loads == 1; }));
    EXPECT_EQ(item.RetryCount(), 0);
    EXPECT_TRUE(zvtest::waitFor([&] { return dev.lightStates >= 1; }));
}

TEST_F(Timers, SyncRequestAndStatusPollRunOnTheirTimers) {
    item.Arm(CDeviceOptionUI::kTimerSync, 1);
    ASSERT_TRUE(zvtest::waitFor([&] { return dev.syncs == 1; }));
    dev.power = false;
    // With power status off the status timer polls once and does not arm itself again, which the
    // 50 ms wait below confirms.
    item.Arm(CDeviceOptionUI::kTimerStatus, 1);
    ASSERT_TRUE(zvtest::waitFor([&] { return dev.polls == 1; }));
    // without power status it is not re-armed
    zvtest::waitFor([] { return false; }, 50);
    EXPECT_EQ(dev.polls, 1);
}

TEST_F(Timers, StopAllWaitsForALinkQueryThatIsStillOut) {
    dev.wireless = true;
    dev.holdQuery = true;
    item.Arm(CDeviceOptionUI::kTimerLinkWatch, 1);
    ASSERT_TRUE(zvtest::waitFor([&] { return dev.queryEntered.load(); }));
    // The answer comes only once the stop has begun: StopAll must wait for it.
    std::atomic<bool> stopping{false};
    // Releases the held link query only once `stopping` is set, just before StopAll. queryDone
    // being true when StopAll returns shows that StopAll waited for the query.
    std::thread receiver([&] {
        while (!stopping.load()) std::this_thread::yield();
        dev.releaseQuery = true;
    });
    stopping = true;
    item.StopAll();
    EXPECT_TRUE(dev.queryDone.load());
    receiver.join();
    // The answer that came is dropped: nothing is shown or loaded for a stopped item.
    QCoreApplication::processEvents();
    EXPECT_EQ(dev.loads, 0);
    EXPECT_EQ(dev.linkQueries.load(), 1);
}

} // namespace
