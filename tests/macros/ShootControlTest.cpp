// The recoil panel on the mouse page's own skin: selections and their limits, the fields written to
// the gun's document and shown from it, and the documents restored or imported.
#include "macros/ShootControl.h"

#include "app/QtTestApp.h"
#include "profiles/JsonFile.h"
#include "ui/Builder.h"
#include "ui/Controls.h"
#include "ui/Resource.h"

#include <QLineEdit>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

using zv::macros::CopyResult;
using zv::macros::CShootControlUI;
namespace ui = zv::ui;
namespace fs = std::filesystem;

// The page's own classes are containers here; only the panel is itself.
class Elements : public ui::IDialogBuilderCallback {
public:
    // Builds a real panel only for the ShootControl class; every other class becomes a plain
    // QWidget, so the page's layout and named sub-controls exist without their own behaviour.
    QWidget* CreateControl(const QString& cls) override {
        if (cls == QLatin1String("ShootControl")) return new CShootControlUI;
        return new QWidget;
    }
};

class ShootPanel : public ::testing::Test {
protected:
    // Runs once per suite: the Qt application, the skin path and the English strings are shared by
    // every test.
    static void SetUpTestSuite() {
        zvtest::qtApp();
        ui::CResourceManager::Instance().SetResourcePath(QStringLiteral(ZENTROVI_SOURCE_DIR "/skin"));
        ui::CResourceManager::Instance().LoadLanguage(QStringLiteral("lan_en.xml"));
    }
    void SetUp() override {
        // mkdtemp replaces XXXXXX with a unique suffix in place, so the template must be a
        // writable std::string.
        std::string tmpl = (fs::temp_directory_path() / "zv-shootpanel.XXXXXX").string();
        user = ::mkdtemp(tmpl.data());
        Elements elements;
        // The page is owned by the unique_ptr. The panel is found inside it and pointed at a fresh
        // user folder and at the factory data in the source tree.
        page.reset(ui::CDialogBuilder().Create(QStringLiteral("XML\\DeviceXml\\mousedevice.xml"), &elements));
        ASSERT_TRUE(page);
        panel = page->findChild<CShootControlUI*>();
        ASSERT_NE(panel, nullptr);
        panel->SetUserFolder(user);
        panel->SetFactoryFolder(fs::path(ZENTROVI_SOURCE_DIR) / "DefaultData");
    }
    void TearDown() override {
        // The page goes before its folder is removed; the error_code overload keeps a failed
        // removal from throwing during teardown.
        page.reset();
        std::error_code ec;
        fs::remove_all(user, ec);
    }
    void init() {
        // InitShootPanel comes first because it restores the user documents that the selections
        // then show.
        panel->InitShootPanel();
        panel->SelectGun(0);
        panel->SelectBullet(0);
    }
    QWidget* find(const QString& name) const { return ui::FindSubControlByName(page.get(), name); }
    QString field(CShootControlUI::ControlId id) const { return ui::GetText(panel->Control(id)); }
    void type(CShootControlUI::ControlId id, const char* text) {
        ui::SetPlainText(panel->Control(id), QString::fromLatin1(text));
    }
    Json::Value document(int gun) const { return zv::json::ReadJson(panel->UserDocument(gun)); }
    // Counts the selected options named prefix0 to prefix(count-1); the tests expect exactly one.
    int selectedOptions(const char* prefix, int count) const {
        int n = 0;
        for (int i = 0; i < count; ++i)
            n += ui::IsSelected(find(QString::fromLatin1(prefix) + QString::number(i)));
        return n;
    }

    fs::path user;
    std::unique_ptr<QWidget> page;
    CShootControlUI* panel = nullptr;
};

TEST_F(ShootPanel, InitFindsEveryControlAndRestoresMissingAndBrokenPatterns) {
    // Gun 1's document is broken JSON and gun 2's is valid but unusual; guns 0 and 3 have none.
    std::ofstream(panel->UserDocument(1)) << "{\"Events\":[";                 // broken
    std::ofstream(panel->UserDocument(2)) << "{\"Events\":[],\"Mine\":true}"; // valid: kept
    init();
    for (int id = 0; id < CShootControlUI::kControlCount; ++id)
        EXPECT_NE(panel->Control(static_cast<CShootControlUI::ControlId>(id)), nullptr) << id;
    for (int g = 0; g < 4; ++g) EXPECT_NE(find(QStringLiteral("shoot_gun_op_%1").arg(g)), nullptr);
    for (int b = 0; b < 30; ++b) EXPECT_NE(find(QStringLiteral("bullet_op_%1").arg(b)), nullptr);
    // Missing and broken documents are replaced by the factory pattern of 180 events, 30 bullets
    // of 6. The broken file is kept beside it with a .broken suffix, while gun 2's valid document
    // stays as written.
    for (int g : {0, 1, 3}) EXPECT_EQ(document(g)["Events"].size(), 180u) << g;
    EXPECT_TRUE(document(2)["Mine"].asBool());
    EXPECT_TRUE(fs::exists(panel->UserDocument(1).string() + ".broken"));
    // Gun 1, bullet 1 as the factory gives it.
    const auto bullet = zv::macros::ReadBullet(document(0), 0);
    EXPECT_EQ(field(CShootControlUI::kXEdit), QString::number(bullet.x));
    EXPECT_EQ(field(CShootControlUI::kDelayEdit), QString::number(bullet.delay));
    // The index label counts bullets from 1.
    EXPECT_EQ(field(CShootControlUI::kIndexLabel), QStringLiteral("1"));
}

TEST_F(ShootPanel, SelectionsStayWithinTheGunsAndBullets) {
    init();
    struct Case {
        int asked, bullet;
        const char* shown;
    };
    // Requests below 0 clamp to 0 and those above 29 clamp to 29. The label shows the bullet plus
    // one, and only the chosen option is selected.
    for (const Case& c :
         {Case{-1, 0, "1"}, Case{0, 0, "1"}, Case{29, 29, "30"}, Case{30, 29, "30"}, Case{7, 7, "8"}}) {
        SCOPED_TRACE(c.asked);
        panel->SelectBullet(c.asked);
        EXPECT_EQ(panel->SelectedBullet(), c.bullet);
        EXPECT_EQ(field(CShootControlUI::kIndexLabel), QString::fromLatin1(c.shown));
        EXPECT_TRUE(ui::IsSelected(find(QStringLiteral("bullet_op_%1").arg(c.bullet))));
        EXPECT_EQ(selectedOptions("bullet_op_", 30), 1);
    }
    auto* images = qobject_cast<QStackedWidget*>(panel->Control(CShootControlUI::kImageSwitch));
    ASSERT_NE(images, nullptr);
    // Guns clamp to 0..3 the same way, and the image stack shows the page with the gun's index.
    for (const auto& [asked, gun] : {std::pair{9, 3}, std::pair{-2, 0}, std::pair{2, 2}}) {
        panel->SelectGun(asked);
        EXPECT_EQ(panel->SelectedGun(), gun);
        EXPECT_EQ(images->currentIndex(), gun);
        EXPECT_EQ(selectedOptions("shoot_gun_op_", 4), 1);
    }
}

TEST_F(ShootPanel, FieldsAreStoredInTheGunsDocumentAndShownFromIt) {
    init();
    panel->SelectGun(1);
    panel->SelectBullet(2);
    // Bullet 2 occupies events 12 to 17. Its horizontal move is event 14, and its vertical move,
    // which carries the bullet's delay, is event 15.
    type(CShootControlUI::kXEdit, "4");
    type(CShootControlUI::kYEdit, "7");
    type(CShootControlUI::kDelayEdit, "95");
    ui::SetSelected(panel->Control(CShootControlUI::kXCheck), true, false);
    ui::SetSelected(panel->Control(CShootControlUI::kYCheck), true, false);
    ASSERT_TRUE(panel->SaveBullet());
    // The preview follows at once: bullet 3 moves the aim 4 left and 7 up.
    ASSERT_EQ(panel->PreviewPath().size(), 31u);
    EXPECT_EQ(panel->PreviewPath()[3] - panel->PreviewPath()[2], QPointF(-4, -7));
    const Json::Value events = document(1)["Events"];
    ASSERT_EQ(events.size(), 180u);
    // A checked X box stores action down, which means left, and the X value goes to Button.
    EXPECT_EQ(events[14]["Action"].asString(), "down");
    EXPECT_EQ(events[14]["Button"].asInt(), 4);
    EXPECT_EQ(events[15]["Delay"].asInt(), 95);
    // Gun 0's bullet 2 still equals the factory one.
    EXPECT_EQ(zv::macros::ReadBullet(document(0), 2),
              zv::macros::ReadBullet(
                  zv::json::ReadJson(fs::path(ZENTROVI_SOURCE_DIR) / "DefaultData" / "ShootData_0.Shoot"), 2))
        << "another gun is untouched";

    // Text that is not a number stores 0; 300 stays 300.
    type(CShootControlUI::kXEdit, "abc");
    // "abc" stores 0, and 300 is stored as 300 even though the image for the mouse keeps only its
    // low eight bits.
    type(CShootControlUI::kYEdit, "300");
    ASSERT_TRUE(panel->SaveBullet());
    EXPECT_EQ(document(1)["Events"][14]["Button"].asInt(), 0);
    EXPECT_EQ(document(1)["Events"][15]["Button"].asInt(), 300);

    // A direction changed but not saved shows the stored one again after another bullet.
    ui::SetSelected(panel->Control(CShootControlUI::kXCheck), false, false);
    // ShowHorizontalDirection relabels the box from its check state only. Without SaveBullet the
    // document still says left, and switching bullets reloads that.
    panel->ShowHorizontalDirection();
    EXPECT_EQ(ui::GetTextKey(panel->Control(CShootControlUI::kXCheck)),
              QStringLiteral("mouse_move_to_right_text"));
    panel->SelectBullet(3);
    panel->SelectBullet(2);
    EXPECT_TRUE(ui::IsSelected(panel->Control(CShootControlUI::kXCheck)));
    EXPECT_EQ(ui::GetTextKey(panel->Control(CShootControlUI::kXCheck)),
              QStringLiteral("mouse_move_to_left_text"));
    EXPECT_EQ(ui::GetTextKey(panel->Control(CShootControlUI::kYCheck)),
              QStringLiteral("mouse_move_to_up_text"));
    EXPECT_EQ(field(CShootControlUI::kYEdit), QStringLiteral("300"));
}

TEST_F(ShootPanel, ImportShowsTheNewPatternAndARefusedFileChangesNothing) {
    init();
    panel->SelectGun(3);
    panel->SelectBullet(1);
    const QString before = field(CShootControlUI::kYEdit);
    const fs::path bad = user / "bad.shoot";
    std::ofstream(bad) << "[\"not a pattern\"]";
    // A refused import leaves both the shown fields and gun 3's document as they were.
    EXPECT_EQ(panel->ImportGun(bad), CopyResult::NotPattern);
    EXPECT_EQ(field(CShootControlUI::kYEdit), before);
    EXPECT_EQ(document(3)["Events"].size(), 180u);

    const fs::path good = user / "good.shoot";
    // Bullet 1 spans events 6 to 11. Only event 8, its horizontal move, and event 9, its vertical
    // move with delay 60, carry values.
    std::ofstream(good) << R"({"Events":[{},{},{},{},{},{},{},{},{"Action":"down","Button":2,"Type":4},
                              {"Action":"up","Button":11,"Delay":60,"Type":5}]})";
    EXPECT_EQ(panel->ImportGun(good), CopyResult::Done);
    // The panel shows the imported pattern at once: X 2, to the left because of action down, then
    // Y 11 and delay 60.
    EXPECT_EQ(field(CShootControlUI::kXEdit), QStringLiteral("2"));
    EXPECT_EQ(field(CShootControlUI::kYEdit), QStringLiteral("11"));
    EXPECT_EQ(field(CShootControlUI::kDelayEdit), QStringLiteral("60"));
    EXPECT_EQ(ui::GetTextKey(panel->Control(CShootControlUI::kXCheck)),
              QStringLiteral("mouse_move_to_left_text"));
    // Reset brings the factory pattern back.
    EXPECT_EQ(panel->ResetGun(3), CopyResult::Done);
    // before was read from the factory pattern that init restored for gun 3, so matching it shows
    // the reset took effect.
    EXPECT_EQ(field(CShootControlUI::kYEdit), before);
}

} // namespace
