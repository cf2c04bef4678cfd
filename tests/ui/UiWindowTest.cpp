/*
 * Checks the window layer on the sample skin: how controls are built and found, which
 * notifications user actions send and which silent program changes hold back, option groups and
 * their scope, list, combo and tab helpers, DPI zoom of skin sizes, styling, timers, cross-thread
 * messages, and close, modal and self-delete lifecycles. The fixture loads English, shows the
 * window, waits for "windowinit" and clears the notes, so each test starts with an empty record.
 * Most checks compare Significant(), which leaves out pointer, focus-in and size notes.
 */
#include "UiTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace zv::ui;
using namespace zv::ui::test;

namespace {

// Options take clicks on their indicator and label only.
void ClickIndicator(QWidget* option) {
    // x = 6 lies on the indicator at the left of an option, halfway down.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CResourceManager::Instance().LoadLanguage("lan_en.xml"));
        wnd = std::make_unique<SampleWnd>();
        ASSERT_NE(wnd->Create(nullptr, "Talvorn Software"), 0u);
        wnd->ShowWindow();
        // Waiting for "windowinit" means InitWindow has run and the window is up before the record
        // is cleared.
        ASSERT_TRUE(WaitFor([&] { return !wnd->notes.empty() && wnd->notes.front().type == "windowinit"; }));
        wnd->notes.clear();
    }
    // A missing control is reported as a failure and returned as nullptr; callers that go on to
    // use the pointer add an ASSERT of their own.
    template <class T = QWidget> T* Find(const char* name) {
        auto* w = wnd->FindControl<T>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    std::unique_ptr<SampleWnd> wnd;
};

TEST_F(WindowTest, BuildsSkinWithFactoryClassCallbackTreeAndLookup) {
    EXPECT_TRUE(wnd->initSeen);
    EXPECT_EQ(wnd->GetRoot()->objectName(), "root");
    // The program's class by the factory, the element name by the window's callback.
    auto* box = Find<CSampleBoxUI>("sample_box");
    ASSERT_NE(box, nullptr);
    QWidget* panel = Find("sub_panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget()->window(), wnd.get());
    // The sub-control search only looks inside the given container: ok_btn exists in the window
    // but not in the panel.
    EXPECT_NE(qobject_cast<QSlider*>(wnd->FindSubControlByName(panel, "level_slider")), nullptr);
    EXPECT_EQ(wnd->FindSubControlByName(panel, "ok_btn"), nullptr); // only inside the container
    EXPECT_NE(Find<CColorPaletteUI>("palette"), nullptr);
    // Prefix plus index, as the routing addresses controls.
    for (int i = 0; i < 2; ++i) {
        QWidget* s = wnd->FindControl(IndexedName("DPI_slider_", i));
        ASSERT_NE(s, nullptr);
        // IndexedName("DPI_slider_", 1) gives "DPI_slider_1", and splitting the name gives the
        // same prefix and index back.
        const auto [prefix, index] = SplitIndexName(s->objectName());
        EXPECT_EQ(prefix, "DPI_slider_");
        EXPECT_EQ(index, i);
    }
    EXPECT_EQ(wnd->FindControl("no_such_control"), nullptr);
}

// Trailing digits become the index. A name without digits, and a digit run too long to be taken as
// an index, give the whole name as prefix and -1.
TEST(IndexNameTest, SplitsTrailingNumber) {
    const struct {
        const char* name;
        const char* prefix;
        int index;
    } cases[] = {
        {"DPI_slider_3", "DPI_slider_", 3},
        {"color_option_19", "color_option_", 19},
        {"closebtn", "closebtn", -1},
        {"key_0", "key_", 0},
        {"", "", -1},
        {"x_12345678901", "x_12345678901", -1}, // too long to be an index
    };
    for (const auto& c : cases) {
        const IndexName n = SplitIndexName(c.name);
        EXPECT_EQ(n.prefix, c.prefix) << c.name;
        EXPECT_EQ(n.index, c.index) << c.name;
    }
}

TEST_F(WindowTest, UserChangesArriveAsNamedNotifications) {
    // The key and focus cases below rely on the window being active.
    ASSERT_TRUE(WaitFor([&] { return wnd->isActiveWindow(); }));
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<Note> expected;
    };
    auto* slider = Find<QSlider>("DPI_slider_1");
    auto* edit = Find<QLineEdit>("DPI_edit_0");
    // The slider step from 10 to 11 reports the new value in wParam. A drag sends
    // "movevaluechanged" while it moves and "valuechanged" on release. Combo and list selections
    // carry the new index in wParam and the old one in lParam, -1 when nothing was selected.
    // Choosing an option first reports the old one as cleared (0), then the new one as set (1).
    const std::vector<Case> cases = {
        {"click",
         [&] { QTest::mouseClick(Find<QPushButton>("ok_btn"), Qt::LeftButton); },
         {{"click", "ok_btn"}}},
        {"slider step",
         [&] { slider->triggerAction(QSlider::SliderSingleStepAdd); },
         {{"valuechanged", "DPI_slider_1", 11}}},
        {"slider drag",
         [&] {
             slider->setSliderDown(true);
             slider->setSliderPosition(40);
             slider->setSliderDown(false);
         },
         {{"movevaluechanged", "DPI_slider_1", 40}, {"valuechanged", "DPI_slider_1", 40}}},
        {"combo",
         [&] { Find<QComboBox>("mode_combo")->setCurrentIndex(2); },
         {{"itemselect", "mode_combo", 2, 0}}},
        {"option in group",
         [&] { ClickIndicator(Find("color_option_1")); },
         {{"selectchanged", "color_option_0", 0},
          {"selectchanged", "color_option_1", 1},
          {"click", "color_option_1"}}},
        {"check box",
         [&] { ClickIndicator(Find("enable_check")); },
         {{"selectchanged", "enable_check", 1}, {"click", "enable_check"}}},
        {"list",
         [&] { Find<QListWidget>("panel_list")->setCurrentRow(1); },
         {{"itemselect", "panel_list", 1, -1}}},
        {"typing", [&] { QTest::keyClicks(Find("name_edit"), "a"); }, {{"textchanged", "name_edit"}}},
        {"enter", [&] { QTest::keyClick(Find("name_edit"), Qt::Key_Return); }, {{"return", "name_edit"}}},
        {"double click",
         [&] { QTest::mouseDClick(Find("title_label"), Qt::LeftButton); },
         {{"dbclick", "title_label"}}},
        {"context menu",
         [&] {
             QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2),
                                 Find("title_label")->mapToGlobal(QPoint(2, 2)));
             e.setTimestamp(1234);
             QApplication::sendEvent(Find("title_label"), &e);
         },
         {{"menu", "title_label"}}},
        {"edit loses focus",
         [&] {
             edit->setFocus();
             Find("ok_btn")->setFocus();
         },
         {{"killfocus", "DPI_edit_0"}}},
    };
    for (const Case& c : cases) {
        // Focus left over from the previous case is cleared first, so its "killfocus" does not
        // land in this case's record.
        if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
        wnd->notes.clear();
        c.act();
        QCoreApplication::processEvents();
        EXPECT_EQ(wnd->Significant(), c.expected) << c.what;
    }
}

TEST_F(WindowTest, ResizeSendsWindowSizeFromRoot) {
    wnd->resize(500, 450);
    ASSERT_TRUE(WaitFor([&] { return wnd->width() == 500; }));
    // Searched in the full notes because Significant() leaves out "windowsize"; width and height
    // come in wParam and lParam.
    EXPECT_NE(std::find(wnd->notes.begin(), wnd->notes.end(), Note{"windowsize", "root", 500, 450}),
              wnd->notes.end());
}

TEST_F(WindowTest, CaptionBandDragsTheWindowAndTheRestDoesNot) {
    // Offscreen there is no window manager to move it: the window follows the pointer itself.
    const QPoint start = wnd->pos();
    // A press 60 pixels down lies outside the caption band, so the drag leaves the window where it
    // was.
    QTest::mousePress(wnd.get(), Qt::LeftButton, {}, QPoint(200, 60)); // below the 32-unit band
    QTest::mouseMove(wnd.get(), QPoint(240, 90));
    QTest::mouseRelease(wnd.get(), Qt::LeftButton, {}, QPoint(240, 90));
    EXPECT_EQ(wnd->pos(), start);

    QTest::mousePress(wnd.get(), Qt::LeftButton, {}, QPoint(200, 10));
    QTest::mouseMove(wnd.get(), QPoint(240, 30));
    QTest::mouseRelease(wnd.get(), Qt::LeftButton, {}, QPoint(240, 30));
    // Inside the band the window moves by the pointer's delta: (240,30) − (200,10) = (40,20).
    EXPECT_EQ(wnd->pos(), start + QPoint(40, 20));
}

TEST_F(WindowTest, ChangesWithoutNotificationSendNothing) {
    auto* opt0 = Find("color_option_0");
    auto* opt1 = Find("color_option_1");
    auto* combo = Find("mode_combo");
    SetValue(Find("DPI_slider_0"), 77, false);
    SelectItem(combo, 1, false);
    // Silently selecting option 1 still clears option 0, so the group keeps a single selection.
    SetSelected(opt1, true, false);
    SetSelected(Find("enable_check"), true, false);
    SelectItem(Find("panel_list"), 0, false);
    // SetText takes no notify flag and does not send a note either.
    SetText(Find("DPI_edit_0"), "1234");
    static_cast<CColorPaletteUI*>(Find("palette"))->SetSelectColor(0xFF00FF00, false);
    QCoreApplication::processEvents();
    // gtest builds the failure message only when the check fails, so front() is never read from an
    // empty vector.
    EXPECT_TRUE(wnd->Significant().empty()) << wnd->Significant().front().type.toStdString();
    // The changes themselves were made, the group kept one selection.
    EXPECT_EQ(GetValue(Find("DPI_slider_0")), 77);
    EXPECT_EQ(GetCurSel(combo), 1);
    EXPECT_TRUE(IsSelected(opt1));
    EXPECT_FALSE(IsSelected(opt0));
    EXPECT_EQ(GetText(Find("DPI_edit_0")), "1234");
    // Radios without a group are exclusive among their siblings; a silent switch stays silent.
    auto* box = new QWidget(Find("page_0"));
    auto* radioA = new QRadioButton(box);
    auto* radioB = new QRadioButton(box);
    radioA->setObjectName("radio_a");
    radioB->setObjectName("radio_b");
    BindControls(box);
    SetSelected(radioA, true, false);
    // The two radios share a parent but have no group property, and selecting B still clears A.
    SetSelected(radioB, true, false);
    EXPECT_FALSE(radioA->isChecked());
    EXPECT_TRUE(wnd->Significant().empty());
    // The next user change reports the silently selected item as the old one.
    qobject_cast<QComboBox*>(combo)->setCurrentIndex(2);
    // The old index is the silently chosen 1, not the 0 that was selected before the silent
    // change.
    EXPECT_EQ(wnd->Significant(), (std::vector<Note>{{"itemselect", "mode_combo", 2, 1}}));
    // A silent clear of the only selected group member is allowed.
    wnd->notes.clear();
    SetSelected(opt1, false, false);
    EXPECT_FALSE(IsSelected(opt1));
    EXPECT_TRUE(wnd->Significant().empty());
    // With notification the same calls report.
    SetSelected(opt0, true);
    SetValue(Find("DPI_slider_0"), 5);
    // Only one select note comes, since option 1 was already cleared and there was nothing else to
    // deselect.
    EXPECT_EQ(wnd->Significant(), (std::vector<Note>{{"selectchanged", "color_option_0", 1},
                                                     {"valuechanged", "DPI_slider_0", 5}}));
}

// Options of one group as the function tabs of a page are: checkable buttons, clicked by the user.
std::vector<QPushButton*> GroupedOptions(QWidget* parent, const QString& group, int n) {
    // The buttons sit in a box of their own under the parent, with names "<group>_<i>" and the
    // group in the "group" property; BindControls wires them into the window. Callers delete the
    // box through parentWidget().
    auto* box = new QWidget(parent);
    std::vector<QPushButton*> options;
    for (int i = 0; i < n; ++i) {
        auto* b = new QPushButton(box);
        b->setObjectName(QStringLiteral("%1_%2").arg(group).arg(i));
        b->setProperty("group", group);
        b->setCheckable(true);
        options.push_back(b);
    }
    BindControls(box);
    return options;
}

std::vector<bool> Checked(const std::vector<QPushButton*>& options) {
    std::vector<bool> v;
    for (auto* o : options) v.push_back(o->isChecked());
    return v;
}

TEST_F(WindowTest, UserClickSelectsTheClickedOptionWhateverWasChangedSilently) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, bool>> silent; // option, selected
        int click;
        std::vector<bool> expected;
    };
    // Each case makes silent changes, then one user click; the clicked option must be the only
    // checked one, and a select note for it must be among the notes. In the first case option 0 is
    // set and cleared silently, then clicking option 1 gives {false, true, false}.
    const std::vector<Case> cases = {
        {"after a silent clear", {{0, true}, {0, false}}, 1, {false, true, false}},
        {"after a silent switch and clear", {{0, true}, {2, true}, {2, false}}, 1, {false, true, false}},
        {"back to the silently cleared one", {{1, true}, {1, false}, {0, true}}, 1, {false, true, false}},
        {"after a silent select", {{2, true}}, 0, {true, false, false}},
    };
    for (const Case& c : cases) {
        const auto options = GroupedOptions(Find("page_0"), QString::fromLatin1("tabs"), 3);
        for (auto [i, on] : c.silent) SetSelected(options[static_cast<std::size_t>(i)], on, false);
        wnd->notes.clear();
        options[static_cast<std::size_t>(c.click)]->click();
        EXPECT_EQ(Checked(options), c.expected) << c.what;
        const Note selected{"selectchanged", options[static_cast<std::size_t>(c.click)]->objectName(), 1};
        EXPECT_NE(std::find(wnd->notes.begin(), wnd->notes.end(), selected), wnd->notes.end())
            << c.what << ::testing::PrintToString(wnd->notes);
        // The next case reuses the group name at window scope, so the leftover buttons are deleted
        // first to keep them out of its group.
        delete options.front()->parentWidget();
    }
}

TEST_F(WindowTest, GroupsOfAContainerMarkedAsScopeAreItsOwn) {
    for (const bool scoped : {true, false}) {
        auto* pageA = new QWidget(Find("page_0"));
        auto* pageB = new QWidget(Find("page_0"));
        pageA->setProperty("groupscope", scoped);
        pageB->setProperty("groupscope", scoped);
        const auto a = GroupedOptions(pageA, QString::fromLatin1("function_tab"), 2);
        const auto b = GroupedOptions(pageB, QString::fromLatin1("function_tab"), 2);
        SetSelected(a[1], true, false);
        SetSelected(b[0], true, false);
        // With "groupscope" set on each page, clicking a[0] only clears a[1]; without it, the
        // click also clears b[0], since all four share the window's scope.
        a[0]->click();
        EXPECT_EQ(Checked(a), (std::vector<bool>{true, false})) << scoped;
        // Unmarked, the window is the scope: one selection among all four.
        EXPECT_EQ(Checked(b), (std::vector<bool>{scoped, false})) << scoped;
        // Both pages go each round, so the second round's group does not include the first round's
        // buttons.
        delete pageA;
        delete pageB;
    }
}

TEST_F(WindowTest, ListContainerElementsReportThroughWindow) {
    auto* list = Find<QListWidget>("panel_list");
    QWidget* element = CDialogBuilder().Create("XML\\Sub\\Panel.xml");
    ASSERT_NE(element, nullptr);
    element->setObjectName("element_2");
    // The list already holds two items, so the element goes in at index 2 and the count becomes 3.
    const int index = AddContainerItem(list, element);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(GetCount(list), 3);
    EXPECT_EQ(GetItemControl(list, index), element);
    // Given the key "mode_c", the item text is shown translated, and the user data is stored
    // beside it.
    EXPECT_EQ(AddItem(list, "mode_c", "third"), 3);
    EXPECT_EQ(GetItemText(list, 3), "Mode C");
    EXPECT_EQ(GetItemUserData(list, 3), "third");
    wnd->notes.clear();
    // The slider inside the list element reports through the window under its own name.
    SetValue(wnd->FindSubControlByName(element, "level_slider"), 4);
    EXPECT_EQ(wnd->Significant(), (std::vector<Note>{{"valuechanged", "level_slider", 4}}));
    EXPECT_TRUE(RemoveItemAt(list, index));
    EXPECT_FALSE(RemoveItemAt(list, 7));
    RemoveAllItems(list);
    EXPECT_EQ(GetCount(list), 0);
    // The one note is the "valuechanged" from above; none of the removals added a note.
    EXPECT_TRUE(wnd->Significant().size() == 1); // removing items is silent
}

TEST_F(WindowTest, ComboItemsCarrySkinUserDataTipsHeightsAndHiddenState) {
    auto* combo = Find<QComboBox>("mode_combo");
    // Function numbers written in the skin, one per item.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(GetItemUserData(combo, i), (QStringList{"4", "10", "11"}[i]));
    // The skin height of 30 is zoomed with the DPI: 30 × 144 / 96 = 45. The DPI is set back to 96
    // after the check.
    EXPECT_EQ(combo->itemData(0, Qt::SizeHintRole).toSize().height(), 30);
    wnd->SetDPI(144);
    EXPECT_EQ(combo->itemData(2, Qt::SizeHintRole).toSize().height(), 45);
    wnd->SetDPI(96);

    // Item texts and tips are keys and follow the language; plain item texts stay.
    SetItemToolTip(combo, 1, "mode_b");
    // Item 2 gets "mode_a" as plain text, so after the switch it still reads "mode_a", while item
    // 1's key and tip turn German.
    SetPlainItemText(combo, 2, "mode_a");
    EXPECT_EQ(GetItemToolTip(combo, 1), "Mode B");
    CResourceManager& res = CResourceManager::Instance();
    ASSERT_TRUE(res.LoadLanguage("lan_de.xml"));
    res.ReloadText();
    EXPECT_EQ(GetItemText(combo, 1), "Modus B");
    EXPECT_EQ(GetItemToolTip(combo, 1), "Modus B");
    EXPECT_EQ(GetItemText(combo, 2), "mode_a");
    // English is loaded and applied again so the rest of the test, and later tests, see English
    // texts.
    ASSERT_TRUE(res.LoadLanguage("lan_en.xml"));
    res.ReloadText();

    // A hidden item is passed over by the user and still selectable by the program.
    SetItemVisible(combo, 1, false);
    EXPECT_FALSE(IsItemVisible(combo, 1));
    EXPECT_TRUE(IsItemVisible(combo, 2));
    combo->setFocus();
    wnd->notes.clear();
    QTest::keyClick(combo, Qt::Key_Down);
    // The Down key from item 0 passes over hidden item 1 to item 2, and the note reports 2 as new
    // and 0 as old.
    EXPECT_EQ(wnd->Significant(), (std::vector<Note>{{"itemselect", "mode_combo", 2, 0}}));
    EXPECT_TRUE(SelectItem(combo, 1, false));
    EXPECT_EQ(GetCurSel(combo), 1);
    SetItemVisible(combo, 1, true);
    EXPECT_TRUE(IsItemVisible(combo, 1));
}

TEST_F(WindowTest, RemovingTheSelectedItemReportsWhatTheControlShowsNow) {
    auto* combo = Find("mode_combo");
    auto* list = Find("panel_list");
    // The note reports what the control shows after the removal. Removing selected item 1 of three
    // leaves the old item 2 at index 1 (new 1, old 1); removing selected last item 2 moves the
    // selection to 1 (new 1, old 2). Removing item 0 while item 2 is selected only shifts the same
    // item to index 1, so no note is sent.
    const struct {
        QWidget* control;
        int selected;
        int removed;
        bool notify;
        int selectedAfter;
        std::vector<Note> expected;
    } cases[] = {
        {combo, 1, 1, true, 1, {{"itemselect", "mode_combo", 1, 1}}},
        {combo, 2, 2, true, 1, {{"itemselect", "mode_combo", 1, 2}}},
        {combo, 2, 0, true, 1, {}}, // the same item stays selected
        {combo, 1, 1, false, 1, {}},
        {list, 1, 1, true, 1, {{"itemselect", "panel_list", 1, 1}}},
        {list, 2, 2, true, 1, {{"itemselect", "panel_list", 1, 2}}},
        {list, 2, 0, true, 1, {}},
    };
    for (const auto& c : cases) {
        RemoveAllItems(c.control);
        for (const char* key : {"mode_a", "mode_b", "mode_c"}) AddItem(c.control, key);
        SelectItem(c.control, c.selected, false);
        wnd->notes.clear();
        EXPECT_TRUE(RemoveItemAt(c.control, c.removed, c.notify));
        EXPECT_EQ(GetCurSel(c.control), c.selectedAfter) << c.control->objectName().toStdString();
        EXPECT_EQ(wnd->Significant(), c.expected)
            << c.control->objectName().toStdString() << " " << c.removed;
    }
    // Inserting before the selection moves it silently; the next user change names the right old index.
    RemoveAllItems(combo);
    for (const char* key : {"mode_a", "mode_b"}) AddItem(combo, key);
    SelectItem(combo, 1, false);
    wnd->notes.clear();
    // Inserting at 0 moves the selected item from 1 to 2 without a note, and the next user change
    // reports 2 as the old index.
    EXPECT_EQ(AddPlainItemAt(combo, 0, "first", "id0"), 0);
    EXPECT_EQ(GetCurSel(combo), 2);
    EXPECT_EQ(GetItemUserData(combo, 0), "id0");
    qobject_cast<QComboBox*>(combo)->setCurrentIndex(0);
    EXPECT_EQ(wnd->Significant(), (std::vector<Note>{{"itemselect", "mode_combo", 0, 2}}));
}

TEST_F(WindowTest, ListRowsGoWhereAskedAndScrollIntoView) {
    auto* list = Find<QListWidget>("panel_list");
    RemoveAllItems(list);
    for (int i = 0; i < 40; ++i) AddPlainItem(list, QString::number(i));
    QWidget* row = CDialogBuilder().Create("XML\\Sub\\Panel.xml");
    ASSERT_NE(row, nullptr);
    row->setObjectName("macro_action");
    // The 40 label rows plus the inserted container row make 41 rows, indices 0 to 40.
    EXPECT_EQ(AddContainerItemAt(list, 1, row), 1);
    EXPECT_EQ(GetItemAt(list, 1), row);
    // GetItemAt gives the widget of a container row and nullptr for a plain text row.
    EXPECT_EQ(GetItemAt(list, 0), nullptr); // a label item
    EXPECT_EQ(GetItemText(list, 2), "1");
    QCoreApplication::processEvents();

    const auto shown = [&](int index) {
        return list->viewport()->rect().intersects(list->visualItemRect(list->item(index)));
    };
    // The row under viewport point (2,2) is the top visible row.
    const auto topRow = [&] { return list->indexAt(QPoint(2, 2)).row(); };
    ScrollToEnd(list);
    EXPECT_TRUE(shown(40));
    EXPECT_FALSE(shown(0));
    ScrollToStart(list);
    EXPECT_EQ(topRow(), 0);
    ScrollLines(list, 2);
    EXPECT_EQ(topRow(), 2);
    EnsureVisible(list, 30);
    EXPECT_TRUE(shown(30));
}

TEST_F(WindowTest, ContainersCountHoldAndNameTheirControls) {
    QWidget* root = wnd->GetRoot();
    // Layout order, through nested rows.
    EXPECT_EQ(GetItemAt(root, 0), Find("title_label"));
    // Root indices count through nested layout rows, so ok_btn sits at index 10 of the 17
    // controls.
    EXPECT_EQ(GetItemIndex(root, Find("ok_btn")), 10);
    EXPECT_EQ(GetCount(root), 17);
    EXPECT_EQ(GetClass(Find("sample_box")), "CSampleBoxUI"); // by the factory
    EXPECT_EQ(GetClass(Find("sub_panel")), "SubPanel");      // by the window's callback
    EXPECT_EQ(GetClass(Find("ok_btn")), "QPushButton");

    // A page built from a skin joins a tab layout and reports through the window.
    auto* tab = Find<QStackedWidget>("sample_tab");
    QWidget* page = CDialogBuilder().Create("XML\\Sub\\Panel.xml");
    ASSERT_NE(page, nullptr);
    // The new page goes in at index 1 of the tab's two pages, making three.
    EXPECT_EQ(AddControlAt(tab, 1, page), 1);
    EXPECT_EQ(GetCount(tab), 3);
    EXPECT_TRUE(SelectItem(tab, 1));
    EXPECT_EQ(tab->currentWidget(), page);
    wnd->notes.clear();
    SetValue(wnd->FindSubControlByName(page, "level_slider"), 3);
    EXPECT_EQ(wnd->Significant(), (std::vector<Note>{{"valuechanged", "level_slider", 3}}));

    // A control made in code goes to the asked place of a container, zoomed to the window's DPI.
    wnd->SetDPI(144);
    auto* btn = new QPushButton;
    btn->setObjectName("added_btn");
    SetFixedWidth(btn, 40);
    QWidget* page0 = Find("page_0");
    EXPECT_EQ(AddControlAt(page0, 0, btn), 0);
    EXPECT_EQ(GetItemIndex(page0, Find("page0_label")), 1);
    // The width is given in skin units: 40 at 144 DPI gives 60, and going back to 96 gives 40
    // again.
    EXPECT_EQ(btn->maximumWidth(), 60);
    wnd->SetDPI(96);
    EXPECT_EQ(btn->maximumWidth(), 40);
}

TEST_F(WindowTest, ContainerWithoutMouseInputTakesNoClicksInside) {
    QWidget* panel = Find("sub_panel");
    // Input is turned off before the button is added, so this also checks that a child added later
    // takes no clicks.
    SetMouseEnabled(panel, false);
    auto* btn = new QPushButton("x"); // added while the panel takes no input
    btn->setObjectName("inner_btn");
    AddControl(panel, btn);
    ASSERT_TRUE(WaitFor([&] { return btn->isVisible() && btn->height() > 0; }));
    const auto clickCentre = [&] {
        wnd->notes.clear();
        // The click goes through the window handle, so it is routed down to the button and the
        // panel's setting can stop it.
        QTest::mouseClick(wnd->windowHandle(), Qt::LeftButton, {},
                          btn->mapTo(wnd.get(), btn->rect().center()));
        QCoreApplication::processEvents();
        return std::count(wnd->notes.begin(), wnd->notes.end(), Note{"click", "inner_btn"});
    };
    EXPECT_FALSE(IsMouseEnabled(panel));
    EXPECT_EQ(clickCentre(), 0);
    SetMouseEnabled(panel, true);
    EXPECT_EQ(clickCentre(), 1);
}

TEST_F(WindowTest, StyleNameSelectsStyleSheetRules) {
    // SetStyleName sets the "skinstyle" property that this rule selects on; an empty name removes
    // the match and the colour goes back.
    qApp->setStyleSheet(QStringLiteral("QLabel[skinstyle=\"warn_style\"] { color: #FF0000; }"));
    auto* label = Find<QLabel>("unknown_label");
    const QColor plain = label->palette().color(QPalette::WindowText);
    SetStyleName(label, "warn_style");
    EXPECT_EQ(GetStyleName(label), "warn_style");
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red));
    SetStyleName(label, "");
    EXPECT_EQ(label->palette().color(QPalette::WindowText), plain);
    // The application style sheet is cleared so later tests do not inherit the rule.
    qApp->setStyleSheet(QString());
}

TEST_F(WindowTest, OptionShowsItsSelectedImageOnlyWhileSelected) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto image = [&](const char* name, Qt::GlobalColor colour) {
        QImage img(8, 8, QImage::Format_ARGB32);
        img.fill(colour);
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(img.save(path));
        return path;
    };
    auto* option = new QPushButton;
    option->setObjectName("device_select");
    option->setFixedSize(40, 20);
    AddControl(Find("page_0"), option);
    SetBkImage(option, image("normal.png", Qt::red));
    // The selected image is given in attribute form, file='…', which resolves the same as a bare
    // path.
    SetSelectedImage(option, "file='" + image("selected.png", Qt::green) + "'");
    // The option is 40×20, so (20,10) is its centre pixel.
    const auto centre = [&] { return RenderWidget(option).pixelColor(20, 10); };
    SetSelected(option, true, false);
    EXPECT_EQ(centre(), QColor(Qt::green));
    SetSelected(option, false, false);
    EXPECT_EQ(centre(), QColor(Qt::red));
}

TEST_F(WindowTest, OptionShowsItsSelectedColourOnlyWhileSelected) {
    auto* option = new QPushButton;
    option->setObjectName("collect_color_option_3");
    option->setFixedSize(40, 20);
    AddControl(Find("page_0"), option);
    SetBkColor(option, 0xFFFF0000);
    SetBorderSize(option, 1); // a drawn border makes the style paint the background flat, as the skins do
    SetSelectedBkColor(option, 0xFF00A0FF);
    EXPECT_EQ(GetSelectedBkColor(option), 0xFF00A0FFu);
    const auto centre = [&] { return RenderWidget(option).pixelColor(20, 10); };
    SetSelected(option, true, false);
    // 0xFF00A0FF is opaque ARGB, so the centre pixel reads RGB (0x00, 0xA0, 0xFF).
    EXPECT_EQ(centre(), QColor(0x00, 0xA0, 0xFF));
    SetSelected(option, false, false);
    EXPECT_EQ(centre(), QColor(Qt::red));
}

TEST_F(WindowTest, BoundButtonSelectsTabPage) {
    auto* tab = Find<QStackedWidget>("sample_tab");
    EXPECT_EQ(tab->currentIndex(), 0);
    // page1_btn is bound in the skin to page 1 of sample_tab, so clicking it switches the page.
    QTest::mouseClick(Find<QPushButton>("page1_btn"), Qt::LeftButton);
    EXPECT_EQ(tab->currentIndex(), 1);
    EXPECT_EQ(GetCurSel(tab), 1);
}

TEST_F(WindowTest, NumberOnlyEditWithLimits) {
    auto* edit = Find<QLineEdit>("DPI_edit_0");
    SetText(edit, "");
    edit->setFocus();
    // Letters and '-' are dropped, so "12a3-4" becomes "1234".
    QTest::keyClicks(edit, "12a3-4");
    EXPECT_EQ(edit->text(), "1234");
    QTest::keyClicks(edit, "567"); // maximum length 5
    EXPECT_EQ(edit->text(), "12345");
    // Out of limits: brought into range before the logic hears "killfocus".
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"50", "100"}, {"20000", "16000"}, {"4000", "4000"}};
    for (const auto& c : cases) {
        SetText(edit, c.typed);
        edit->setFocus();
        wnd->editTextAtKillFocus.clear();
        Find("ok_btn")->setFocus();
        EXPECT_EQ(wnd->editTextAtKillFocus, c.kept) << c.typed;
    }
}

TEST_F(WindowTest, ControlTimerArrivesAsTimerNotification) {
    auto* box = Find<CSampleBoxUI>("sample_box");
    const auto timerCount = [&](WPARAM id) {
        return std::count(wnd->notes.begin(), wnd->notes.end(), Note{"timer", "sample_box", id, 0});
    };
    // Timer id 7 fires every 10 ms; two ticks show it repeats.
    ASSERT_TRUE(SetTimer(box, 7, 10));
    ASSERT_TRUE(WaitFor([&] { return timerCount(7) >= 2; }));
    EXPECT_FALSE(box->own.empty()); // the control sees its own timer too
    KillTimer(box, 7);
    const auto after = timerCount(7);
    // Waiting 100 ms with no new tick shows KillTimer stopped it.
    QTest::qWait(100);
    EXPECT_EQ(timerCount(7), after);
    // Armed from another thread, as device threads do.
    std::thread([box] { SetTimer(box, 8, 10); }).join();
    ASSERT_TRUE(WaitFor([&] { return timerCount(8) >= 1; }));
    KillTimer(box);
}

TEST_F(WindowTest, WindowTimerReachesMessageHook) {
    // A window timer reaches HandleMessage as WM_TIMER with its id in wParam.
    ASSERT_TRUE(wnd->SetTimer(1011, 10));
    ASSERT_TRUE(WaitFor([&] {
        for (const Message& m : wnd->messages)
            if (m.msg == WM_TIMER && m.wParam == 1011) return true;
        return false;
    }));
    wnd->KillTimer(1011);
}

TEST_F(WindowTest, PrivateMessageFromAnotherThreadRunsOnUiThread) {
    const HWND hwnd = wnd->GetHWND();
    std::atomic<bool> done{false};
    LRESULT result = 0;
    bool posted = false;
    std::thread worker([&] {
        // HandleMessage answers 3090 with 77, so the result shows the send returned the handler's
        // value.
        result = SendMessage(hwnd, 3090, 5, 0);
        posted = PostMessage(hwnd, 3331, 2, 1);
        done = true;
    });
    // The results are plain variables; join() is what makes them safe to read here.
    ASSERT_TRUE(WaitFor([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(result, 77);
    EXPECT_TRUE(posted);
    // The posted message arrives later than the send, so the test waits until it is the last one
    // recorded.
    ASSERT_TRUE(WaitFor([&] { return wnd->messages.size() >= 2 && wnd->messages.back().msg == 3331; }));
    for (const Message& m : wnd->messages) {
        if (m.msg != 3090 && m.msg != 3331) continue;
        EXPECT_EQ(m.thread, std::this_thread::get_id());
    }
    const auto sent = std::find_if(wnd->messages.begin(), wnd->messages.end(),
                                   [](const Message& m) { return m.msg == 3090; });
    ASSERT_NE(sent, wnd->messages.end());
    EXPECT_EQ(sent->wParam, 5u);
}

TEST_F(WindowTest, ClosingReleasesThreadBlockedInSend) {
    // The window's shutdown joins a thread that is waiting on a send to it: the send must give up.
    std::atomic<bool> sending{false};
    LRESULT result = -1;
    std::thread worker([&] {
        // The flag is set just before SendMessage, so Close below runs while the worker is
        // sending, or about to.
        sending = true;
        result = SendMessage(wnd->GetHWND(), 3090, 1, 0);
    });
    while (!sending) std::this_thread::yield();
    // The join runs during WM_DESTROY. If the blocked send did not give up and return 0, the join
    // would never return.
    wnd->onDestroy = [&] { worker.join(); };
    wnd->Close(IDOK);
    EXPECT_EQ(result, 0);
    // After closing, the handle is no longer a window: posting fails and sending returns 0.
    EXPECT_FALSE(IsWindow(wnd->GetHWND()));
    EXPECT_FALSE(PostMessage(wnd->GetHWND(), 3331));
    EXPECT_EQ(SendMessage(wnd->GetHWND(), 3090), 0);
}

TEST_F(WindowTest, ModalWindowReturnsItsResult) {
    SampleWnd dlg;
    dlg.skin = "XML\\Sub\\Panel.xml";
    ASSERT_NE(dlg.Create(wnd.get(), "dialog"), 0u);
    // A zero-delay timer fires only once ShowModal's loop is running, so Close ends that loop with
    // 42.
    QTimer::singleShot(0, &dlg, [&] { dlg.Close(42); });
    EXPECT_EQ(dlg.ShowModal(), 42);
    EXPECT_TRUE(dlg.IsClosed());
    EXPECT_TRUE(std::any_of(dlg.messages.begin(), dlg.messages.end(),
                            [](const Message& m) { return m.msg == WM_DESTROY; }));
    // OnFinalMessage comes after ShowModal returns, so the test waits for it.
    EXPECT_TRUE(WaitFor([&] { return dlg.finalMessages == 1; }));
}

TEST_F(WindowTest, HeapWindowDeletesItselfOnFinalMessage) {
    struct SelfDeleting : SampleWnd {
        bool* gone = nullptr;
        ~SelfDeleting() override { *gone = true; }
        // The window deletes itself, and its destructor sets the flag the test waits on after
        // ShowModal returns.
        void OnFinalMessage() override { delete this; }
    };
    bool gone = false;
    auto* dlg = new SelfDeleting;
    dlg->gone = &gone;
    dlg->skin = "XML\\Sub\\Panel.xml";
    ASSERT_NE(dlg->Create(wnd.get(), "dialog"), 0u);
    QTimer::singleShot(0, dlg, [dlg] { dlg->Close(IDCANCEL); });
    EXPECT_EQ(dlg->ShowModal(), IDCANCEL);
    EXPECT_TRUE(WaitFor([&] { return gone; }));
}

TEST_F(WindowTest, WindowSystemCloseCanBeRefused) {
    wnd->refuseClose = true;
    // HandleMessage marks WM_CLOSE as handled while refuseClose is set, so close() returns false
    // and the window stays open.
    EXPECT_FALSE(wnd->close());
    EXPECT_FALSE(wnd->IsClosed());
    wnd->refuseClose = false;
    EXPECT_TRUE(wnd->close());
    EXPECT_TRUE(wnd->IsClosed());
    EXPECT_TRUE(WaitFor([&] { return wnd->finalMessages == 1; }));
}

TEST_F(WindowTest, DpiZoomsSkinSizes) {
    QWidget* box = Find("sample_box");
    const QSize base = wnd->size();
    const struct {
        int requested;
        bool accepted;
        int dpi;
        int boxWidth;
    } cases[] = {
        {144, true, 144, 90},  {48, true, 48, 30}, {100, false, 96, 60},
        {192, true, 192, 120}, {96, true, 96, 60},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wnd->SetDPI(c.requested), c.accepted) << c.requested;
        EXPECT_EQ(wnd->GetDPI(), c.dpi);
        EXPECT_EQ(box->minimumWidth(), c.boxWidth) << c.requested;
        EXPECT_EQ(box->maximumWidth(), c.boxWidth) << c.requested;
        // Window width is only checked from 96 upward; at 144 it is 1.5 times the base width.
        if (c.dpi >= 96) {
            EXPECT_EQ(wnd->width(), base.width() * c.dpi / 96) << c.requested;
        }
    }
    // Sizes set in code are in skin units.
    wnd->SetDPI(144);
    SetFixedWidth(box, 40);
    EXPECT_EQ(box->maximumWidth(), 60);
    // GetFixedWidth returns the skin-unit 40, not the zoomed 60.
    EXPECT_EQ(GetFixedWidth(box), 40);
    wnd->SetDPI(96);
    EXPECT_EQ(box->maximumWidth(), 40);
}

} // namespace
