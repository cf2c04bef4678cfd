// The program's bus service driven by an outside client (gdbus), as other programs use it.
#include "app/AppService.h"
#include "app/Automation.h"
#include "app/ControlRegistry.h"
#include "app/FileChoice.h"
#include "app/MainWnd.h"
#include "app/PrivateBus.h"
#include "app/QtTestApp.h"
#include "app/SingleInstance.h"
#include "ui/Controls.h"
#include "windows/MsgWnd.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QProcess>
#include <QSignalSpy>

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

using namespace zv::ui;

namespace {

// One private bus daemon for the whole suite. It is created before the application object and is
// checked at the start of every test.
zvtest::PrivateBus* bus = nullptr;

// -1 means gdbus never started; -2 means it was still running when the 20-second wait ended.
struct GdbusResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs gdbus while this process keeps serving the bus.
GdbusResult gdbus(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("gdbus"), args);
    GdbusResult r;
    if (!p.waitForStarted(5000)) return r;
    zvtest::waitFor([&] { return p.state() == QProcess::NotRunning; }, 20000);
    r.exitCode = p.state() == QProcess::NotRunning ? p.exitCode() : -2;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Builds "gdbus call --session --dest <service> --object-path <path> --method
// <interface>.<method>" and then appends the method's arguments as text.
GdbusResult call(const QString& method, const QStringList& args = {}) {
    QStringList a{QStringLiteral("call"),
                  QStringLiteral("--session"),
                  QStringLiteral("--dest"),
                  QString::fromLatin1(zv::app::kServiceName),
                  QStringLiteral("--object-path"),
                  QString::fromLatin1(zv::app::kObjectPath),
                  QStringLiteral("--method"),
                  QString::fromLatin1(zv::app::kInterface) + QLatin1Char('.') + method};
    return gdbus(a + args);
}

// Keeps what a bus signal carried.
class SignalCatcher : public QObject {
    Q_OBJECT
public:
    // The arguments of the most recent signal only; `count` tells how many arrived.
    QVariantList arguments;
    int count = 0;
public Q_SLOTS:
    void onMessage(const QDBusMessage& message) {
        arguments = message.arguments();
        ++count;
    }
};

class Bus : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        bus = new zvtest::PrivateBus;
        // A folder per process id keeps the test's data and config files apart from the user's and
        // from other runs. The variables are set before the application object is made.
        const auto home =
            std::filesystem::temp_directory_path() / ("zv-bustest-" + std::to_string(::getpid()));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home / "data").string()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / "config").string()));
        zvtest::qtApp();
        zv::app::registerControlClasses();
    }
    static void TearDownTestSuite() {
        delete bus;
        bus = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(bus->ok()) << "dbus-daemon did not start";
        // The single-instance claim is made once per process, so later tests keep the first claim
        // instead of asking again.
        static bool claimed = false;
        if (!claimed) {
            ASSERT_EQ(zv::app::claimSingleInstance(), zv::app::InstanceRole::Primary);
            claimed = true;
        }
        // Every test gets a fresh service and main window. The service is registered before the
        // window is built, because the window is handed its pointer.
        service = std::make_unique<zv::app::AppService>();
        ASSERT_TRUE(service->registerObject());
        wnd = std::make_unique<zv::app::CMainWnd>(service.get());
        ASSERT_TRUE(wnd->Create(nullptr, QStringLiteral("Talvorn Software")));
        wnd->ShowWindow();
        ASSERT_TRUE(zvtest::waitFor([&] { return wnd->ScreenSize().isValid(); }));
    }
    void TearDown() override {
        // The window is closed and destroyed before the service it points to. The object path is
        // unregistered so the next SetUp can register a new service there.
        wnd->Close(IDOK);
        wnd.reset();
        QDBusConnection::sessionBus().unregisterObject(QString::fromLatin1(zv::app::kObjectPath));
        service.reset();
    }

    std::unique_ptr<zv::app::AppService> service;
    std::unique_ptr<zv::app::CMainWnd> wnd;
};

} // namespace

TEST_F(Bus, LightControlRequestSwitchesLightControlAndTheButtonText) {
    QWidget* status = wnd->FindControl(QStringLiteral("control_light_status"));
    ASSERT_TRUE(wnd->LightControl());
    // With the first argument 1, a second argument of 0 turns light control off and 1 turns it
    // back on, and the button's text key follows.
    auto r = call(QStringLiteral("LightControlRequest"), {QStringLiteral("1"), QStringLiteral("0")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_FALSE(wnd->LightControl());
    EXPECT_EQ(GetTextKey(status), QStringLiteral("light_control_off_text"));
    r = call(QStringLiteral("LightControlRequest"), {QStringLiteral("1"), QStringLiteral("1")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(wnd->LightControl());
    EXPECT_EQ(GetTextKey(status), QStringLiteral("light_control_on_text"));
}

TEST_F(Bus, BadArgumentsAreRefusedAndChangeNothing) {
    // Each pair is out of range in one argument: a first of 0 or 2, or a second of 2 or the
    // largest uint32. Light control must still be on after every refusal.
    const QStringList bad[] = {
        {QStringLiteral("0"), QStringLiteral("0")},
        {QStringLiteral("2"), QStringLiteral("1")},
        {QStringLiteral("1"), QStringLiteral("2")},
        {QStringLiteral("1"), QStringLiteral("4294967295")},
    };
    for (const QStringList& args : bad) {
        const auto r = call(QStringLiteral("LightControlRequest"), args);
        EXPECT_NE(r.exitCode, 0) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String("InvalidArgs"))) << r.err.toStdString();
        EXPECT_TRUE(wnd->LightControl());
    }
    // Here only the failing exit code is checked, not which error is reported.
    const auto wrongType =
        call(QStringLiteral("LightControlRequest"), {QStringLiteral("'x'"), QStringLiteral("1")});
    EXPECT_NE(wrongType.exitCode, 0);
}

// A call as a program that does not ask the introspection data would send it.
QDBusMessage rawCall(const QString& method, const QVariantList& args) {
    // A named connection of its own sends the call through the daemon as another program's would.
    // It is reused while it exists and is dropped at the end of the test that uses it.
    QDBusConnection caller =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("caller"));
    QDBusMessage m = QDBusMessage::createMethodCall(QString::fromLatin1(zv::app::kServiceName),
                                                    QString::fromLatin1(zv::app::kObjectPath),
                                                    QString::fromLatin1(zv::app::kInterface), method);
    m.setArguments(args);
    // The call is asynchronous and the wait keeps handling events, so the service in this same
    // process can answer it.
    QDBusPendingCall pending = caller.asyncCall(m);
    zvtest::waitFor([&] { return pending.isFinished(); }, 20000);
    return pending.reply();
}

TEST_F(Bus, ArgumentsOfTheWrongTypesAreInvalidArgsNotAnUnknownMethod) {
    const struct {
        const char* method;
        QVariantList args;
    } cases[] = {
        {"LightControlRequest", {QStringLiteral("x"), 1u}},
        {"LightControlRequest", {1u}},
        {"Game_Kill", {-1, 3u}},
        {"HostColour", {QVariant::fromValue(QStringList{QStringLiteral("red")})}},
        {"Spectrum", {3}},
        {"Relay", {1u, QStringLiteral("a")}},
        {"BringToFront", {true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        const QDBusMessage reply = rawCall(QString::fromLatin1(c.method), c.args);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(reply.errorName().toStdString(), "org.freedesktop.DBus.Error.InvalidArgs")
            << reply.errorMessage().toStdString();
    }
    EXPECT_TRUE(wnd->LightControl()) << "nothing was acted on";
    EXPECT_EQ(rawCall(QStringLiteral("NoSuchMethod"), {}).errorName().toStdString(),
              "org.freedesktop.DBus.Error.UnknownMethod");
    // Right types still reach the methods, and their answers come back.
    const QDBusMessage table = rawCall(QStringLiteral("KindTableRequest"), {});
    ASSERT_EQ(table.type(), QDBusMessage::ReplyMessage) << table.errorMessage().toStdString();
    EXPECT_EQ(qdbus_cast<QList<uint>>(table.arguments().value(0)).size(), 256);
    // Plain uint arguments are accepted and switch light control off.
    EXPECT_EQ(rawCall(QStringLiteral("LightControlRequest"), {1u, 0u}).type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(wnd->LightControl());
    QDBusConnection::disconnectFromBus(QStringLiteral("caller"));
}

TEST_F(Bus, GameEventsReachTheHandlerAndItsRefusalsAreInvalidArgs) {
    // without a window behind the service every event is refused
    auto r = call(QStringLiteral("Game_Kill"), {QStringLiteral("0"), QStringLiteral("3")});
    EXPECT_TRUE(r.err.contains(QLatin1String("InvalidArgs"))) << r.err.toStdString();

    std::vector<std::array<qint64, 3>> seen;
    // Records every event the service passes on. It refuses a variant above 2 with a message,
    // which the caller receives as InvalidArgs.
    service->setGameEventHandler([&seen](int event, qint64 variant, qint64 mode) {
        seen.push_back({event, variant, mode});
        return variant > 2 ? QStringLiteral("variant must be 0, 1 or 2") : QString();
    });
    const char* methods[] = {"Game_Start", "Game_End", "Game_Kill", "Game_Death"};
    for (int i = 0; i < 4; ++i) {
        r = call(QString::fromLatin1(methods[i]), {QStringLiteral("1"), QStringLiteral("4")});
        EXPECT_EQ(r.exitCode, 0) << methods[i] << r.err.toStdString();
        ASSERT_EQ(seen.size(), static_cast<std::size_t>(i + 1));
        // The event number is the method's place in `methods`: Start 0, End 1, Kill 2, Death 3.
        EXPECT_EQ(seen.back(), (std::array<qint64, 3>{i, 1, 4}));
    }
    // Variant 7 reaches the handler and is refused by it.
    r = call(QStringLiteral("Game_Kill"), {QStringLiteral("7"), QStringLiteral("3")});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QLatin1String("InvalidArgs"))) << r.err.toStdString();
    // arguments of the wrong type never reach the handler
    const auto before = seen.size();
    EXPECT_NE(call(QStringLiteral("Game_Kill"), {QStringLiteral("'x'"), QStringLiteral("3")}).exitCode, 0);
    EXPECT_NE(call(QStringLiteral("Game_Kill"), {QStringLiteral("1")}).exitCode, 0);
    EXPECT_EQ(seen.size(), before);
    // Cleared before `seen`, which the handler captures by reference, goes out of scope.
    service->setGameEventHandler({});
}

TEST_F(Bus, KindTableRequestAnswersTheTable) {
    const auto r = call(QStringLiteral("KindTableRequest"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // ([uint32 2, 3, 0, 2, 4, 12815, 31775, 2, ...],)
    QString text = r.out;
    // Removing the "uint32 " prefix and the tuple and array brackets leaves only comma-separated
    // numbers. Empty entries left after trimming are dropped before counting.
    text.remove(QStringLiteral("uint32 "))
        .remove(QLatin1Char('('))
        .remove(QLatin1Char(')'))
        .remove(QLatin1Char('['));
    text.remove(QLatin1Char(']'));
    QStringList values = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& v : values) v = v.trimmed();
    values.removeAll(QString());
    ASSERT_EQ(values.size(), 256);
    const QStringList head = values.mid(0, 17);
    EXPECT_EQ(head.join(QLatin1Char(' ')),
              QStringLiteral("2 3 0 2 4 12815 31775 2 12815 20571 1 12815 4100 3 3190 5680 7"));
}

TEST_F(Bus, BringToFrontShowsAndRestoresTheWindow) {
    // Also while the machine is marked asleep: a second start must never be left with nothing.
    for (bool asleep : {false, true}) {
        SCOPED_TRACE(asleep ? "asleep" : "awake");
        // The slot is called by name through the meta-object with the sleep flag, and the window
        // is then minimized before BringToFront is sent.
        ASSERT_TRUE(QMetaObject::invokeMethod(wnd.get(), "onPrepareForSleep", Q_ARG(bool, asleep)));
        wnd->showMinimized();
        const auto r = call(QStringLiteral("BringToFront"));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(wnd->isVisible());
        EXPECT_FALSE(wnd->isMinimized());
    }
    // Marked awake again so the following tests start from a machine that is not asleep.
    ASSERT_TRUE(QMetaObject::invokeMethod(wnd.get(), "onPrepareForSleep", Q_ARG(bool, false)));
}

// Another program's view: a connection of its own, subscribed (the bus daemon has answered a
// call made after the subscription) before the click.
TEST_F(Bus, LightControlClickIsAnnouncedAsASignal) {
    // The spy counts the Qt signal inside this process, while `catcher` counts the message other
    // programs receive over the bus.
    QSignalSpy announced(service.get(), &zv::app::AppService::LightControlAnnounce);
    QDBusConnection listener = QDBusConnection::connectToBus(bus->address(), QStringLiteral("listener"));
    ASSERT_TRUE(listener.isConnected());
    SignalCatcher catcher;
    ASSERT_TRUE(listener.connect(
        QString(), QString::fromLatin1(zv::app::kObjectPath), QString::fromLatin1(zv::app::kInterface),
        QStringLiteral("LightControlAnnounce"), &catcher, SLOT(onMessage(QDBusMessage))));
    // The daemon's own GetId is used as a round trip that can only return after the subscription
    // made before it.
    const QDBusMessage ping = listener.call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    ASSERT_EQ(ping.type(), QDBusMessage::ReplyMessage) << ping.errorMessage().toStdString();

    // Light control starts on, so this click turns it off and is announced as (1, 0).
    qobject_cast<QAbstractButton*>(wnd->FindControl(QStringLiteral("control_light_status")))->click();
    EXPECT_TRUE(zvtest::waitFor([&] { return !catcher.arguments.isEmpty(); }));
    EXPECT_EQ(catcher.arguments, (QVariantList{QVariant(1u), QVariant(0u)}));
    // Exactly one bus signal and one Qt signal arrive for one click.
    EXPECT_EQ(catcher.count, 1);
    ASSERT_EQ(announced.count(), 1);
    listener.disconnect(QString(), QString::fromLatin1(zv::app::kObjectPath),
                        QString::fromLatin1(zv::app::kInterface), QStringLiteral("LightControlAnnounce"),
                        &catcher, SLOT(onMessage(QDBusMessage)));
    QDBusConnection::disconnectFromBus(QStringLiteral("listener"));
}

TEST_F(Bus, ChooseFilesKeepsAFewAnswersWaitingNotAMillion) {
    zv::app::Automation automation;
    // The return value is the number of answers waiting. A list that would not fit is refused
    // whole, so the million leaves the count at 0, exactly the maximum is accepted, and one more
    // changes nothing. The empty list at the end returns 0.
    ASSERT_EQ(automation.ChooseFiles({}), 0);
    EXPECT_EQ(automation.ChooseFiles(QStringList(1000000, QStringLiteral("/tmp/a.mac"))), 0);
    EXPECT_EQ(
        automation.ChooseFiles(QStringList(zv::app::kMaxQueuedFileChoices, QStringLiteral("/tmp/a.mac"))),
        zv::app::kMaxQueuedFileChoices);
    EXPECT_EQ(automation.ChooseFiles({QStringLiteral("/tmp/b.mac")}), zv::app::kMaxQueuedFileChoices)
        << "one more than may wait is refused";
    EXPECT_EQ(automation.ChooseFiles({}), 0);
}

TEST_F(Bus, ServiceIsIntrospectable) {
    const auto r = gdbus({QStringLiteral("introspect"), QStringLiteral("--session"), QStringLiteral("--dest"),
                          QString::fromLatin1(zv::app::kServiceName), QStringLiteral("--object-path"),
                          QString::fromLatin1(zv::app::kObjectPath)});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Every method and the bus signal must appear in the introspection text.
    for (const char* member : {"BringToFront", "Relay", "LightControlRequest", "KindTableRequest",
                               "LightControlAnnounce", "Game_Start", "Game_End", "Game_Kill", "Game_Death"})
        EXPECT_TRUE(r.out.contains(QLatin1String(member))) << member;
    EXPECT_FALSE(r.out.contains(QLatin1String("bringToFrontRequested"))) << "internal signals stay private";
}

// A click that opens a question in the message box is answered at once, as a user's click
// returns: the same client can then answer the question. Both calls run from one shell; the
// second closes the box even when the first is held, so a fault shows as a failed first call.
TEST_F(Bus, AutomationClickThatOpensAQuestionIsAnsweredBeforeTheQuestion) {
    zv::app::Automation automation;
    // Registered for this test only; its path is unregistered at the end so a later registration
    // can succeed.
    ASSERT_TRUE(automation.registerObject());
    int asked = -1;
    // The skin button's click route is replaced by a modal question. `asked` stays -1 until Ask
    // returns, then holds 1 when it was confirmed.
    wnd->Routes().add("click", "skinbtn", [&](const TNotifyUI&, int) {
        asked = zv::windows::CMsgWnd::Ask(wnd.get(), QStringLiteral("message_text_22")) ? 1 : 0;
    });
    // Each command waits at most 5 seconds for its answer, and the trailing "''" passes an empty
    // string as the click's last argument.
    auto act = [](const char* window, const char* control) {
        return QStringLiteral("gdbus call --session --timeout 5 --dest %1 --object-path %2 --method %3.Act "
                              "%4 %5 click \"''\"")
            .arg(QString::fromLatin1(zv::app::kServiceName), QString::fromLatin1(zv::app::kAutomationPath),
                 QString::fromLatin1(zv::app::kAutomationInterface), QString::fromLatin1(window),
                 QString::fromLatin1(control));
    };
    QProcess shell;
    // The first call's status is kept and becomes the shell's exit code. The 0.2-second pause
    // gives the message box time to open before the confirm click.
    shell.start(QStringLiteral("sh"),
                {QStringLiteral("-c"), act("MainWnd", "skinbtn") + QStringLiteral("; first=$?; sleep 0.2; ") +
                                           act("MsgWnd", "confirm_btn") + QStringLiteral("; exit $first")});
    ASSERT_TRUE(shell.waitForStarted(5000));
    // Both conditions are needed: the shell must be finished and the question must have returned.
    ASSERT_TRUE(zvtest::waitFor([&] { return shell.state() == QProcess::NotRunning && asked >= 0; }, 30000))
        << "asked " << asked << " " << shell.readAllStandardError().toStdString();
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    EXPECT_EQ(asked, 1);
    QDBusConnection::sessionBus().unregisterObject(QString::fromLatin1(zv::app::kAutomationPath));
}

#include "BusTest.moc"
