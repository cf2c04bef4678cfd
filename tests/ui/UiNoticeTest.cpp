// The short notice at the bottom of a window: where it shows, how it follows the window's zoom and
// size, what replaces it, and that it goes away by itself.
#include "UiTestSupport.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

using namespace zv::ui;
using namespace zv::ui::test;

namespace {

class NoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        wnd = std::make_unique<SampleWnd>();
        ASSERT_NE(wnd->Create(nullptr, "Talvorn Software"), 0u);
        wnd->ShowWindow();
        ASSERT_TRUE(WaitFor([&] { return wnd->isVisible(); }));
    }
    QLabel* label() const {
        return wnd->findChild<QLabel*>(QStringLiteral("notice"), Qt::FindDirectChildrenOnly);
    }
    // Bottom centre of the window, the given gap (in pixels) above its lower edge.
    void expectAtBottomCentre(int gap) const {
        const QRect g = label()->geometry();
        EXPECT_LE(std::abs(g.center().x() - wnd->width() / 2), 1) << g.x() << " of " << wnd->width();
        EXPECT_EQ(g.bottom() + 1, wnd->height() - gap);
        EXPECT_GE(g.left(), 0);
        EXPECT_LE(g.right(), wnd->width());
    }
    std::unique_ptr<SampleWnd> wnd;
};

TEST_F(NoticeTest, ShowsAtTheBottomCentreZoomedWithTheWindowAndFollowsItsSize) {
    const struct {
        int dpi;
        int gap, paddingX; // 24 and 14 skin units
    } cases[] = {{96, 24, 14}, {144, 36, 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        wnd->SetDPI(c.dpi);
        // A control deep in the window finds the window's notice.
        ShowNotice(wnd->FindControl(QStringLiteral("ok_btn")), QStringLiteral("Mouse: saved"));
        ASSERT_NE(label(), nullptr);
        EXPECT_TRUE(label()->isVisible());
        EXPECT_EQ(label()->text(), QStringLiteral("Mouse: saved"));
        EXPECT_EQ(label()->contentsMargins().left(), c.paddingX);
        expectAtBottomCentre(c.gap);
        wnd->resize(wnd->width() + 120, wnd->height() + 80);
        expectAtBottomCentre(c.gap);
    }
}

TEST_F(NoticeTest, ANewerNoticeReplacesTheShownOneAndEachGoesAwayByItself) {
    ShowNotice(wnd.get(), QStringLiteral("Saved"));
    ShowNotice(wnd.get(), QStringLiteral("Not written: the mouse did not answer"), NoticeKind::Failed);
    EXPECT_EQ(wnd->findChildren<QLabel*>(QStringLiteral("notice")).size(), 1);
    EXPECT_EQ(label()->text(), QStringLiteral("Not written: the mouse did not answer"));
    EXPECT_EQ(label()->property("kind").toString(), QStringLiteral("failed"));
    EXPECT_TRUE(WaitFor([&] { return !label()->isVisible(); }, 15000)) << "it fades out by itself";
    // Never in the way: no focus, no mouse.
    EXPECT_EQ(label()->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(label()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

} // namespace
