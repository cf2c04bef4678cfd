// The mouse's recoil memory on the simulator: the four gun documents as one image, by cable and
// through the receiver, and nothing while the receiver has no link.
#include "devices/DeviceKinds.h"
#include "devices/DeviceTestSupport.h"
#include "macros/ShootData.h"
#include "profiles/JsonFile.h"
#include "sim/Firmware.h"

#include <gtest/gtest.h>

namespace {

using namespace zv::devices;
using zv::macros::Bullet;
namespace cmd = zv::sim::cmd;

class ShootWrites : public ::testing::Test {
protected:
    static void SetUpTestSuite() { zvtest::qtApp(); }
    void SetUp() override {
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.path.string()));
        mouse.SetKindName(QStringLiteral("mouse"));
        mouse.SetKindIndex(0);
        // Gun g, bullet b: x = g + b to the left, y = 3b + 300 (the mouse takes its low byte).
        for (int g = 0; g < zv::macros::kGunCount; ++g) {
            for (int b = 0; b < zv::macros::kBulletCount; ++b)
                zv::macros::SetBullet(docs[g], b, Bullet{true, false, g + b, 3 * b + 300, 90});
            ASSERT_TRUE(zv::json::WriteJson(mouse.UserFolder() / zv::macros::ShootDocumentName(g), docs[g]));
        }
    }
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }

    zvtest::SimFolder data;
    zvtest::SimBench bench;
    CZentroviMouseDevice mouse;
    std::array<Json::Value, zv::macros::kGunCount> docs;
};

TEST_F(ShootWrites, FourPatternsLandInTheRecoilAreaByCableAndThroughTheReceiver) {
    const auto image = zv::macros::BuildShootImage(docs);
    ASSERT_EQ(image.size(), 2920u);
    struct Case {
        zv::sim::Link link;
        std::uint16_t productId;
        int mode;
        std::size_t chunk;
    };
    for (const Case& c :
         {Case{zv::sim::Link::Wired, 0x7c1f, 1, 56}, Case{zv::sim::Link::Receiver, 0x7c20, 2, 24}}) {
        SCOPED_TRACE(c.mode);
        const int dev = bench.sim.plug(zv::sim::Kind::Mouse, c.link);
        ASSERT_TRUE(mouse.Channel().OpenInterface(c.mode, bench.path(c.productId, 4)));
        mouse.SendShootData();
        EXPECT_EQ(bench.sim.read(dev, zv::sim::Area::Recoil, 0, image.size()), image);
        EXPECT_EQ(bench.sim.requests(dev, cmd::WriteShootData), (image.size() + c.chunk - 1) / c.chunk);
        EXPECT_FALSE(bench.sim.inConfig(dev));
        mouse.Channel().CloseInterfaces();
        bench.sim.unplug(dev);
    }
}

TEST_F(ShootWrites, ASleepingMouseBehindItsReceiverIsLeftAsItIs) {
    const int dev = bench.sim.plug(zv::sim::Kind::Mouse, zv::sim::Link::Receiver);
    ASSERT_TRUE(mouse.Channel().OpenInterface(2, bench.path(0x7c20, 4)));
    bench.sim.setLinkUp(dev, false);
    mouse.SendShootData();
    EXPECT_EQ(bench.sim.requests(dev, cmd::WriteShootData), 0u);
    EXPECT_FALSE(bench.sim.inConfig(dev));
    // Without any connection nothing is attempted either.
    mouse.Channel().CloseInterfaces();
    bench.sim.setLinkUp(dev, true);
    mouse.SendShootData();
    EXPECT_EQ(bench.sim.requests(dev, cmd::WriteShootData), 0u);
}

} // namespace
