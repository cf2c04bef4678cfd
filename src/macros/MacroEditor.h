#pragma once
// The rows of the macro editor's action list and every operation on them (load, save, move,
// delete, insert a mouse event, place a recorded event), free of controls. The macro panel shows
// these rows; a RowSink hears each change so that it only touches the rows that changed. No Qt.

#include "macros/RecordTarget.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

namespace zv::macros {

inline constexpr std::uint16_t kInitialFixedDelay = 50;

// One row: its event object ("Action", "Button", "Type", "Delay") and what the row shows.
struct ActionRow {
    Json::Value event{Json::objectValue};
    std::string nameKey;         // language key of the key or mouse event ("" for types 2 and 3)
    bool keyboard = false;       // types 9 and 10 (keyboard style), else mouse style
    bool inset = false;          // keyboard rows made by recording: text inset from the left
    std::string delayText;       // the delay field
    bool Down() const;           // "Action" is "down"
    int Type() const;            // "Type"
    int Button() const;          // "Button"
    bool IsMove() const;         // types 4 and 5: the action label shows the distance
    bool IsUnnamedMouse() const; // types 2 and 3
};

// Where the list view should scroll after an operation.
struct ScrollRequest {
    enum Kind { None, ShowRow, Start, End, OneLineDown } kind = None;
    int row = -1;
};

class RowSink {
public:
    virtual ~RowSink() = default;
    virtual void RowInserted(int index) = 0;
    virtual void RowRemoved(int index) = 0;
    virtual void RowChanged(int index) = 0; // name, style, action or delay text
    virtual void RowsCleared() = 0;
    virtual void SelectionChanged(int index) = 0; // -1: none
};

// The name key of an event (types 9 and 10 from the key table, 1 from the mouse-event table, 4 and
// 5 the move names); empty when there is none.
std::string EventNameKey(int type, int button, bool down);
// Row for an event object of a document: delays above 65534 show as 65535, below 0 as 0.
ActionRow RowFromEvent(const Json::Value& event);
// The delay as a field holds it after a save: leading decimal digits, empty as 0, at most 65535.
std::uint16_t FieldDelay(const std::string& text);

class MacroEditor {
public:
    using Clock = std::function<std::uint32_t()>; // milliseconds, wrapping like a tick count
    enum class Where { Up, Down, Top, Bottom };

    MacroEditor();
    void SetSink(RowSink* sink) { m_sink = sink; }
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    int Count() const { return static_cast<int>(m_rows.size()); }
    const ActionRow& Row(int index) const { return m_rows.at(static_cast<std::size_t>(index)); }
    int Selected() const { return m_selected; }
    // Selects a row (-1: none) as the user's click does; the sink hears it.
    void Select(int index);
    // The user's view of the selection changed: kept without telling the sink back.
    void NoteSelection(int index) { m_selected = index >= 0 && index < Count() ? index : -1; }

    // Replaces the rows by the "Events" of a document (anything not an event object is skipped,
    // at most 250 rows).
    void Load(const Json::Value& document);
    void Clear();
    // The delay field of a row as the user left it.
    void SetDelayText(int index, const std::string& text);
    // The event objects in order for the document; every delay field is normalised ("" -> "0",
    // leading digits, at most 65535) and its "Delay" set to that text.
    Json::Value SaveEvents();

    // Moves the selected row; nothing when it cannot move. The row keeps its delay.
    ScrollRequest Move(Where where);
    bool DeleteSelected();
    void DeleteAll();
    // A mouse button message (0x201 ... 0x20C, parameter 0 forward / 1 back for X buttons) or a
    // move (0x200, parameter 0 left, 1 right, 2 up, 3 down, distance the text of its field).
    ScrollRequest InsertMouseEvent(std::uint32_t message, int parameter, const std::string& distance = {});

    // ---- Recording ----
    std::uint16_t FixedDelay() const { return m_fixedDelay; }
    // The text of the fixed-delay field when a constant-time recording starts; the value taken
    // (at most 65535), or nothing when the text did not change it.
    std::optional<std::uint16_t> ReadFixedDelay(const std::string& text);
    void BeginRecording(int mode);
    int Mode() const { return m_mode; }
    bool Recording() const { return m_recording; }
    void EndRecording() { m_recording = false; }
    // A captured event; true when a row was made or changed. `onStopButton` tells whether a
    // screen point lies on the stop button (its click is never recorded).
    bool RecordKey(int flag, const CapturedKey& key);
    bool RecordMouse(int flag, const CapturedMouse& mouse,
                     const std::function<bool(int x, int y)>& onStopButton = {});

private:
    struct Placed {
        int type = 0;
        int button = 0;
        bool down = false;
        std::string nameKey;
        bool keyboard = false;
    };
    bool place(int flag, const Placed& e);
    void insertRow(int index, ActionRow row);
    void setDelay(int index, std::uint32_t delay);
    int filterSlot(int flag) const;

    std::vector<ActionRow> m_rows;
    int m_selected = -1;
    RowSink* m_sink = nullptr;
    Clock m_clock;
    int m_mode = kRecordMeasured;
    bool m_recording = false;
    std::uint32_t m_lastEvent = 0;
    std::uint16_t m_fixedDelay = kInitialFixedDelay;
    bool m_recordedAny = false;
    // Per recording kind (append, before, after, replace): the last pressed key and mouse code.
    struct Filter {
        std::optional<std::pair<std::uint16_t, bool>> key;
        std::uint32_t mouseCode = 0;
    };
    Filter m_filters[4];
};

} // namespace zv::macros
