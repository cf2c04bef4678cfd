// The macro panel in the screenshot tour: a page with a short macro on show, in English and in
// Chinese. Nothing is written: the rows shown are the panel's own until it reloads its list.
#include "app/MacroHandlers.h"

#include "app/LanguageList.h"
#include "app/MainWnd.h"
#include "app/ProfileHandlers.h"
#include "devices/ZentroviUSBDevice.h"
#include "macros/MacroControl.h"
#include "profiles/DeviceProfileUI.h"
#include "ui/Controls.h"
#include "ui/Resource.h"
#include "ui/Tray.h"

#include <QMenu>

#include <QCoreApplication>

namespace zv::app {

namespace {

// Builds a document with nine "Events" objects, each with Action, Button, Type and a Delay kept as
// a string, in the form the panel's editor loads.
Json::Value sampleMacro() {
    Json::Value doc(Json::objectValue);
    const struct {
        const char* action;
        int button, type;
        const char* delay;
    } events[] = {{"down", 0x01, 9, "30"}, {"down", 0x04, 10, "45"}, {"up", 0x04, 10, "20"},
                  {"up", 0x01, 9, "60"},   {"down", 0x01, 1, "85"},  {"up", 0x01, 1, "120"},
                  {"up", 24, 4, "50"},     {"down", 0x2C, 10, "35"}, {"up", 0x2C, 10, "0"}};
    for (const auto& e : events) {
        Json::Value v(Json::objectValue);
        v["Action"] = e.action;
        v["Button"] = e.button;
        v["Type"] = e.type;
        v["Delay"] = e.delay;
        doc["Events"].append(v);
    }
    return doc;
}

// Lets pending events run for up to 50 ms, so layout and painting catch up before a picture is
// taken.
void settle() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace

// Returns true with no pictures when the device has no macro panel; otherwise it is true only if
// every save succeeded.
bool saveMacroTour(CMainWnd& main, zv::devices::CZentroviUSBDevice& device, const QDir& dir,
                   const std::function<bool(QWidget*, const QDir&, const QString&)>& save) {
    zv::macros::CMacroControlUI* panel = macroPanelOf(device);
    if (!panel) return true;
    const int page = device.GetFunctionPage();
    // Function page and tab 3 are shown for the pictures; the page seen before is put back at the
    // end.
    device.ShowFunctionPage(3);
    zv::profiles::CDeviceProfileUI* profiles = profilePanelOf(device);
    if (profiles) profiles->SelectFunctionTab(3);
    // A list to look at when the user has none yet: shown only, never saved.
    QListWidget* names = panel->NameList();
    // Sample names are added only to an empty list, and only in the widget.
    if (names && zv::ui::GetCount(names) == 0) {
        for (const char* n : {"macro_1", "Reload burst", "Build"})
            zv::ui::AddPlainItem(names, QString::fromUtf8(n));
    }
    if (names) zv::ui::SelectItem(names, 0, false);
    for (const char* name : {"macro_action_layout", "mouse_move_layout", "macro_btn_export",
                             "macro_btn_name_sub", "macro_btn_name_edit"})
        if (QWidget* w = panel->Control(name)) zv::ui::SetEnabled(w, true);
    // The name field shows row 0's text, to match the selection above.
    if (QWidget* edit = panel->Control("macro_edit_macroname"))
        zv::ui::SetPlainText(edit, zv::ui::GetItemText(names, 0));
    panel->Editor().Load(sampleMacro());
    // Selects the fifth event, index 4, so the picture shows a selected row.
    panel->Editor().Select(4);
    settle();
    const QString kind = device.KindName().toLower();
    bool ok = save(&main, dir, QStringLiteral("macro_") + kind);
    const auto saveMenu = [&](const QString& name) {
        // Menu pictures are taken only for the "mouse" kind; for other kinds saveMenu returns true
        // and leaves ok unchanged.
        if (kind != QLatin1String("mouse")) return true;
        zv::ui::CMenuWnd* menu = zv::ui::CMenuWnd::CreateMenu(
            &main, QStringLiteral("XML\\Menus\\macro_action_menu.xml"), QPoint(0, 0), kMacroMenuMessage);
        if (!menu) return false;
        // The picture is of the menu's own widget, and the menu is closed whether or not saving
        // succeeded.
        const bool saved = save(menu->Menu(), dir, name);
        menu->Close();
        return saved;
    };
    ok &= saveMenu(QStringLiteral("macro_action_menu"));

    auto& res = zv::ui::CResourceManager::Instance();
    const QString language = res.GetLanguage();
    // Chinese texts are loaded for the "_zh" pictures.
    res.LoadLanguage(QStringLiteral("lan_cn.xml"));
    res.ReloadText();
    settle();
    ok &= save(&main, dir, QStringLiteral("macro_") + kind + QStringLiteral("_zh"));
    ok &= saveMenu(QStringLiteral("macro_action_menu_zh"));
    // Recording look.
    panel->SetRecordingUi(false);
    settle();
    ok &= save(&main, dir, QStringLiteral("macro_") + kind + QStringLiteral("_recording_zh"));
    panel->SetRecordingUi(true);

    const int index = main.LanguageIndex();
    const auto list = readLanguageList();
    // The main window's chosen language file is reloaded when its index is inside the list;
    // otherwise lan_en.xml is used.
    res.LoadLanguage(index >= 0 && index < list.size() ? list[index].file : QStringLiteral("lan_en.xml"));
    res.SetLanguage(language);
    res.ReloadText();
    // Reloading from the folder replaces the sample names and events with the panel's own.
    panel->LoadMacroList();
    device.ShowFunctionPage(page);
    if (profiles) profiles->SelectFunctionTab(page);
    return ok;
}

} // namespace zv::app
