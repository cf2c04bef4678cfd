#pragma once
// Basic types of the UI layer: message parameters, the notification record and the interface
// that receives notifications. Everything here runs on the UI thread unless stated otherwise.

#include <QPoint>
#include <QString>
#include <cstdint>

class QWidget;

namespace zv::ui {

using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
// A window's handle: a small number that stays valid to pass between threads; the window it
// names may be gone, in which case messages to it are dropped (send returns 0).
using HWND = std::uintptr_t;

// Window messages the layer itself produces or that the windows exchange. The private numbers
// (3089, 3090, ...) are the program's own and need no constant here.
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_USER = 0x0400;
inline constexpr UINT WM_DISPLAYCHANGE = 0x007E;
inline constexpr UINT WM_MOUSEHOVER = 0x02A1;
inline constexpr UINT WM_MOUSELEAVE = 0x02A3;
inline constexpr UINT WM_DPICHANGED = 736;
// Tray icon callback and the mouse codes it carries in lParam.
inline constexpr UINT WM_TRAYICON = 1025;
inline constexpr LPARAM WM_LBUTTONUP = 0x0202; // 514
inline constexpr LPARAM WM_RBUTTONUP = 0x0205; // 517
inline constexpr LPARAM WM_LBUTTONDBLCLK = 0x0203;
// Menu item chosen in a pop-up menu; lParam points to a MenuCmd valid during the call.
inline constexpr UINT WM_MENUCLICK = 1145;

// Results of a modal window.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDCLOSE = 8;

// One notification: what happened (sType) and which control sent it.
struct TNotifyUI {
    QString sType;
    QWidget* pSender = nullptr;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    QPoint ptMouse;                // cursor in the sender's window, when known
    std::uint64_t dwTimestamp = 0; // ms since the epoch

    // The sender's name ("DPI_slider_3"), empty without a sender.
    QString SenderName() const;
};

// Receives notifications: windows, and custom controls that want the notifications they send
// themselves (their own timers, for instance).
class INotifyUI {
public:
    virtual ~INotifyUI() = default;
    virtual void Notify(TNotifyUI& msg) = 0;
};

// The notification types the layer sends; the program's own types (the last group) are sent by
// its custom controls with SendNotify.
namespace msgtype {
inline constexpr const char* windowinit = "windowinit";
inline constexpr const char* click = "click";
inline constexpr const char* selectchanged = "selectchanged";
inline constexpr const char* itemselect = "itemselect";
inline constexpr const char* itemclick = "itemclick";
inline constexpr const char* itemactivate = "itemactivate";
inline constexpr const char* valuechanged = "valuechanged";
inline constexpr const char* movevaluechanged = "movevaluechanged";
inline constexpr const char* killfocus = "killfocus";
inline constexpr const char* textchanged = "textchanged";
inline constexpr const char* return_ = "return";
inline constexpr const char* timer = "timer";
inline constexpr const char* colorchanged = "colorchanged";
inline constexpr const char* windowsize = "windowsize";
inline constexpr const char* msenter = "msenter";
inline constexpr const char* msleave = "msleave";
inline constexpr const char* setfocus = "setfocus";
inline constexpr const char* menu = "menu";
inline constexpr const char* dbclick = "dbclick";
inline constexpr const char* click_select_end = "click_select_end";
inline constexpr const char* click_wpremove = "click_wpremove";
inline constexpr const char* click_wpedit = "click_wpedit";
inline constexpr const char* click_wpadd = "click_wpadd";
inline constexpr const char* click_wpselect = "click_wpselect";
inline constexpr const char* checkclick = "checkclick";
inline constexpr const char* click_handdelete = "click_handdelete";
} // namespace msgtype

} // namespace zv::ui
