/*
 * Keeps the macro editor's list of action rows, each pairing a JSON event object with the name
 * key, style flag and delay text the list shows, and reports each insertion, removal, change and
 * selection to an optional RowSink. Rows arrive through Load (via RowFromEvent), InsertMouseEvent
 * and the recording path RecordKey or RecordMouse into place. They leave through SaveEvents, which
 * normalises every delay field before copying the event objects out. Move, DeleteSelected and the
 * insert paths work on m_selected, and insertRow shifts that index so it keeps naming the same
 * row. BeginRecording sets the clock reference from which measured delays are counted.
 */
#include "macros/MacroEditor.h"

#include "macros/MacroDocuments.h"
#include "profiles/JsonFile.h"
#include "profiles/KeyCodes.h"

#include <algorithm>
#include <array>

namespace zv::macros {
namespace g = zv::json::get;

namespace {

// Event "Type" values as stored in a document's event objects; a type byte in the tables below
// holds one of these in its low seven bits and the down state in bit 0x80, e.g. 0x81 & 0x7f gives
// 1.
constexpr int kTypeMouse = 1;
constexpr int kTypeMoveX = 4;
constexpr int kTypeMoveY = 5;
constexpr int kTypeModifier = 9;
constexpr int kTypeKey = 10;
// Upper bound of every delay, the largest value a uint16_t holds, so values clamped to it can be
// cast to uint16_t without loss.
constexpr std::uint32_t kMaxDelay = 65535;

// The first ten entries of the mouse-event table: message, button bit, type byte, name.
struct MouseEntry {
    std::uint32_t message;
    std::uint8_t button;
    std::uint8_t type;
    const char* name;
};
// Each button has a down row (type byte 0x81) followed by an up row (0x01). Both X buttons share
// messages 0x20B and 0x20C and differ only in the button bit, so lookups by message alone search
// just the first six rows.
constexpr std::array<MouseEntry, 10> kMouseEvents{{
    {0x201, 0x01, 0x81, "mouse_key_left"},
    {0x202, 0x01, 0x01, "mouse_key_left"},
    {0x204, 0x02, 0x81, "mouse_key_right"},
    {0x205, 0x02, 0x01, "mouse_key_right"},
    {0x207, 0x04, 0x81, "mouse_key_middle"},
    {0x208, 0x04, 0x01, "mouse_key_middle"},
    {0x20B, 0x10, 0x81, "mouse_key_forward"},
    {0x20C, 0x10, 0x01, "mouse_key_forward"},
    {0x20B, 0x08, 0x81, "mouse_key_back"},
    {0x20C, 0x08, 0x01, "mouse_key_back"},
}};

// A move's type byte, with 0x80 set for left and up, and its name key; InsertMouseEvent indexes
// kMoves by direction, while EventNameKey searches it by type byte.
struct MoveEntry {
    std::uint8_t type;
    const char* name;
};
// Moves by direction 0 left, 1 right, 2 up, 3 down.
constexpr std::array<MoveEntry, 4> kMoves{{
    {0x84, "mouse_move_to_left_text"},
    {0x04, "mouse_move_to_right_text"},
    {0x85, "mouse_move_to_up_text"},
    {0x05, "mouse_move_to_down_text"},
}};

std::string digits(std::uint32_t v) {
    return std::to_string(v);
}

// The delay comes in as a Json value so callers can store it either as a number or as its decimal
// text.
Json::Value makeEvent(int type, int button, bool down, const Json::Value& delay) {
    Json::Value e(Json::objectValue);
    e["Action"] = down ? "down" : "up";
    e["Button"] = button;
    e["Type"] = type;
    e["Delay"] = delay;
    return e;
}

// delay gives the shown text while delayValue goes into the event, so the two can differ in kind;
// the name key is derived from type, button and down.
ActionRow makeRow(int type, int button, bool down, std::uint32_t delay, const Json::Value& delayValue) {
    ActionRow r;
    r.event = makeEvent(type, button, down, delayValue);
    r.nameKey = EventNameKey(type, button, down);
    r.keyboard = type == kTypeModifier || type == kTypeKey;
    r.delayText = digits(delay);
    return r;
}

// Leading decimal digits of a text, saturated.
std::uint64_t leadingNumber(const std::string& text) {
    std::uint64_t v = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') break;
        // Saturating at one billion keeps v * 10 far from overflow however many digits follow,
        // e.g. "99999999999" yields 1000000000; empty text, a leading non-digit or a sign gives 0,
        // so "-5" reads as 0.
        v = std::min<std::uint64_t>(v * 10 + static_cast<std::uint64_t>(ch - '0'), 1'000'000'000ULL);
    }
    return v;
}

} // namespace

bool ActionRow::Down() const {
    return g::stringOf(event, "Action") == "down";
}
int ActionRow::Type() const {
    return static_cast<int>(g::intOf(event, "Type"));
}
int ActionRow::Button() const {
    return static_cast<int>(g::intOf(event, "Button"));
}
bool ActionRow::IsMove() const {
    return Type() == kTypeMoveX || Type() == kTypeMoveY;
}
bool ActionRow::IsUnnamedMouse() const {
    return Type() == 2 || Type() == 3;
}

// The keyboard table's first eight entries are searched as modifiers, matched on p1 with p2 zero,
// and the rest as keys, matched on p2 with p1 zero. Mouse buttons match on the button bit alone,
// so down and up get the same name, while move names depend on down.
std::string EventNameKey(int type, int button, bool down) {
    const auto table = zv::keys::KeyboardTable();
    if (type == kTypeKey) {
        for (std::size_t i = 8; i < table.size(); ++i)
            if (table[i].code.kind == zv::keys::kKindKeyboard && table[i].code.p1 == 0 &&
                table[i].code.p2 == button)
                return table[i].name;
        return {};
    }
    if (type == kTypeModifier) {
        for (std::size_t i = 0; i < 8 && i < table.size(); ++i)
            if (table[i].code.kind == zv::keys::kKindKeyboard && table[i].code.p2 == 0 &&
                table[i].code.p1 == button)
                return table[i].name;
        return {};
    }
    if (type == kTypeMouse) {
        for (const auto& m : kMouseEvents)
            if (m.button == button) return m.name;
        return {};
    }
    if (type == kTypeMoveX || type == kTypeMoveY) {
        // Rebuilds the table's type byte, e.g. type 4 down gives 0x84, the left move, and type 5
        // up gives 0x05, the down move.
        const int typeByte = type | (down ? 0x80 : 0);
        for (const auto& m : kMoves)
            if (m.type == typeByte) return m.name;
    }
    return {};
}

// E.g. "70000ms" reads 70000 and is clamped to 65535; "abc" and "" read 0.
std::uint16_t FieldDelay(const std::string& text) {
    return static_cast<std::uint16_t>(std::min<std::uint64_t>(leadingNumber(text), kMaxDelay));
}

ActionRow RowFromEvent(const Json::Value& event) {
    ActionRow r;
    r.event = event;
    const int type = r.Type();
    r.nameKey = EventNameKey(type, r.Button(), r.Down());
    r.keyboard = type == kTypeModifier || type == kTypeKey;
    long long delay = 0;
    // A missing Delay member leaves the delay at 0.
    if (const Json::Value* d = g::member(event, "Delay")) {
        if (d->isString()) {
            const std::string s = d->asString();
            // A string delay starting with '-' counts as 0, otherwise its leading digits are used;
            // any other kind goes through g::asInt.
            delay = s.rfind('-', 0) == 0 ? 0 : static_cast<long long>(leadingNumber(s));
        } else {
            delay = g::asInt(*d);
        }
    }
    // Clamping before the cast keeps the shown text in range, e.g. -20 shows "0" and 80000 shows
    // "65535". The event object keeps its original Delay until SaveEvents rewrites it.
    r.delayText = digits(static_cast<std::uint32_t>(std::clamp<long long>(delay, 0, kMaxDelay)));
    return r;
}

// ---- The editor ------------------------------------------------------------------------------

MacroEditor::MacroEditor() : m_clock([] { return std::uint32_t{0}; }) {}

void MacroEditor::Select(int index) {
    // Out-of-range indices, including Count() itself, collapse to -1; the sink is told even when
    // the selection did not change.
    m_selected = index >= 0 && index < Count() ? index : -1;
    if (m_sink) m_sink->SelectionChanged(m_selected);
}

void MacroEditor::Clear() {
    m_rows.clear();
    m_selected = -1;
    if (m_sink) m_sink->RowsCleared();
}

void MacroEditor::Load(const Json::Value& document) {
    Clear();
    const Json::Value* events = g::member(document, "Events");
    if (!events || !events->isArray()) return;
    for (const auto& e : *events) {
        // The cap is checked before each insertion, so a longer document loads only its first
        // kMaxEditorEvents event objects; skipped entries do not count toward it.
        if (Count() >= kMaxEditorEvents) break;
        if (!e.isObject()) continue;
        insertRow(Count(), RowFromEvent(e));
    }
}

void MacroEditor::insertRow(int index, ActionRow row) {
    m_rows.insert(m_rows.begin() + index, std::move(row));
    // A selection at or after the insertion point moves down one so it still names the same row,
    // e.g. selected 3 and insert at 3 gives 4; the sink is not told of this shift.
    if (m_selected >= index) ++m_selected;
    if (m_sink) m_sink->RowInserted(index);
}

void MacroEditor::SetDelayText(int index, const std::string& text) {
    // Stores the raw text only; the event's Delay changes when SaveEvents normalises it.
    if (index >= 0 && index < Count()) m_rows[static_cast<std::size_t>(index)].delayText = text;
}

void MacroEditor::setDelay(int index, std::uint32_t delay) {
    ActionRow& r = m_rows[static_cast<std::size_t>(index)];
    r.delayText = digits(delay);
    // Delay is stored as text, as SaveEvents also does.
    r.event["Delay"] = r.delayText;
    if (m_sink) m_sink->RowChanged(index);
}

Json::Value MacroEditor::SaveEvents() {
    Json::Value events(Json::arrayValue);
    for (int i = 0; i < Count(); ++i) {
        ActionRow& r = m_rows[static_cast<std::size_t>(i)];
        const std::string before = r.delayText;
        const std::string text = digits(FieldDelay(r.delayText));
        r.delayText = text;
        r.event["Delay"] = text;
        events.append(r.event);
        // Only rows whose text actually changed are reported, e.g. "007" becomes "7" and ""
        // becomes "0".
        if (before != text && m_sink) m_sink->RowChanged(i);
    }
    return events;
}

ScrollRequest MacroEditor::Move(Where where) {
    const int s = m_selected;
    const int last = Count() - 1;
    if (s < 0) return {};
    int to = s;
    ScrollRequest scroll;
    switch (where) {
    case Where::Up:
        if (s == 0) return {};
        to = s - 1;
        // Scroll targets lie past the old position, 5 rows when moving up and 7 when moving down,
        // with End near the list's end; e.g. with 20 rows, moving row 10 down asks to show row 17.
        scroll = s + 5 < Count() ? ScrollRequest{ScrollRequest::ShowRow, s + 5}
                                 : ScrollRequest{ScrollRequest::End};
        break;
    case Where::Down:
        if (s == last) return {};
        to = s + 1;
        scroll = s + 7 < Count() ? ScrollRequest{ScrollRequest::ShowRow, s + 7}
                                 : ScrollRequest{ScrollRequest::End};
        break;
    case Where::Top:
        if (s == 0) return {};
        to = 0;
        scroll = {ScrollRequest::Start};
        break;
    case Where::Bottom:
        if (s == last) return {};
        to = last;
        scroll = {ScrollRequest::End};
        break;
    }
    // Copied before erasing, because erase invalidates the element. The selection is cleared so
    // insertRow does not shift it, and Select then reports the new position.
    ActionRow row = m_rows[static_cast<std::size_t>(s)];
    m_rows.erase(m_rows.begin() + s);
    m_selected = -1;
    if (m_sink) m_sink->RowRemoved(s);
    insertRow(to, std::move(row));
    Select(to);
    return scroll;
}

bool MacroEditor::DeleteSelected() {
    const int s = m_selected;
    if (s < 0) return false;
    m_rows.erase(m_rows.begin() + s);
    // Cleared before the sink hears of the removal, so Selected() never names the removed row
    // meanwhile.
    m_selected = -1;
    if (m_sink) m_sink->RowRemoved(s);
    // The next row (or the new last one) takes the selection, so that rows can be deleted in turn.
    if (Count() > 0) Select(std::min(s, Count() - 1));
    return true;
}

void MacroEditor::DeleteAll() {
    Clear();
}

ScrollRequest MacroEditor::InsertMouseEvent(std::uint32_t message, int parameter,
                                            const std::string& distance) {
    int typeByte = 0;
    int button = 0;
    if (message == 0x200) {
        // A move takes its type byte from kMoves by direction, and the distance's leading digits,
        // kept to the low eight bits, become the Button, e.g. "300" gives 300 & 0xff = 44.
        if (parameter < 0 || parameter > 3) return {};
        typeByte = kMoves[static_cast<std::size_t>(parameter)].type;
        button = static_cast<int>(leadingNumber(distance) & 0xff);
    } else if (message == 0x20B || message == 0x20C) {
        // X buttons share a message, so the parameter picks the button bit (0 gives 0x10, any
        // other value 0x08) and the message picks down or up.
        button = parameter == 0 ? 0x10 : 0x08;
        typeByte = message == 0x20B ? 0x81 : 0x01;
    } else {
        const auto it = std::find_if(kMouseEvents.begin(), kMouseEvents.begin() + 6,
                                     [&](const MouseEntry& m) { return m.message == message; });
        // Other messages are searched only in the first six rows; an unknown message inserts
        // nothing and leaves the selection alone.
        if (it == kMouseEvents.begin() + 6) return {};
        typeByte = it->type;
        button = it->button;
    }
    if (Count() >= kMaxEditorEvents) return {};
    const int p = m_selected < 0 ? 0 : m_selected;
    // Cleared before inserting so insertRow does not shift it, then set to the new row by the
    // Select below.
    Select(-1);
    // The row goes after the selection, or after row 0 when nothing is selected, and at 0 only in
    // an empty list; e.g. three rows and no selection inserts at 1.
    const int at = Count() == 0 ? 0 : p + 1;
    const bool down = (typeByte & 0x80) != 0;
    insertRow(at, makeRow(typeByte & 0x7f, button, down, m_fixedDelay, digits(m_fixedDelay)));
    Select(at);
    return {ScrollRequest::OneLineDown};
}

// ---- Recording -------------------------------------------------------------------------------

std::optional<std::uint16_t> MacroEditor::ReadFixedDelay(const std::string& text) {
    const std::uint64_t v = leadingNumber(text);
    // Compared before clamping: e.g. text "70000" with the delay already 65535 compares unequal
    // and returns 65535 again.
    if (v == m_fixedDelay) return std::nullopt;
    m_fixedDelay = static_cast<std::uint16_t>(std::min<std::uint64_t>(v, kMaxDelay));
    return m_fixedDelay;
}

void MacroEditor::BeginRecording(int mode) {
    m_mode = mode;
    m_recording = true;
    // Takes the clock now so the first measured delay counts from the recording's start.
    m_lastEvent = m_clock();
}

int MacroEditor::filterSlot(int flag) const {
    // Maps each placing flag to one of the four m_filters; kRecordSingleKey and any other flag
    // give -1, which both Record methods refuse.
    switch (flag) {
    case kRecordAppend: return 0;
    case kRecordInsertBefore: return 1;
    case kRecordInsertAfter: return 2;
    case kRecordReplaceKey: return 3;
    default: return -1;
    }
}

bool MacroEditor::RecordKey(int flag, const CapturedKey& key) {
    const int slot = filterSlot(flag);
    if (slot < 0) return false;
    Filter& f = m_filters[slot];
    const std::pair<std::uint16_t, bool> k{key.scanCode, key.extended};
    if (key.press) {
        // A press of the key this slot already holds is dropped; its release clears the slot, and
        // the release of another key passes unfiltered.
        if (f.key == k) return false; // auto-repeat
        f.key = k;
    } else if (f.key == k) {
        f.key.reset();
    }
    const auto capture = zv::keys::CaptureTable();
    const auto table = zv::keys::KeyboardTable();
    // The capture table and keyboard table are parallel: the first entry matching scan code and
    // extended flag gives the key code at the same index. p2 set means a key (type 10), else p1
    // set means a modifier (type 9), and a code with neither records nothing.
    for (std::size_t i = 0; i < capture.size() && i < table.size(); ++i) {
        if (capture[i].scan != key.scanCode || (capture[i].extended != 0) != key.extended) continue;
        const zv::keys::Code c = table[i].code;
        Placed e;
        if (c.p2 != 0) {
            e.type = kTypeKey;
            e.button = c.p2;
        } else if (c.p1 != 0) {
            e.type = kTypeModifier;
            e.button = c.p1;
        } else {
            return false;
        }
        e.down = key.press;
        e.nameKey = table[i].name;
        e.keyboard = true;
        return place(flag, e);
    }
    return false;
}

bool MacroEditor::RecordMouse(int flag, const CapturedMouse& mouse,
                              const std::function<bool(int, int)>& onStopButton) {
    const int slot = filterSlot(flag);
    if (slot < 0) return false;
    const MouseEntry* entry = nullptr;
    for (std::size_t i = 0; i < 6; ++i)
        if (kMouseEvents[i].message == mouse.message) entry = &kMouseEvents[i];
    // X messages pick rows 6 and 7 for xButton 2 or rows 8 and 9 for xButton 1; any other xButton
    // is refused.
    if (!entry && (mouse.message == 0x20B || mouse.message == 0x20C)) {
        const std::size_t base = mouse.xButton == 2 ? 6 : mouse.xButton == 1 ? 8 : 0;
        if (base == 0) return false;
        entry = &kMouseEvents[base + (mouse.message == 0x20B ? 0 : 1)];
    }
    if (!entry) return false;
    Filter& f = m_filters[slot];
    // The slot remembers the last table message, so the same message twice in a row is dropped.
    if (entry->message == f.mouseCode) return false;
    f.mouseCode = entry->message;
    // The filter is updated before the stop-button test, so a stop-button click still becomes the
    // slot's last message though no row is made.
    if ((mouse.message == 0x201 || mouse.message == 0x202) && onStopButton && onStopButton(mouse.x, mouse.y))
        return false;
    Placed e;
    e.type = entry->type & 0x7f;
    e.button = entry->button;
    e.down = (entry->type & 0x80) != 0;
    e.nameKey = entry->name;
    return place(flag, e);
}

bool MacroEditor::place(int flag, const Placed& e) {
    if (Count() >= kMaxEditorEvents) return false;
    if (flag == kRecordReplaceKey) {
        if (m_selected < 0) return false;
        ActionRow& r = m_rows[static_cast<std::size_t>(m_selected)];
        // Replacing rewrites only Type and Button of the selected row, keeping its Action and
        // Delay.
        r.event["Type"] = e.type;
        r.event["Button"] = e.button;
        r.nameKey = e.nameKey;
        r.keyboard = e.keyboard;
        r.inset = e.keyboard;
        if (m_sink) m_sink->RowChanged(m_selected);
        return true;
    }
    int at = 0;
    if (flag == kRecordAppend) {
        at = Count();
    } else if (flag == kRecordInsertBefore || flag == kRecordInsertAfter) {
        if (m_selected < 0) return false;
        at = m_selected + (flag == kRecordInsertAfter ? 1 : 0);
    } else {
        return false;
    }
    std::uint32_t d = 0;
    // Constant mode uses the fixed delay and measured mode the clock time since the previous
    // placed event, clamped to 65535; unsigned subtraction copes with a wrapped tick count. Any
    // other mode leaves 0.
    if (m_mode == kRecordConstant) {
        d = m_fixedDelay;
    } else if (m_mode == kRecordMeasured) {
        const std::uint32_t now = m_clock();
        d = std::min<std::uint32_t>(now - m_lastEvent, kMaxDelay);
        m_lastEvent = now;
    }
    ActionRow row;
    // The first row at its position, e.g. inserting before row 0 or appending to an empty list,
    // gets Delay 0 as a number; other rows start with the fixed delay in constant mode, else 0.
    const bool first = flag == kRecordInsertBefore ? at == 0 : Count() == 0;
    if (first) {
        row = makeRow(e.type, e.button, e.down, 0, Json::Value(0));
    } else {
        const std::uint32_t own = m_mode == kRecordConstant ? m_fixedDelay : 0;
        row = makeRow(e.type, e.button, e.down, own, digits(own));
    }
    row.nameKey = e.nameKey;
    row.inset = e.keyboard;
    insertRow(at, std::move(row));
    // The delay d is written onto the row before the new one, not the new row itself. This is
    // skipped until some event has been placed, and m_recordedAny is only ever set true here.
    if (!first && m_recordedAny && at > 0) setDelay(at - 1, d);
    m_recordedAny = true;
    // When inserting before, insertRow has already shifted the selection onto the same row, so
    // later events also go before it in recorded order.
    if (flag != kRecordInsertBefore) Select(at);
    return true;
}

} // namespace zv::macros
