// Looks at other programs' windows for the system tests.
//   probe list                            one line of JSON for each visible top-level window
//   probe cursor                          the handle of the cursor that is shown, or 0
//   probe focus WINDOW                    brings the window to the foreground; 0 is the desktop
//   probe post WINDOW MESSAGE WPARAM LPARAM
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr int text_capacity = 4096;

std::string quoted(const wchar_t* text) {
    std::string json = "\"";
    for (; *text; ++text) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", *text);
        json += escape;
    }
    return json + '"';
}

void append(std::string& list, const std::string& item) { list += (list.empty() ? "" : ",") + item; }

std::string text_of(HWND window) {
    wchar_t text[text_capacity]{};
    InternalGetWindowText(window, text, text_capacity);
    return quoted(text);
}

BOOL CALLBACK add_child_text(HWND child, LPARAM texts) {
    append(*reinterpret_cast<std::string*>(texts), text_of(child));
    return TRUE;
}

BOOL CALLBACK print_window(HWND window, LPARAM) {
    if (!IsWindowVisible(window)) return TRUE;
    wchar_t class_name[256]{};
    GetClassNameW(window, class_name, 256);
    RECT client;
    GetClientRect(window, &client);
    POINT origin{};
    ClientToScreen(window, &origin);
    std::string texts;
    EnumChildWindows(window, add_child_text, reinterpret_cast<LPARAM>(&texts));
    std::printf(R"({"handle":%lu,"class_name":%s,"title":%s,"x":%ld,"y":%ld,"width":%ld,"height":%ld,)"
                R"("topmost":%s,"texts":[%s]})",
                HandleToUlong(window), quoted(class_name).c_str(), text_of(window).c_str(), origin.x,
                origin.y, client.right, client.bottom,
                GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST ? "true" : "false", texts.c_str());
    std::puts("");
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"list") {
        EnumWindows(print_window, 0);
        return 0;
    }
    if (command == L"cursor") {
        CURSORINFO cursor{};
        cursor.cbSize = sizeof cursor;
        if (!GetCursorInfo(&cursor)) return 1;
        std::printf("%lu\n", HandleToUlong(cursor.hCursor));
        return 0;
    }
    const auto number = [argv](int index) { return std::wcstoll(argv[index], nullptr, 0); };
    if (command == L"focus" && argc == 3) {
        return !SetForegroundWindow(number(2) ? reinterpret_cast<HWND>(number(2)) : GetDesktopWindow());
    }
    if (command == L"post" && argc == 6) {
        return !PostMessageW(reinterpret_cast<HWND>(number(2)), number(3), number(4), number(5));
    }
    return 2;
}
