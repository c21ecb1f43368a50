// Windows only (cmake/windows.cmake builds it): the drawing window's
// title in Unicode, and where the console of a double-clicked conics.exe
// goes. Explorer opens the console and the drawing window at the same
// place, the drawing on top, so what is typed would reach the console only
// after a click on it.
#include "window/console_window.h"

#include <windows.h>
#include <shellapi.h>

#include "geometry/program_console.h"

namespace {

// The window whose device context the current GL context draws into.
HWND drawingWindow()
{
    const HDC drawing = wglGetCurrentDC();
    return drawing ? WindowFromDC(drawing) : nullptr;
}

} // namespace

void setUnicodeTitle()
{
    const HWND drawing = drawingWindow();
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    // The window is GLUT's, of a narrow window class, whose own handling
    // would narrow the text again: the wide default handling stores it.
    if (drawing && arguments && count > 0)
        DefWindowProcW(drawing, WM_SETTEXT, 0,
                       reinterpret_cast<LPARAM>(arguments[0]));
    if (arguments)
        LocalFree(arguments);
}

void placeConsoleBesideDrawing()
{
    const HWND console = GetConsoleWindow();
    const HWND drawing = drawingWindow();
    RECT frame;
    if (!aloneOnConsole() || !console || !drawing ||
        !GetWindowRect(drawing, &frame))
        return;
    SetWindowPos(console, HWND_TOP, frame.right, frame.top, 0, 0,
                 SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(console);
}

void focusDrawing()
{
    const HWND drawing = drawingWindow();
    if (aloneOnConsole() && drawing)
        SetForegroundWindow(drawing);
}
