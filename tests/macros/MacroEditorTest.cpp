/*
 * Drives the macro editor through its public calls: recording keys and mouse codes under three
 * delay modes, inserting, moving, deleting and saving rows, and building rows from JSON documents.
 * Each check turns rows into one line of text, so expected tables read as name key, action,
 * Type/Button and delay text. The fixture gives the editor a clock that the test advances by hand,
 * so measured delays are exact. It also loads the editor from a generated document before any
 * editing call that needs rows.
 */
#include "macros/MacroEditor.h"
#include "macros/MacroDocuments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zv::macros;

namespace {

// What a row holds, in one comparable line: name, action, type, button, delay field.
std::string describe(const ActionRow& r) {
    // Down() picks the action word and Type and Button print as numbers, so a row with no name key
    // begins with a space, as in " up 2/1 7".
    return r.nameKey + " " + (r.Down() ? "down" : "up") + " " + std::to_string(r.Type()) + "/" +
           std::to_string(r.Button()) + " " + r.delayText;
}
std::vector<std::string> rows(const MacroEditor& e) {
    std::vector<std::string> out;
    for (int i = 0; i < e.Count(); ++i) out.push_back(describe(e.Row(i)));
    return out;
}
// Only the delay text; fill gives row i the delay text i, so this list shows where each loaded row
// ended up after a move or delete.
std::vector<std::string> delays(const MacroEditor& e) {
    std::vector<std::string> out;
    for (int i = 0; i < e.Count(); ++i) out.push_back(e.Row(i).delayText);
    return out;
}

CapturedKey key(bool press, std::uint16_t scan, bool extended = false) {
    return {press, scan, extended};
}
// The point is always 5,5, which the stop callback in the mouse test matches; the last field picks
// the X button for codes that need one, 1 giving back and 2 forward in the expected rows.
CapturedMouse mouse(std::uint32_t message, std::uint16_t x = 0) {
    return {message, 5, 5, x};
}

// The tests expect these scan codes to record as keyboard_key_A with Button 4 and keyboard_key_B
// with Button 5.
constexpr std::uint16_t kA = 0x1E, kB = 0x30;

struct Editor : ::testing::Test {
    MacroEditor e;
    std::uint32_t now = 1000;
    void SetUp() override {
        // The clock reads now on each call, so raising now between two records sets the measured
        // gap exactly.
        e.SetClock([this] { return now; });
    }
    // Loads n rows through the document path: alternating down and up, Button 4 + i % 20, Type 10
    // and delay text i. Load replaces earlier rows, which lets a test call fill again inside a
    // loop.
    void fill(int n) {
        Json::Value doc;
        for (int i = 0; i < n; ++i) {
            Json::Value ev;
            ev["Action"] = i % 2 ? "up" : "down";
            ev["Button"] = 4 + i % 20;
            ev["Type"] = 10;
            ev["Delay"] = std::to_string(i);
            doc["Events"].append(ev);
        }
        e.Load(doc);
    }
};

// The gap before an event lands on the row recorded before it: A down gets 120, A up gets 70000
// clamped to 65535, and the newest row keeps 0 until another event arrives.
TEST_F(Editor, MeasuredDelaysLandOnThePreviousRowAndSaturate) {
    e.BeginRecording(kRecordMeasured);
    e.RecordKey(kRecordAppend, key(true, kA));
    now += 120;
    e.RecordKey(kRecordAppend, key(false, kA));
    now += 70000;
    e.RecordKey(kRecordAppend, key(true, kB));
    EXPECT_EQ(rows(e),
              (std::vector<std::string>{"keyboard_key_A down 10/4 120", "keyboard_key_A up 10/4 65535",
                                        "keyboard_key_B down 10/5 0"}));
    // The selection follows each appended row.
    EXPECT_EQ(e.Selected(), 2);
    EXPECT_TRUE(e.Row(0).inset);
}

TEST_F(Editor, ConstantAndIgnoredDelays) {
    // Reading 30 first sets the value that constant mode then writes to each row, the mouse row
    // included.
    e.ReadFixedDelay("30");
    e.BeginRecording(kRecordConstant);
    for (bool press : {true, false}) e.RecordKey(kRecordAppend, key(press, kA));
    e.RecordMouse(kRecordAppend, mouse(0x204));
    EXPECT_EQ(delays(e), (std::vector<std::string>{"30", "30", "30"}));

    MacroEditor none;
    // This editor has no clock set, and no-delay mode still writes 0 to each row.
    none.BeginRecording(kRecordNoDelay);
    for (bool press : {true, false}) none.RecordKey(kRecordAppend, key(press, kA));
    EXPECT_EQ(delays(none), (std::vector<std::string>{"0", "0"}));
}

TEST_F(Editor, FixedDelayFieldIsClampedAndOnlyTakenWhenChanged) {
    // 50 is the delay fresh inserted rows get, and reading it back reports no change; larger
    // values clamp to 65535, and text after the leading digits is ignored, leaving 12 as the new
    // fixed delay.
    EXPECT_EQ(e.ReadFixedDelay("50"), std::nullopt);
    EXPECT_EQ(e.ReadFixedDelay("99999999"), 65535);
    EXPECT_EQ(e.ReadFixedDelay("12ms"), 12);
    EXPECT_EQ(e.FixedDelay(), 12);
}

TEST_F(Editor, KeyFiltersAndTable) {
    struct Case {
        const char* what;
        std::vector<CapturedKey> keys;
        std::vector<std::string> rows;
    };
    // Each case records into a fresh editor. A repeat is dropped only when it matches the last key
    // seen, so A, B, A records three rows. The extended flag sends 0x1D and 0x1C to different
    // entries, Ctrl keys come out as Type 9 and the rest as Type 10, and codes the table lacks
    // record nothing.
    const Case cases[] = {
        {"held key repeats once",
         {key(true, kA), key(true, kA), key(true, kA), key(false, kA)},
         {"keyboard_key_A down 10/4 0", "keyboard_key_A up 10/4 0"}},
        {"only the last pressed key is remembered",
         {key(true, kA), key(true, kB), key(true, kA)},
         {"keyboard_key_A down 10/4 0", "keyboard_key_B down 10/5 0", "keyboard_key_A down 10/4 0"}},
        {"right ctrl and keypad enter by the extended flag",
         {key(true, 0x1D, true), key(true, 0x1C, true), key(true, 0x1C)},
         {"keyboard_key_RCtrl down 9/16 0", "keyboard_key_Num Enter down 10/88 0",
          "keyboard_key_Enter down 10/40 0"}},
        {"keys outside the table are dropped",
         {key(true, 0x5F), key(true, 0x1D, false)},
         {"keyboard_key_LCtrl down 9/1 0"}},
    };
    for (const Case& c : cases) {
        MacroEditor ed;
        ed.BeginRecording(kRecordNoDelay);
        for (const auto& k : c.keys) ed.RecordKey(kRecordAppend, k);
        EXPECT_EQ(rows(ed), c.rows) << c.what;
    }
}

TEST_F(Editor, MouseFiltersAndTheStopButton) {
    // The left click at this point is taken as the stop click and not recorded, yet the right
    // click at the same point is recorded and returns true.
    const auto onStop = [](int x, int y) { return x == 5 && y == 5; };
    e.BeginRecording(kRecordNoDelay);
    EXPECT_FALSE(e.RecordMouse(kRecordAppend, mouse(0x201), onStop)); // the click that stops
    EXPECT_TRUE(e.RecordMouse(kRecordAppend, mouse(0x204), onStop));  // a right click is recorded
    EXPECT_FALSE(e.RecordMouse(kRecordAppend, mouse(0x204), onStop)); // repeated code
    // Repeats are judged by message code alone: x 2 records forward with Button 16, the later
    // 0x20C with x 1 records back up with Button 8, and x 3 names no X button.
    EXPECT_TRUE(e.RecordMouse(kRecordAppend, mouse(0x20B, 2), onStop));
    EXPECT_FALSE(e.RecordMouse(kRecordAppend, mouse(0x20B, 1), onStop)); // same code 0x20B
    EXPECT_TRUE(e.RecordMouse(kRecordAppend, mouse(0x20C, 1), onStop));
    EXPECT_FALSE(e.RecordMouse(kRecordAppend, mouse(0x20B, 3), onStop)); // no such X button
    EXPECT_FALSE(e.RecordMouse(kRecordAppend, mouse(0x20A), onStop));
    EXPECT_EQ(rows(e),
              (std::vector<std::string>{"mouse_key_right down 1/2 0", "mouse_key_forward down 1/16 0",
                                        "mouse_key_back up 1/8 0"}));
}

TEST_F(Editor, InsertBeforeAfterAndReplace) {
    fill(3);
    e.BeginRecording(kRecordNoDelay);
    EXPECT_FALSE(e.RecordKey(kRecordInsertBefore, key(true, kA))); // nothing selected
    EXPECT_FALSE(e.RecordKey(kRecordInsertAfter, key(true, kA)));
    e.Select(1);
    // Insert before puts the new row at the selected index and moves the selection down one;
    // insert after then places its row behind that one and selects the new row.
    ASSERT_TRUE(e.RecordKey(kRecordInsertBefore, key(true, kB)));
    EXPECT_EQ(e.Row(1).nameKey, "keyboard_key_B");
    EXPECT_EQ(e.Selected(), 2); // stays on the row that was selected
    ASSERT_TRUE(e.RecordKey(kRecordInsertAfter, key(false, kB)));
    EXPECT_EQ(e.Row(3).nameKey, "keyboard_key_B");
    EXPECT_EQ(e.Selected(), 3);

    e.Select(0);
    // Replace swaps only name, Type and Button, so the row stops being a keyboard row and the
    // count stays 5.
    ASSERT_TRUE(e.RecordMouse(kRecordReplaceKey, mouse(0x207)));
    EXPECT_EQ(describe(e.Row(0)), "mouse_key_middle down 1/4 0"); // action and delay stay
    EXPECT_FALSE(e.Row(0).keyboard);
    EXPECT_EQ(e.Count(), 5);
}

TEST_F(Editor, TwoHundredFiftyRowsAndOneMore) {
    // The 260 loaded events are cut to kMaxEditorEvents; at that limit both recording and
    // inserting refuse, and saving writes exactly 250 events.
    fill(260);
    EXPECT_EQ(e.Count(), kMaxEditorEvents);
    e.BeginRecording(kRecordNoDelay);
    EXPECT_FALSE(e.RecordKey(kRecordAppend, key(true, kA)));
    e.Select(3);
    EXPECT_EQ(e.InsertMouseEvent(0x201, 0).kind, ScrollRequest::None);
    EXPECT_EQ(e.Count(), kMaxEditorEvents);
    EXPECT_EQ(e.SaveEvents().size(), 250u);
}

TEST_F(Editor, InsertMouseEvents) {
    fill(3);
    // Inserted rows take the fixed delay 50, and each insert selects its own row, so the up row
    // follows the down row.
    e.InsertMouseEvent(0x201, 0);
    e.InsertMouseEvent(0x202, 0);
    EXPECT_EQ(describe(e.Row(1)), "mouse_key_left down 1/1 50");
    EXPECT_EQ(describe(e.Row(2)), "mouse_key_left up 1/1 50");
    EXPECT_EQ(e.Selected(), 2);
    // Code 0x200 is a move: the second argument picks the direction, 1 giving right as action up
    // with Type 4 and 2 giving up as action down with Type 5. The text is the distance, and 300
    // appears as Button 44, its low eight bits (300 - 256).
    e.InsertMouseEvent(0x200, 1, "300");
    EXPECT_EQ(describe(e.Row(3)), "mouse_move_to_right_text up 4/44 50");
    EXPECT_TRUE(e.Row(3).IsMove());
    e.InsertMouseEvent(0x20B, 1);
    EXPECT_EQ(describe(e.Row(4)), "mouse_key_back down 1/8 50");
    e.InsertMouseEvent(0x200, 2, "7");
    EXPECT_EQ(describe(e.Row(5)), "mouse_move_to_up_text down 5/7 50");
    // 0x209 is not an insertable code, so nothing is added and no scroll is asked for.
    EXPECT_EQ(e.InsertMouseEvent(0x209, 0).kind, ScrollRequest::None);

    MacroEditor empty;
    // With no rows at all the insert becomes row 0.
    empty.InsertMouseEvent(0x204, 0);
    EXPECT_EQ(describe(empty.Row(0)), "mouse_key_right down 1/2 50");
}

TEST_F(Editor, MovesKeepDelaysAndRefuseAtTheEnds) {
    struct Case {
        int selected;
        MacroEditor::Where where;
        std::vector<std::string> delays;
        int selectedAfter;
        ScrollRequest::Kind scroll;
    };
    using W = MacroEditor::Where;
    // Moves with nothing selected, or past either end, change nothing and ask for no scroll. A
    // real move carries the row's delay text with it, so each list shows the new order of the
    // loaded rows.
    const Case cases[] = {
        {-1, W::Up, {"0", "1", "2", "3"}, -1, ScrollRequest::None},
        {0, W::Up, {"0", "1", "2", "3"}, 0, ScrollRequest::None},
        {3, W::Down, {"0", "1", "2", "3"}, 3, ScrollRequest::None},
        {0, W::Top, {"0", "1", "2", "3"}, 0, ScrollRequest::None},
        {3, W::Bottom, {"0", "1", "2", "3"}, 3, ScrollRequest::None},
        {2, W::Up, {"0", "2", "1", "3"}, 1, ScrollRequest::End},
        {1, W::Down, {"0", "2", "1", "3"}, 2, ScrollRequest::End},
        {2, W::Top, {"2", "0", "1", "3"}, 0, ScrollRequest::Start},
        {0, W::Bottom, {"1", "2", "3", "0"}, 3, ScrollRequest::End},
    };
    for (const Case& c : cases) {
        // fill reloads four rows on each pass, so the cases never see each other's moves.
        fill(4);
        e.Select(c.selected);
        const ScrollRequest s = e.Move(c.where);
        EXPECT_EQ(delays(e), c.delays) << c.selected;
        EXPECT_EQ(e.Selected(), c.selectedAfter) << c.selected;
        EXPECT_EQ(s.kind, c.scroll) << c.selected;
    }
    fill(20);
    e.Select(3);
    // The selection before the move was 3, so the row asked for is 3 + 5 = 8.
    EXPECT_EQ(e.Move(W::Up).row, 8); // row s + 5 is made visible
}

TEST_F(Editor, DeleteOneAndAll) {
    fill(3);
    // With nothing selected delete refuses; deleting the last row moves the selection onto the new
    // last row, 1.
    EXPECT_FALSE(e.DeleteSelected());
    e.Select(2);
    EXPECT_TRUE(e.DeleteSelected());
    EXPECT_EQ(delays(e), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(e.Selected(), 1);
    e.DeleteAll();
    EXPECT_EQ(e.Count(), 0);
    EXPECT_EQ(e.Selected(), -1);
}

TEST_F(Editor, SaveNormalisesTheDelayFields) {
    fill(5);
    const char* typed[] = {"", "abc", "-5", "999999", "0120"};
    // SetDelayText stores raw text. SaveEvents normalises it both in the rows and in the output:
    // empty, non-numeric and negative text become 0, values above 65535 clamp, and leading zeros
    // drop.
    for (int i = 0; i < 5; ++i) e.SetDelayText(i, typed[i]);
    const Json::Value events = e.SaveEvents();
    EXPECT_EQ(delays(e), (std::vector<std::string>{"0", "0", "0", "65535", "120"}));
    EXPECT_EQ(events[3]["Delay"].asString(), "65535");
    EXPECT_EQ(events[4]["Delay"].asString(), "120");
}

TEST_F(Editor, RowsFromDocumentsOfAnyShape) {
    // Parses one event object with Json::Reader and shows the row RowFromEvent builds from it.
    const auto row = [](const char* json) {
        Json::Value v;
        Json::Reader().parse(json, v);
        return describe(RowFromEvent(v));
    };
    // Delay may be text or a number: text 70000 clamps and -3 becomes 0. A Type with no table
    // entry, such as 2, leaves the name key empty.
    EXPECT_EQ(row(R"({"Action":"down","Button":4,"Type":10,"Delay":"70000"})"),
              "keyboard_key_A down 10/4 65535");
    EXPECT_EQ(row(R"({"Action":"up","Button":2,"Type":9,"Delay":0})"), "keyboard_key_LShift up 9/2 0");
    EXPECT_EQ(row(R"({"Action":"down","Button":9,"Type":4,"Delay":-3})"),
              "mouse_move_to_left_text down 4/9 0");
    EXPECT_EQ(row(R"({"Action":"up","Button":1,"Type":2,"Delay":"7"})"), " up 2/1 7");
    // Values of the wrong JSON type read as 0.
    EXPECT_EQ(row(R"({"Action":"down","Button":"x","Type":"y","Delay":[1]})"), " down 0/0 0");

    Json::Value doc;
    Json::Reader().parse(R"({"Events":[1,"a",{"Action":"down","Button":16,"Type":1,"Delay":"5"}]})", doc);
    MacroEditor ed;
    // Load skips the entries of Events that are not objects, here 1 and "a", and keeps the one
    // event.
    ed.Load(doc);
    EXPECT_EQ(rows(ed), (std::vector<std::string>{"mouse_key_forward down 1/16 5"}));
}

} // namespace
