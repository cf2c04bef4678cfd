#pragma once
// What the input capture hands to a macro panel while a recording runs, and how a panel asks the
// main window to start or stop one. The capture delivers events on the UI thread.

#include <cstdint>
#include <functional>

namespace zv::macros {

// One key event: set-1 scan code and the extended flag (E0 prefix).
struct CapturedKey {
    bool press = false;
    std::uint16_t scanCode = 0;
    bool extended = false;
};

// One mouse-button event. message is a button message (0x201 left down ... 0x20C X up); for
// 0x20B/0x20C xButton is 1 for back and 2 for forward. x, y: the cursor in screen coordinates.
struct CapturedMouse {
    std::uint32_t message = 0;
    int x = 0;
    int y = 0;
    std::uint16_t xButton = 0;
};

// Recording kinds: where a recorded event goes.
enum RecordFlag : int {
    kRecordSingleKey = 1,     // one key for the key-assignment panel
    kRecordAppend = 4,        // at the end of the macro
    kRecordInsertBefore = 8,  // before the selected row
    kRecordInsertAfter = 16,  // after the selected row
    kRecordReplaceKey = 32,   // the key of the selected row
};

// Delay modes of a recording.
enum RecordMode : int {
    kRecordMeasured = 1,
    kRecordConstant = 2,
    kRecordNoDelay = 3,
};

// The main window's side: a panel calls these for its record buttons and menu items.
struct RecordingRequests {
    std::function<void(int mode, int flag)> start;
    std::function<void()> stop;
};

// The macro panel's side of a recording.
class IMacroRecordTarget {
public:
    virtual ~IMacroRecordTarget() = default;
    virtual void SetRecordingRequests(RecordingRequests requests) = 0;
    virtual void BeginRecording(int mode) = 0;
    virtual void EndRecording() = 0;
    virtual void RecordKey(int flag, const CapturedKey& key) = 0;
    virtual void RecordMouse(int flag, const CapturedMouse& mouse) = 0;
    // After a recording ends: the selected macro is saved and the device's macros synchronised.
    virtual void SaveAndSync() = 0;
};

} // namespace zv::macros
