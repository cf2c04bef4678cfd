/*
 * Sets up what all UI tests share and the hooks of the sample window. A global gtest environment
 * creates the QApplication, offscreen unless a platform is set, and points the resource manager at
 * the test skin before any test runs. SampleWnd's overrides record each notification and message
 * into vectors that tests inspect, and WaitFor polls a condition while pumping events.
 */
#include "UiTestSupport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QThread>
#include <gtest/gtest.h>

namespace zv::ui::test {

namespace {
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static, because QApplication keeps argc and argv for as long as it exists.
        static int argc = 1;
        static char name[] = "ui_tests";
        static char* argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
        CResourceManager::Instance().SetResourcePath(QStringLiteral(ZENTROVI_TEST_DATA_DIR "/skin"));
        // Registered so the skin's CSampleBoxUI element is built through the factory.
        RegisterControl<CSampleBoxUI>(QStringLiteral("CSampleBoxUI"));
    }
    void TearDown() override {
        delete m_app;
        m_app = nullptr;
    }

private:
    QApplication* m_app = nullptr;
};

const auto* g_env = ::testing::AddGlobalTestEnvironment(new QtEnvironment);
} // namespace

QWidget* SampleWnd::CreateControl(const QString& cls) {
    if (cls.compare(QLatin1String("SubPanel"), Qt::CaseInsensitive) == 0)
        return CDialogBuilder().Create(QStringLiteral("XML\\Sub\\Panel.xml"), this);
    return nullptr;
}

void SampleWnd::Notify(TNotifyUI& msg) {
    notes.push_back({msg.sType, msg.SenderName(), msg.wParam, msg.lParam});
    if (msg.sType == "killfocus")
        if (auto* e = qobject_cast<QLineEdit*>(msg.pSender)) editTextAtKillFocus = e->text();
}

LRESULT SampleWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    // The calling thread's id is stored so cross-thread tests can check where a message was
    // handled.
    messages.push_back({uMsg, wParam, lParam, std::this_thread::get_id()});
    if (uMsg == WM_CLOSE && refuseClose) bHandled = true;
    if (uMsg == WM_DESTROY && onDestroy) onDestroy();
    if (uMsg == WM_MENUCLICK) lastMenuItem = reinterpret_cast<const MenuCmd*>(lParam)->szName;
    if (uMsg == 3090) return 77;
    return 0;
}

std::vector<Note> SampleWnd::Significant() const {
    static const QStringList noise = {"msenter", "msleave", "setfocus", "windowsize", "windowinit"};
    std::vector<Note> out;
    for (const Note& n : notes)
        if (!noise.contains(n.type)) out.push_back(n);
    return out;
}

bool WaitFor(const std::function<bool()>& pred, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!pred()) {
        if (deadline.hasExpired()) return false;
        // Events are handled for at most 20 ms per round, then the thread sleeps 1 ms before the
        // condition is checked again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

} // namespace zv::ui::test
