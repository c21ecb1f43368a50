// Windows only (cmake/windows.cmake builds it): where the console of a
// double-clicked conics.exe goes. Explorer opens the console and the
// drawing window at the same place, the drawing on top, so what is typed
// would reach the console only after a click on it.
#include "window/console_window.h"

#include <windows.h>

#include "geometry/program_console.h"

namespace {

// The window whose device context the current GL context draws into.
HWND drawingWindow()
{
    const HDC drawing = wglGetCurrentDC();
    return drawing ? WindowFromDC(drawing) : nullptr;
}

} // namespace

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
