/*
 * Starts one headless Qt application for the whole test run, points the UI resource manager at the
 * source tree's skin folder, loads the English language file and registers three control classes
 * by name. CreateElement turns a skin element's class name into a widget, and both SkinWnd and the
 * tests' own builder callbacks use it. SkinWnd records every notification it receives so that
 * tests can filter them by type afterwards. WaitFor runs the event loop until a condition holds or
 * a time limit passes.
 */
#include "ControlsTestSupport.h"

#include "controls/DeviceKeyButton.h"
#include "controls/LightControl.h"
#include "controls/MpDevicePower.h"
#include "controls/SelectPanel.h"
#include "ui/ColorPalette.h"

#include <QApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace zvtest {

namespace {

// gtest calls SetUp once before the first test and TearDown once after the last, so every test
// shares this one application and the controls registered here.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // An existing platform setting is kept; otherwise the offscreen platform lets widgets be
        // built without a display.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static because QApplication keeps references to argc and argv for as long as it lives.
        static int argc = 1;
        static char name[] = "controls_tests";
        static char* argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
        zv::ui::CResourceManager::Instance().SetResourcePath(QStringLiteral(ZENTROVI_SOURCE_DIR "/skin"));
        zv::ui::CResourceManager::Instance().LoadLanguage(QStringLiteral("lan_en.xml"));
        zv::ui::RegisterControl<zv::controls::CMpDevicePowerUI>(QStringLiteral("CMpDevicePowerUI"));
        zv::ui::RegisterControl<zv::controls::CSelectPanelUI>(QStringLiteral("CSelectPanelUI"));
        zv::ui::RegisterControl<zv::controls::CDeviceKeyButtonUI>(QStringLiteral("CDeviceKeyButtonUI"));
    }
    void TearDown() override {
        delete m_app;
        m_app = nullptr;
    }

private:
    QApplication* m_app = nullptr;
};

// Registered during static initialisation, which is before gtest runs any test; the pointer itself
// is never read.
const auto* g_env = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace

QWidget* CreateElement(const QString& cls) {
    // Names match without regard to case, so "selectpanel" also yields a CSelectPanelUI.
    const auto is = [&cls](const char* name) {
        return cls.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("SelectPanel")) return new zv::controls::CSelectPanelUI;
    if (is("DeviceKeyButton")) return new zv::controls::CDeviceKeyButtonUI;
    if (is("MpDevicePower")) return new zv::controls::CMpDevicePowerUI;
    if (is("CLightControlUI")) return new zv::controls::CLightControlUI;
    if (is("CColorPaletteUI")) return new zv::ui::CColorPaletteUI;
    // The device classes and the tab item belong to the device layer; their skins only need a
    // container here.
    for (const char* stand : {"ZentroviMouseDevice", "ZentroviKeyboardDevice", "ZentroviMousePadDevice",
                              "ZentroviHS6533Device", "CDeviceOptionUI", "DeviceProfile"})
        if (is(stand)) return new QWidget;
    // Any name not listed gives nullptr.
    return nullptr;
}

QWidget* SkinWnd::CreateControl(const QString& cls) {
    return CreateElement(cls);
}

void SkinWnd::Notify(zv::ui::TNotifyUI& msg) {
    // Notes are appended in arrival order and are never cleared here.
    notes.push_back({msg.sType, msg.SenderName(), msg.wParam});
}

std::vector<Note> SkinWnd::NotesOf(const QString& type) const {
    std::vector<Note> out;
    for (const Note& n : notes)
        if (n.type == type) out.push_back(n);
    return out;
}

bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        // The condition is checked before the clock, so one that already holds returns true at
        // once; the clock check only fails once the elapsed time exceeds timeoutMs.
        if (t.elapsed() > timeoutMs) return false;
        // Each pass processes events for at most 10 ms before the condition is checked again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace zvtest
