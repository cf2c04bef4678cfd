// How the main window and its device pages look at the window zooms a user meets: texts fit,
// fonts grow with the zoom, radio buttons are drawn in the skin's style, and the device strip
// stays put when the power panel goes.
#include "app/ControlRegistry.h"
#include "app/ElementCreators.h"
#include "app/MainWnd.h"
#include "app/QtTestApp.h"
#include "app/Tour.h"
#include "ui/Builder.h"
#include "ui/Controls.h"
#include "ui/Resource.h"
#include "ui/Screenshot.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyleOptionButton>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

using namespace zv::ui;
using zv::app::CMainWnd;

namespace {

// Skin files of the four device pages, each built into a page of the window's device_switch stack
// in SetUp.
const char* const kPages[] = {"XML\\DeviceXml\\mousedevice.xml", "XML\\DeviceXml\\keyboarddevice.xml",
                              "XML\\DeviceXml\\mousepaddevice.xml", "XML\\DeviceXml\\hs6533device.xml"};

// The main window's element names; a device class not registered here is a plain container.
class Elements : public IDialogBuilderCallback {
public:
    explicit Elements(CMainWnd& main) : m_main(main) {}
    QWidget* CreateControl(const QString& cls) override {
        if (QWidget* w = m_main.CreateControl(cls)) return w;
        if (cls.startsWith(QLatin1String("Zentrovi"), Qt::CaseInsensitive)) return new QWidget;
        return nullptr;
    }

private:
    CMainWnd& m_main;
};

class Look : public ::testing::Test {
protected:
    // Loads the English texts and the program's style sheet once, since text fitting and font
    // sizes depend on both.
    static void SetUpTestSuite() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        const auto home = std::filesystem::temp_directory_path() / ("zv-look-" + std::to_string(::getpid()));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home / "data").string()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / "config").string()));
        zvtest::qtApp();
        zv::app::registerControlClasses();
        ASSERT_TRUE(CResourceManager::Instance().LoadLanguage(QStringLiteral("lan_en.xml")));
        ASSERT_TRUE(CResourceManager::Instance().LoadStyleSheet());
    }
    // The style sheet is set on the whole application, so it is cleared for any suite that runs
    // later in the process.
    static void TearDownTestSuite() { qApp->setStyleSheet(QString()); }
    // Builds every device page into the stack, then hides the no-device notice and shows the pages
    // and the device bar, so the window is laid out as it would be with a device connected.
    void SetUp() override {
        zv::app::addElementCreators(wnd);
        ASSERT_TRUE(wnd.Create(nullptr, QStringLiteral("Talvorn Software")));
        pages = wnd.FindControl<QStackedWidget>(QStringLiteral("device_switch"));
        ASSERT_NE(pages, nullptr);
        Elements elements(wnd);
        for (const char* skin : kPages) {
            QWidget* page = CDialogBuilder().Create(QString::fromLatin1(skin), &elements);
            ASSERT_NE(page, nullptr) << skin;
            AddControl(pages, page);
            built.push_back(page);
        }
        SetVisible(wnd.FindControl(QStringLiteral("No_device_Link")), false);
        SetVisible(pages, true);
        SetVisible(wnd.FindControl(QStringLiteral("device_bar")), true);
    }
    void TearDown() override {
        if (!wnd.IsClosed()) wnd.Close(IDOK);
    }
    // Makes the page current, sets the zoom and fits the window; the render then lays everything
    // out, so the geometries and fonts read afterwards are settled.
    void show(QWidget* page, int dpi) {
        pages->setCurrentWidget(page);
        wnd.SetDPI(dpi);
        zv::app::fitMainWindow(wnd);
        RenderWidget(&wnd); // lays the window out as a screenshot would
    }

    CMainWnd wnd;
    QStackedWidget* pages = nullptr;
    std::vector<QWidget*> built;
};

// Each page with each of its panels (the pages of its tab layouts) in turn.
template <class F> void forEachPanel(QWidget* page, F&& check) {
    // The page is checked as built, then at each non-current index of every stack in it. Each
    // stack is put back to its shown index so the next stack starts from the page's own state: a
    // stack of three showing 0 adds checks named "stack 1" and "stack 2".
    check(QStringLiteral("first"));
    for (auto* stack : page->findChildren<QStackedWidget*>()) {
        const int shown = stack->currentIndex();
        for (int i = 0; i < stack->count(); ++i) {
            if (i == shown) continue;
            stack->setCurrentIndex(i);
            check(QStringLiteral("%1 %2").arg(stack->objectName()).arg(i));
        }
        stack->setCurrentIndex(shown);
    }
}

TEST_F(Look, EveryPageFitsItsTextsAndGrowsItsFontsWithTheZoom) {
    for (QWidget* page : built) {
        forEachPanel(page, [&](const QString& panel) {
            const std::string where = (page->objectName() + QLatin1Char(' ') + panel).toStdString();
            show(page, 96);
            // the font of every shown text at 100 %
            std::map<QWidget*, qreal> base;
            // Only labels and buttons visible within the window at 96 dpi are recorded; these same
            // widgets are compared at the higher zooms.
            for (QWidget* w : wnd.findChildren<QWidget*>())
                if ((qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) && w->isVisibleTo(&wnd))
                    base[w] = QFontInfo(w->font()).pointSizeF();
            // More than ten texts shows the page really rendered its content before the
            // comparisons mean anything.
            ASSERT_GT(base.size(), 10u) << where;
            EXPECT_EQ(zv::app::clippedTexts(&wnd).join(QStringLiteral("; ")).toStdString(), "")
                << where << " at 100 %";
            // every panel at 150 %, the default of a full-HD screen; the first also at 200 %
            for (int dpi : {144, 192}) {
                // Only the first panel is also checked at 200 %.
                if (dpi == 192 && panel != QLatin1String("first")) continue;
                show(page, dpi);
                EXPECT_EQ(zv::app::clippedTexts(&wnd).join(QStringLiteral("; ")).toStdString(), "")
                    << where << " at " << dpi * 100 / 96 << " %";
                QStringList unzoomed;
                for (const auto& [w, pt] : base)
                    if (const qreal now = QFontInfo(w->font()).pointSizeF(); now < pt * dpi / 96.0 * 0.9)
                        unzoomed
                            << QStringLiteral("%1 %2 pt, was %3 pt").arg(w->objectName()).arg(now).arg(pt);
                EXPECT_EQ(unzoomed.join(QStringLiteral("; ")).toStdString(), "")
                    << where << " at " << dpi * 100 / 96 << " %";
            }
        });
    }
    wnd.SetDPI(96);
}

// The mean colour of an image: two marks drawn alike agree in it, whatever their pixel offsets.
QColor meanColour(const QImage& image) {
    double r = 0, g = 0, b = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            r += c.redF();
            g += c.greenF();
            b += c.blueF();
        }
    // The floor of 1 keeps an empty image from dividing by zero; it then gives black.
    const double n = std::max(1, image.width() * image.height());
    return QColor::fromRgbF(float(r / n), float(g / n), float(b / n));
}

TEST_F(Look, RadioButtonsOfEveryPageLookAlike) {
    // the mark of each radio button as drawn, by chosen and enabled state
    std::map<std::pair<bool, bool>, std::pair<QColor, std::string>> first;
    int seen = 0;
    for (QWidget* page : built) {
        show(page, 96);
        for (auto* radio : page->findChildren<QRadioButton*>()) {
            QStyleOptionButton option;
            option.initFrom(radio);
            // The indicator rectangle is in logical pixels, and the render is in device pixels.
            // Scaling both corner and size by the pixel ratio picks the same area out, so at ratio
            // 2 a 16 by 16 mark at (2, 3) becomes 32 by 32 at (4, 6).
            const QRect mark =
                radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
            const QImage image = RenderWidget(radio);
            ASSERT_FALSE(image.isNull());
            const qreal ratio = image.devicePixelRatio();
            const QColor drawn = meanColour(image.copy(QRect(mark.topLeft() * ratio, mark.size() * ratio)));
            auto& [want, name] = first[{radio->isChecked(), radio->isEnabled()}];
            if (!want.isValid()) {
                want = drawn;
                name = radio->objectName().toStdString();
            } else {
                // The largest difference over the three 0 to 255 channels; up to 8 is allowed for
                // antialiasing of the mean.
                const int apart =
                    std::max({std::abs(drawn.red() - want.red()), std::abs(drawn.green() - want.green()),
                              std::abs(drawn.blue() - want.blue())});
                EXPECT_LE(apart, 8) << radio->objectName().toStdString() << " " << drawn.name().toStdString()
                                    << " differs from " << name << " " << want.name().toStdString();
            }
            ++seen;
        }
    }
    EXPECT_GE(first.size(), 2u) << "chosen and unchosen radio buttons";
    EXPECT_GT(seen, 10);
}

TEST_F(Look, DeviceStripKeepsItsPlaceWhenThePowerPanelGoes) {
    // At 150 % the strip and the next button must have the same geometry with the power panel
    // shown and hidden.
    show(built.front(), 144);
    QWidget* power = wnd.FindControl(QStringLiteral("device_power_switch"));
    QWidget* next = wnd.FindControl(QStringLiteral("device_select_next"));
    QWidget* strip = wnd.FindControl(QStringLiteral("device_select_layout"));
    ASSERT_TRUE(power && next && strip);
    SetVisible(power, true);
    // A render after each visibility change lays the window out again before geometries are read.
    RenderWidget(&wnd);
    const QRect stripShown = strip->geometry(), nextShown = next->geometry();
    SetVisible(power, false);
    RenderWidget(&wnd);
    EXPECT_EQ(strip->geometry(), stripShown);
    EXPECT_EQ(next->geometry(), nextShown);
    wnd.SetDPI(96);
}

} // namespace
