// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/TForm.h"

#include "platform/TApplication.h"
#include "platform/win32/Density.h"
#include "platform/win32/MainIcon.h"
#include "platform/win32/TaskbarEntry.h"
#include "platform/win32/Utf16.h"
#include "platform/win32/Win32Button.h"
#include "platform/win32/Win32Edit.h"
#include "platform/win32/Win32Image.h"
#include "platform/win32/Win32Label.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <variant>

namespace {

// Builds a top-level window and its child controls from a layout, then answers the window's
// messages for scrolling, scaling, focus and closing. The window's user data leads windowProcedure
// to the object, whose handle() does the work; keys come another way, offered to takesKey by the
// message loop before they are dispatched. m_controls owns the control objects, while the form's
// table and m_tabOrder only refer to them. Fonts, extent and density belong together, so rescale
// renews them in one pass, and it needs the controls to exist already.
const wchar_t FormClass[] = L"KolmiraForm";

int colourOf(SystemColor color)
{
    switch (color) {
    case SystemColor::BtnFace: return COLOR_BTNFACE;
    }
    return COLOR_BTNFACE;
}

void registerClass(SystemColor color, WNDPROC procedure)
{
    static bool registered = false;
    if (registered)
        return;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(colourOf(color) + 1));
    windowClass.lpszClassName = FormClass;
    // The window has no icon of its own: it shows the application's.
    windowClass.hIcon = mainIcon(false);
    windowClass.hIconSm = mainIcon(true);
    if (!RegisterClassExW(&windowClass))
        throw std::runtime_error("The window class cannot be registered");
    registered = true;
}

// The key of fontFor's cache. Faces are compared by their text, since two rows may hold the same
// name at different addresses.
bool sameFont(const StoredFont &a, const StoredFont &b)
{
    return std::strcmp(a.face, b.face) == 0 && a.height == b.height && a.charset == b.charset && a.bold == b.bold;
}

BYTE charsetOf(Charset charset)
{
    switch (charset) {
    case Charset::Default: return DEFAULT_CHARSET;
    case Charset::EastEurope: return EASTEUROPE_CHARSET;
    }
    return DEFAULT_CHARSET;
}

bool isDown(int key)
{
    // The high bit means held down; the low bit is only the toggle state. The answer belongs to
    // the moment of the message being handled, not to the keyboard right now.
    return (GetKeyState(key) & 0x8000) != 0;
}

} // namespace

// The native part fills this form's control table while it is being made, and m_native stays empty
// until that is done, so nothing called during building may go through m_native.
TForm::TForm(const FormLayout &layout)
    : m_native(std::make_unique<Native>(*this, layout))
{
}

TForm::~TForm() = default;

void TForm::announce(const std::string &message)
{
    m_native->announce(message);
}

TForm::Native::Native(TForm &form, const FormLayout &layout)
    : m_form(form)
    , m_windowFont(layout.font)
{
    registerClass(layout.color, &windowProcedure);
    // Placed for the system's density first; the monitor's own, once the window is on it.
    m_dpi = Density::of(nullptr);
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    m_window =
        CreateWindowExW(0, FormClass, toUtf16(layout.caption).c_str(), style, Density::scaled(layout.left, m_dpi),
                        Density::scaled(layout.top, m_dpi), Density::scaled(layout.width, m_dpi),
                        Density::scaled(layout.height, m_dpi), nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!m_window)
        throw std::runtime_error("The window cannot be made");
    m_announcer.attach(m_window);
    // A window that cannot be built goes at once: nothing of it may receive a message later.
    try {
        build(layout);
    } catch (...) {
        for (const auto &control : m_controls)
            m_annotation.clear(control->handle());
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
        m_window = nullptr;
        deleteFonts();
        throw;
    }
}

void TForm::Native::build(const FormLayout &layout)
{
    // The controls are made for the monitor the window is on.
    const UINT dpi = Density::of(m_window);
    if (dpi != m_dpi) {
        SetWindowPos(m_window, nullptr, Density::scaled(layout.left, dpi), Density::scaled(layout.top, dpi),
                     Density::scaled(layout.width, dpi), Density::scaled(layout.height, dpi),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        m_dpi = dpi;
    }
    m_form.buildControls(layout, *this);
    // The window holds a control for each row, in the stored order.
    for (const ControlRow *stop : layout.tabStops())
        m_tabOrder.push_back(m_controls[static_cast<std::size_t>(stop - layout.controls.data())]->handle());

    m_scrollArea.measure(m_controls);
    m_scrollArea.updateScrollBars();
    keepOnScreen();
}

TForm::Native::~Native()
{
    // The handles are still readable here, because the control objects outlive their windows until
    // m_controls is cleared below.
    for (const auto &control : m_controls)
        m_annotation.clear(control->handle());
    // A window the user has closed is already destroyed, and the form may live on after it.
    // Clearing the user data first also keeps this DestroyWindow from reaching the WM_DESTROY
    // case, so deleting a form posts no quit message.
    if (m_window && IsWindow(m_window)) {
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
    m_controls.clear();
    // Last, when no window is left that could still draw with these fonts.
    deleteFonts();
}

TImage &TForm::Native::makeImage(const ControlRow &row, const ControlKind::Image &image)
{
    return adopted(std::make_unique<Win32Image>(m_window, nextId(), row, image, placementFor(std::nullopt)), row);
}

TLabel &TForm::Native::makeLabel(const ControlRow &row, const ControlKind::Label &label)
{
    return adopted(std::make_unique<Win32Label>(m_window, nextId(), row, label, m_announcer, placementFor(label.font)),
                   row);
}

TEdit &TForm::Native::makeEdit(const ControlRow &row, const ControlKind::Edit &edit)
{
    return adopted(std::make_unique<Win32Edit>(m_window, nextId(), row, edit, placementFor(std::nullopt)), row);
}

TButton &TForm::Native::makeButton(const ControlRow &row, const ControlKind::Button &button)
{
    return adopted(std::make_unique<Win32Button>(m_window, nextId(), row, button, placementFor(button.font)), row);
}

template <class Control>
Control &TForm::Native::adopted(std::unique_ptr<Control> control, const ControlRow &row)
{
    if (!control->handle())
        throw std::runtime_error(std::string("The control ") + row.name + " cannot be made");
    if (std::holds_alternative<ControlKind::Image>(row.kind)) {
        m_annotation.setPictureRole(control->handle());
        m_annotation.setName(control->handle(), row.accessibleName);
        m_annotation.setDescription(control->handle(), row.accessibleDescription);
    } else {
        if (!row.accessibleName.empty())
            m_annotation.setName(control->handle(), row.accessibleName);
        if (!row.accessibleDescription.empty())
            m_annotation.setDescription(control->handle(), row.accessibleDescription);
    }
    AccessibleAnnotation::watch(control->handle());
    Control &made = *control;
    m_controls.push_back(std::move(control));
    return made;
}

// Controls with equal stored fonts share one handle, which m_fonts owns and callers must not
// delete. The key does not include the density, so the list has to be emptied whenever m_dpi
// changes, as rescale does.
HFONT TForm::Native::fontFor(const StoredFont &stored)
{
    for (const MadeFont &made : m_fonts) {
        if (sameFont(made.stored, stored))
            return made.font;
    }
    // The stored face itself: Windows has both. A height of -h is a character height of h pixels
    // at 96 pixels per inch.
    HFONT font = CreateFontW(Density::scaled(stored.height, m_dpi), 0, 0, 0, stored.bold ? FW_BOLD : FW_NORMAL, FALSE,
                             FALSE, FALSE, charsetOf(stored.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, toUtf16(stored.face).c_str());
    if (!font)
        throw std::runtime_error(std::string("The font ") + stored.face + " cannot be made");
    m_fonts.push_back({stored, font});
    return font;
}

Placement TForm::Native::placementFor(const std::optional<StoredFont> &stored)
{
    return {m_dpi, fontFor(stored.value_or(m_windowFont))};
}

void TForm::Native::deleteFonts()
{
    for (const MadeFont &made : m_fonts)
        DeleteObject(made.font);
    m_fonts.clear();
}

void TForm::Native::rescale(UINT dpi)
{
    // The controls are placed from the unscrolled client area, and let go of the old fonts
    // before they go.
    m_scrollArea.scrollTo(0, 0);
    std::vector<MadeFont> old = std::move(m_fonts);
    m_fonts.clear();
    m_dpi = dpi;
    for (const auto &control : m_controls)
        control->rescale(dpi, fontFor(control->storedFont().value_or(m_windowFont)));
    for (const MadeFont &made : old)
        DeleteObject(made.font);
    m_scrollArea.measure(m_controls);
    m_scrollArea.updateScrollBars();
    InvalidateRect(m_window, nullptr, TRUE);
}

// Some stored places run past a small or dense screen's edge, and the title bar's buttons with
// them: the window comes back just far enough, its top-left corner kept in view. A window larger
// than the work area takes the work area's size, and its scroll bars reach the rest.
void TForm::Native::keepOnScreen()
{
    RECT outer;
    GetWindowRect(m_window, &outer);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromRect(&outer, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const RECT &area = monitor.rcWork;
    const LONG width = std::min(outer.right - outer.left, area.right - area.left);
    const LONG height = std::min(outer.bottom - outer.top, area.bottom - area.top);
    const LONG left = std::max(area.left, std::min(outer.left, area.right - width));
    const LONG top = std::max(area.top, std::min(outer.top, area.bottom - height));
    const bool resized = width != outer.right - outer.left || height != outer.bottom - outer.top;
    if (left != outer.left || top != outer.top || resized) {
        SetWindowPos(m_window, nullptr, left, top, width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE | (resized ? 0 : SWP_NOSIZE));
    }
}

void TForm::Native::showAsMainWindow(TaskbarEntry *entry)
{
    m_endsTheRun = true;
    m_lastFocus = m_tabOrder.empty() ? nullptr : m_tabOrder.front();
    // Owned by the entry before it is first shown, the window has none of its own on the task bar.
    if (entry)
        SetWindowLongPtrW(m_window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(entry->handle()));
    // As the program was started: normal, maximised or minimised.
    bool minimised = false;
    if (!entry) {
        ShowWindow(m_window, SW_SHOWDEFAULT);
    } else {
        // Minimised is the entry's state: an owned window minimised on its own would lie on the
        // desktop with no entry to restore it from.
        STARTUPINFOW start{};
        start.cb = sizeof start;
        GetStartupInfoW(&start);
        const WORD asked = start.dwFlags & STARTF_USESHOWWINDOW ? start.wShowWindow : SW_SHOWNORMAL;
        minimised = asked == SW_MINIMIZE || asked == SW_SHOWMINIMIZED || asked == SW_SHOWMINNOACTIVE
            || asked == SW_FORCEMINIMIZE;
        ShowWindow(m_window, asked == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        // The process's first showing may take the start-up request in place of the one given.
        if (IsIconic(m_window))
            ShowWindow(m_window, SW_RESTORE);
        // Minimised, the window goes with its entry before it is drawn.
        if (minimised)
            entry->showFor(m_window, true);
    }
    UpdateWindow(m_window);
    // Otherwise the entry follows the window's first frame, which does not wait for it.
    if (entry && !minimised)
        entry->showFor(m_window, false);
    if (!minimised)
        SetForegroundWindow(m_window);
    // The focus cue shows from the start, not only once a key has been pressed.
    SendMessageW(m_window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

// Gives nullptr for the window itself, for a foreign handle and for no handle. Callers pass the
// result straight to dynamic_cast, which turns a null pointer into null again.
NativeControl *TForm::Native::controlOf(HWND handle) const
{
    for (const auto &control : m_controls) {
        if (control->handle() == handle)
            return control.get();
    }
    return nullptr;
}

void TForm::Native::moveFocus(bool backwards)
{
    std::vector<HWND> stops;
    for (HWND stop : m_tabOrder) {
        if (IsWindowVisible(stop) && IsWindowEnabled(stop))
            stops.push_back(stop);
    }
    if (stops.empty())
        return;
    const auto at = std::ranges::find(stops, GetFocus());
    HWND next = nullptr;
    if (at == stops.end())
        next = backwards ? stops.back() : stops.front();
    else if (backwards)
        next = at == stops.begin() ? stops.back() : *(at - 1);
    else
        next = at + 1 == stops.end() ? stops.front() : *(at + 1);
    SetFocus(next);
    // A control reached with Tab comes into view.
    m_scrollArea.scrollIntoView(next);
    // An edit field entered with the keyboard has its whole text selected.
    if (dynamic_cast<Win32Edit *>(controlOf(next)))
        SendMessageW(next, EM_SETSEL, 0, -1);
}

bool TForm::Native::takesKey(const MSG &message)
{
    if (message.message != WM_KEYDOWN && message.message != WM_CHAR)
        return false;
    // The loop offers the messages of the whole thread, so those for windows outside this one are
    // passed on.
    if (message.hwnd != m_window && !IsChild(m_window, message.hwnd))
        return false;
    const auto key = message.wParam;
    // Characters can come without their key: Ctrl+I, for one, is translated to a tab. They are
    // dropped so that no control receives them.
    if (message.message == WM_CHAR)
        return key == L'\t' || key == L'\r' || key == L'\n' || key == 0x1b;
    switch (key) {
    case VK_TAB:
        if (isDown(VK_CONTROL) || isDown(VK_MENU))
            return false;
        moveFocus(isDown(VK_SHIFT));
        return true;
    case VK_RETURN: {
        // The focused button clicks; anywhere else Enter does nothing, there is no default button.
        const bool repeated = (message.lParam & (1 << 30)) != 0;
        auto *button = dynamic_cast<Win32Button *>(controlOf(GetFocus()));
        if (button && !repeated && !isDown(VK_CONTROL) && !isDown(VK_MENU) && !isDown(VK_SHIFT))
            button->click();
        return true;
    }
    case VK_ESCAPE: return true; // no cancel button
    default: return false;
    }
}

void TForm::Native::activate(bool active)
{
    if (!active) {
        HWND focus = GetFocus();
        // Focus on the window itself is recorded as none, which leads back to the window on
        // return. When activated again, a control that was destroyed or hidden in the meantime is
        // passed over in the same way.
        m_lastFocus = focus && IsChild(m_window, focus) ? focus : nullptr;
        return;
    }
    // Back to the control that had the focus; none if none had it.
    if (m_lastFocus && IsWindow(m_lastFocus) && IsWindowVisible(m_lastFocus))
        SetFocus(m_lastFocus);
    else
        SetFocus(m_window);
}

LRESULT CALLBACK TForm::Native::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *create = reinterpret_cast<CREATESTRUCTW *>(lParam);
        auto *made = static_cast<Native *>(create->lpCreateParams);
        made->m_window = window;
        made->m_scrollArea.attach(window);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(made));
    }
    auto *self = reinterpret_cast<Native *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || self->m_window != window)
        return DefWindowProcW(window, message, wParam, lParam);
    // Nothing may unwind through the system's frames: what escapes goes to the error report.
    LRESULT result = 0;
    const auto handle = [&] { result = self->handle(message, wParam, lParam); };
    TApplication::deliverEvent(std::ref(handle)); // by reference: no copy made for each message
    return result;
}

LRESULT TForm::Native::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && lParam) {
            if (auto *button = dynamic_cast<Win32Button *>(controlOf(reinterpret_cast<HWND>(lParam))))
                button->click();
            return 0;
        }
        break;
    case WM_DRAWITEM: {
        const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        if (auto *image = dynamic_cast<Win32Image *>(controlOf(item.hwndItem))) {
            image->draw(item);
            return TRUE;
        }
        break;
    }
    case WM_ACTIVATE:
        if (HIWORD(wParam))
            break; // minimised: the focus stays where it was
        activate(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_DPICHANGED: {
        const auto &suggested = *reinterpret_cast<const RECT *>(lParam);
        SetWindowPos(m_window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        rescale(HIWORD(wParam));
        return 0;
    }
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            m_scrollArea.updateScrollBars();
        break;
    case WM_SYSCOMMAND:
        // Minimising is the entry's, which hides this window with it and shows it again.
        if ((wParam & 0xfff0) == SC_MINIMIZE) {
            if (HWND owner = GetWindow(m_window, GW_OWNER)) {
                SendMessageW(owner, WM_SYSCOMMAND, SC_MINIMIZE, 0);
                return 0;
            }
        }
        break;
    case WM_GETOBJECT: AccessibleAnnotation::publishAll(); break;
    case WM_HSCROLL: m_scrollArea.scroll(SB_HORZ, LOWORD(wParam), m_dpi); return 0;
    case WM_VSCROLL: m_scrollArea.scroll(SB_VERT, LOWORD(wParam), m_dpi); return 0;
    case WM_DESTROY:
        if (m_endsTheRun)
            PostQuitMessage(0);
        return 0;
    default: break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}
