// SPDX-License-Identifier: GPL-3.0-or-later
// A test client that reads the program's windows through the Windows API, as assistive technology
// and test tools do on Windows. It answers one line of JSON to each command read from its input:
//   state                 the exercise window, its controls, the focus, any message box, and the
//                         program's task-bar entries (its visible unowned top-level windows)
//   grab L T W H PATH     the screen's pixels in that rectangle, written to PATH as a 24-bit BMP
//   resize W H            the exercise window's outer size, as a pupil drags its frame
//   version PATH          the program file's version resource: its numbers and its text
//   syscommand WHO CODE   posts WM_SYSCOMMAND CODE to the program's entry or its form, as the
//                         task bar and the title bar do
//   modules               the names of the libraries loaded in the program's process, in lower
//                         case, and their paths
//   clipboard TEXT        puts TEXT on the clipboard, as a copy in an editor does
//   getobject HANDLE      sends WM_GETOBJECT for the client object to that window, as a screen
//                         reader's first request does
//   quit
#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Converts in two passes: a call with no buffer tells the size in bytes, a second fills the
// string. Both pass the source length explicitly, so no terminator is counted in the result.
std::string utf8(const std::wstring &text)
{
    // WideCharToMultiByte fails on a source length of 0, so empty text has to leave here.
    if (text.empty())
        return std::string();
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

// Expects UTF-8 and gives a JSON string with its quotes, so callers paste the result straight into
// their output. Bytes from 0x80 up pass through unchanged; a plain char may be signed, hence the
// cast before the comparison with 0x20.
std::string quoted(const std::string &text)
{
    std::string result = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            result += '\\';
            result += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            result += escaped;
        } else {
            result += c;
        }
    }
    return result + "\"";
}

// GetWindowText gives only the caption the system keeps of another process's window, never an
// edit field's text: the window is asked instead.
std::string textOf(HWND window)
{
    // Each request waits at most two seconds and gives up on a hung window, so a stuck program
    // yields an empty text instead of blocking the probe.
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
        return quoted("");
    // WM_GETTEXTLENGTH leaves out the terminator, but the size given to WM_GETTEXT includes it: a
    // five-letter caption needs room for six.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                             2000, &copied))
        copied = 0;
    // The reply counts the characters without the terminator, so this cuts it off, along with
    // unused room if the text has become shorter since it was measured. After a failed request the
    // text is empty.
    text.resize(static_cast<std::size_t>(copied));
    return quoted(utf8(text));
}

// The buffer starts zeroed, so a window that has gone meanwhile gives an empty name.
std::string classOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return quoted(utf8(name));
}

// Writes the edges, not a width and height: [10,20,110,70] is 100 wide and 50 high.
std::string rectOf(const RECT &rect)
{
    std::ostringstream out;
    out << '[' << rect.left << ',' << rect.top << ',' << rect.right << ',' << rect.bottom << ']';
    return out.str();
}

std::string jsonBool(bool value)
{
    return value ? "true" : "false";
}

// Filled by one EnumWindows pass. The lists overlap: topLevel also holds the windows sorted into
// the other two, since entriesOf filters it by its own rules.
struct Found {
    std::vector<HWND> forms;
    std::vector<HWND> boxes;
    std::vector<HWND> topLevel;
};

// EnumWindows hands the Found through param, and returning TRUE keeps the enumeration going. Forms
// are collected even while hidden, as state reports their visibility; windows of the system's
// dialog class #32770 count as boxes only when visible.
BOOL CALLBACK collectTopLevel(HWND window, LPARAM param)
{
    auto &found = *reinterpret_cast<Found *>(param);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wstring(name) == L"KolmiraForm")
        found.forms.push_back(window);
    else if (std::wstring(name) == L"#32770" && IsWindowVisible(window))
        found.boxes.push_back(window);
    found.topLevel.push_back(window);
    return TRUE;
}

// Gives 0 for a window that no longer exists.
DWORD processOf(HWND window)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

// Written in decimal, the form in which the getobject command reads a handle back. No window is 0,
// which is how an unowned form's owner appears.
std::string handleOf(HWND window)
{
    return std::to_string(reinterpret_cast<UINT_PTR>(window));
}

// What the task bar lists of the program: its visible top-level windows that no other owns and
// that are not tool windows.
std::vector<HWND> entriesOf(const Found &found)
{
    // The first form tells which process is the program's; with no form there is nothing to match
    // against, and the list stays empty.
    std::vector<HWND> entries;
    if (found.forms.empty())
        return entries;
    const DWORD process = processOf(found.forms.front());
    for (HWND window : found.topLevel) {
        const bool tool = GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW;
        if (processOf(window) == process && IsWindowVisible(window) && !GetWindow(window, GW_OWNER) && !tool)
            entries.push_back(window);
    }
    return entries;
}

// Walks the direct children from the top of the z-order down; windows nested deeper are not
// listed. The caller passes the focus because it belongs to the other program's thread.
std::string childrenOf(HWND parent, HWND focus)
{
    std::string out = "[";
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect;
        GetWindowRect(child, &rect);
        std::ostringstream item;
        item << "{\"id\":" << GetDlgCtrlID(child) << ",\"handle\":" << handleOf(child)
             << ",\"class\":" << classOf(child) << ",\"text\":" << textOf(child)
             << ",\"visible\":" << jsonBool(IsWindowVisible(child)) << ",\"focused\":" << jsonBool(child == focus)
             << ",\"style\":" << GetWindowLongW(child, GWL_STYLE) << ",\"rect\":" << rectOf(rect) << '}';
        // The text starts as a lone bracket, so a length above 1 means an item is already there
        // and needs a comma after it.
        if (out.size() > 1)
            out += ',';
        out += item.str();
    }
    return out + "]";
}

// On a timeout the state stays 0, which state() reports as focus cues shown.
LRESULT uiState(HWND window)
{
    DWORD_PTR state = 0;
    SendMessageTimeoutW(window, WM_QUERYUISTATE, 0, 0, SMTO_ABORTIFHUNG, 2000, &state);
    return static_cast<LRESULT>(state);
}

// The work area of the monitor the window is on: the screen less the task bar.
RECT workAreaOf(HWND window)
{
    // GetMonitorInfoW needs cbSize set beforehand. The nearest monitor is taken, so a window lying
    // off every screen still gets a work area.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

// One enumeration serves the forms, boxes and entries alike, so the three lists speak of the same
// set of windows. The texts and rectangles are read afterwards, window by window.
std::string state()
{
    Found found;
    EnumWindows(collectTopLevel, reinterpret_cast<LPARAM>(&found));
    std::ostringstream out;
    out << "{\"forms\":[";
    for (std::size_t i = 0; i < found.forms.size(); ++i) {
        HWND form = found.forms[i];
        // GetFocus would tell only of this process's own thread; this asks the thread that owns
        // the form. Zeroed first, the structure names no active or focused window if the call
        // fails.
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info);
        RECT outer, client;
        GetWindowRect(form, &outer);
        GetClientRect(form, &client);
        // A client rectangle starts at 0,0. MapWindowPoints treats the RECT as two points and
        // moves both to screen coordinates, giving the place a grab command needs.
        RECT shown = client;
        MapWindowPoints(form, nullptr, reinterpret_cast<POINT *>(&shown), 2);
        HDC dc = GetDC(form);
        const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
        ReleaseDC(form, dc);
        // focusCuesShown is the inverse of the flag that hides them. The comma goes before each
        // form but the first.
        out << (i ? "," : "") << "{\"text\":" << textOf(form) << ",\"rect\":" << rectOf(outer)
            << ",\"client\":" << rectOf(client) << ",\"clientOnScreen\":" << rectOf(shown)
            << ",\"visible\":" << jsonBool(IsWindowVisible(form)) << ",\"enabled\":" << jsonBool(IsWindowEnabled(form))
            << ",\"active\":" << jsonBool(info.hwndActive == form)
            << ",\"formFocused\":" << jsonBool(info.hwndFocus == form) << ",\"dpi\":" << dpi
            << ",\"style\":" << GetWindowLongW(form, GWL_STYLE)
            << ",\"focusCuesShown\":" << jsonBool(!(uiState(form) & UISF_HIDEFOCUS)) << ",\"handle\":" << handleOf(form)
            << ",\"owner\":" << handleOf(GetWindow(form, GW_OWNER)) << ",\"workArea\":" << rectOf(workAreaOf(form))
            << ",\"controls\":" << childrenOf(form, info.hwndFocus) << '}';
    }
    out << "],\"boxes\":[";
    for (std::size_t i = 0; i < found.boxes.size(); ++i) {
        HWND box = found.boxes[i];
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &info);
        HWND owner = GetWindow(box, GW_OWNER);
        RECT outer;
        GetWindowRect(box, &outer);
        out << (i ? "," : "") << "{\"title\":" << textOf(box) << ",\"rect\":" << rectOf(outer)
            << ",\"owned\":" << jsonBool(owner != nullptr) << ",\"active\":" << jsonBool(info.hwndActive == box)
            << ",\"controls\":" << childrenOf(box, info.hwndFocus) << '}';
    }
    out << "],\"entries\":[";
    const std::vector<HWND> entries = entriesOf(found);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        HWND entry = entries[i];
        out << (i ? "," : "") << "{\"handle\":" << handleOf(entry) << ",\"text\":" << textOf(entry)
            << ",\"iconic\":" << jsonBool(IsIconic(entry)) << '}';
    }
    out << "]}";
    return out.str();
}

// The message is posted, not sent: true means it was queued, not that the program has acted on it.
bool postSystemCommand(const std::string &who, WPARAM command)
{
    Found found;
    EnumWindows(collectTopLevel, reinterpret_cast<LPARAM>(&found));
    const std::vector<HWND> entries = entriesOf(found);
    HWND target = nullptr;
    // The word entry demands exactly one task-bar entry. With none, or with two, there is no
    // target and the answer is false; form takes the first form found.
    if (who == "form" && !found.forms.empty())
        target = found.forms.front();
    else if (who == "entry" && entries.size() == 1)
        target = entries.front();
    return target && PostMessageW(target, WM_SYSCOMMAND, command, 0);
}

std::string version(const std::string &path)
{
    const std::wstring file(path.begin(), path.end());
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), nullptr);
    std::vector<char> data(size);
    if (!size || !GetFileVersionInfoW(file.c_str(), 0, size, data.data()))
        return "{\"error\":\"no version resource\"}";
    // Both queries return pointers into data, so nothing is freed here and data has to outlive
    // their use.
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    VerQueryValueW(data.data(), L"\\", reinterpret_cast<void **>(&fixed), &length);
    wchar_t *text = nullptr;
    // The text pointer stays null when the resource lacks this string, and the reply then carries
    // an empty text.
    VerQueryValueW(data.data(), L"\\StringFileInfo\\041B04B0\\ProductVersion", reinterpret_cast<void **>(&text),
                   &length);
    std::ostringstream out;
    // Each DWORD packs two 16-bit numbers, the high half first: 0x00010002 gives 1,2.
    out << "{\"numbers\":[" << HIWORD(fixed->dwFileVersionMS) << ',' << LOWORD(fixed->dwFileVersionMS) << ','
        << HIWORD(fixed->dwFileVersionLS) << ',' << LOWORD(fixed->dwFileVersionLS)
        << "],\"text\":" << quoted(text ? utf8(text) : std::string()) << '}';
    return out.str();
}

// Copies the screen into a bitmap whose memory can be read directly. The positive height makes its
// rows run from the bottom up, the order in a BMP file, so the bits are written as they lie.
bool grab(int left, int top, int width, int height, const std::string &path)
{
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void *bits = nullptr;
    // The bitmap owns the memory behind bits, so the file has to be written before DeleteObject.
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, left, top, SRCCOPY);
    // GDI may batch its drawing; without the flush, bits could be read before the copy has reached
    // them.
    GdiFlush();
    // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3 gives
    // 16.
    const DWORD rowSize = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    const DWORD imageSize = rowSize * static_cast<DWORD>(height);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4d42;
    // The pixels follow the two headers, 14 + 40 = 54 bytes in. An image 5 wide and 2 high makes a
    // file of 54 + 32 = 86 bytes.
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + imageSize;
    bool written = false;
    if (FILE *out = std::fopen(path.c_str(), "wb")) {
        written = std::fwrite(&file, sizeof file, 1, out) == 1
            && std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1
            && std::fwrite(bits, 1, imageSize, out) == imageSize;
        // fclose stands first so that it runs even after a failed write. Buffered data may fail to
        // reach the disk only here, so its result counts too.
        written = std::fclose(out) == 0 && written;
    }
    // A bitmap has to be out of its device context before it can be deleted.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return written;
}

std::string modules()
{
    HWND form = FindWindowW(L"KolmiraForm", nullptr);
    // Without a form no snapshot is tried: process 0 would mean the probe itself, and its own
    // libraries would be listed.
    HANDLE snapshot = form ? CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processOf(form)) : INVALID_HANDLE_VALUE;
    if (snapshot == INVALID_HANDLE_VALUE)
        return "{\"error\":\"no module list of the program\"}";
    std::string out = "{\"modules\":[";
    std::string paths = "[";
    MODULEENTRY32W module{};
    // Module32FirstW fails unless dwSize is set.
    module.dwSize = sizeof module;
    for (BOOL more = Module32FirstW(snapshot, &module); more; more = Module32NextW(snapshot, &module)) {
        std::wstring name = module.szModule;
        std::transform(name.begin(), name.end(), name.begin(), [](wchar_t c) { return towlower(c); });
        // Only an empty list ends in a bracket, as each finished name ends in a quote.
        if (out.back() != '[')
            out += ',';
        out += quoted(utf8(name));
        paths += (paths.back() == '[' ? "" : ",") + quoted(utf8(module.szExePath));
    }
    CloseHandle(snapshot);
    return out + "],\"paths\":" + paths + "]}";
}

// Tells whether the window dealt with the message within five seconds, not whether it offered an
// object: the result value itself is not reported.
std::string getObject(UINT_PTR handle)
{
    DWORD_PTR result = 0;
    const bool answered = SendMessageTimeoutW(reinterpret_cast<HWND>(handle), WM_GETOBJECT, 0,
                                              static_cast<LPARAM>(OBJID_CLIENT), SMTO_ABORTIFHUNG, 5000, &result);
    return std::string("{\"answered\":") + jsonBool(answered) + '}';
}

// The text on the clipboard, as an editor's copy leaves it for a paste.
bool copyToClipboard(const std::string &text)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    // The length leaves out the terminator, so one more character is reserved and set by hand
    // below. SetClipboardData requires movable memory.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (static_cast<SIZE_T>(length) + 1) * sizeof(wchar_t));
    if (!memory)
        return false;
    auto *wide = static_cast<wchar_t *>(GlobalLock(memory));
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide, length);
    wide[length] = L'\0';
    GlobalUnlock(memory);
    // The memory is ours until SetClipboardData succeeds; from then on the system owns it and it
    // must not be freed. Both failure paths therefore free it.
    if (!OpenClipboard(nullptr)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    const bool copied = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!copied)
        GlobalFree(memory);
    return copied;
}

} // namespace

// Each command line gets one reply line. std::endl flushes it, so a caller reading through a pipe
// is not left waiting; the end of the input stops the loop as quit does.
int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream command(line);
        std::string name;
        command >> name;
        if (name == "quit")
            break;
        if (name == "state") {
            std::cout << state() << std::endl;
        } else if (name == "version") {
            std::string path;
            // The rest of the line is the path, so it may contain spaces.
            std::getline(command >> std::ws, path);
            std::cout << version(path) << std::endl;
        } else if (name == "resize") {
            int width = 0, height = 0;
            command >> width >> height;
            // SWP_NOMOVE makes the two zeros for the position meaningless: the window grows or
            // shrinks from its top left corner.
            HWND form = FindWindowW(L"KolmiraForm", nullptr);
            const bool done =
                form && SetWindowPos(form, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            std::cout << "{\"resized\":" << jsonBool(done) << '}' << std::endl;
        } else if (name == "syscommand") {
            std::string who;
            unsigned code = 0;
            // The code is read as hexadecimal: f020 gives 61472.
            command >> who >> std::hex >> code;
            std::cout << "{\"posted\":" << jsonBool(postSystemCommand(who, code)) << '}' << std::endl;
        } else if (name == "modules") {
            std::cout << modules() << std::endl;
        } else if (name == "clipboard") {
            std::string text;
            // Leading blanks are dropped, and the text ends with the line, so neither can be put
            // on the clipboard this way.
            std::getline(command >> std::ws, text);
            std::cout << "{\"copied\":" << jsonBool(copyToClipboard(text)) << '}' << std::endl;
        } else if (name == "getobject") {
            UINT_PTR handle = 0;
            command >> handle;
            std::cout << getObject(handle) << std::endl;
        } else if (name == "grab") {
            int left = 0, top = 0, width = 0, height = 0;
            std::string path;
            command >> left >> top >> width >> height;
            std::getline(command >> std::ws, path);
            std::cout << "{\"written\":" << jsonBool(grab(left, top, width, height, path)) << '}' << std::endl;
        } else {
            // An empty line ends up here too, with an empty name, and the loop goes on to the next
            // command.
            std::cout << "{\"error\":" << quoted("unknown command " + name) << '}' << std::endl;
        }
    }
    return 0;
}
