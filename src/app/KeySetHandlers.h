#pragma once
// The key-assignment panel's handlers on the main window.

#include <cstdint>

namespace zv::devices {
class CZentroviUSBDevice;
}

namespace zv::app {

class CMainWnd;

// Registers the panel's routes (buttons, lists, fields, modifier boxes, key buttons).
void addKeySetHandlers(CMainWnd& wnd);
// A key the capture reported: shown on the device's panel and applied; false when not taken.
bool CaptureKeyForPanel(zv::devices::CZentroviUSBDevice& device, std::uint8_t scan, bool extended);

// Writes the device's macros in use and its key table and saves its profile (null device: only the
// panel's state returns to saved). Run after macro edits and by the key panel's save button.
void SyncMacros(CMainWnd& wnd, zv::devices::CZentroviUSBDevice* device);
// Writes the device's macros in use and tells the user when they could not be written or do not
// fit; returns the device's result (0 done, -1 refused, n > 0 about n events too many).
int WriteMacrosTelling(CMainWnd& wnd, zv::devices::CZentroviUSBDevice& device);
// The key panel's pending-change buttons (apply, cancel, save) enabled or not.
void SetKeyEditsPending(zv::devices::CZentroviUSBDevice& device, bool pending);

} // namespace zv::app
