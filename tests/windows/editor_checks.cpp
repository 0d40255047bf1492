// The editor of the Windows DLL in a host's window, run under Wine and Xvfb
// by scripts/test-windows.sh:
//   editor_checks PLUGIN OUT.ppm OUT-2x.ppm
// Opens the editor in a top-level window as a host does, idles it, writes
// what the window shows as a binary PPM for comparison with the Linux
// rendering, drags the Cutoff1 slider with the mouse, and opens and closes
// the editor many times; then does the same at twice the size as a host that
// scales editors, and changes the scale while the editor is open.
//   editor_checks PLUGIN --desktop WIDTHxHEIGHT
// Checks the size the editor takes from the desktop's DPI alone.
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "editor/scaled_layout.h"
#include "host/hosted_effect.h"
#include "parameters/parameters.h"
#include "tests/windows/check_report.h"

namespace {

using namespace vst;
using windows_checks::CheckReport;

// Rounds of idling after the editor opens. Each round sleeps 10 ms, so the editor gets about 50 ms
// to draw itself before its window is measured or copied.
constexpr int kIdles = 5;

// Empties the thread's message queue and returns without waiting for more. The null window filter
// takes in the messages of every window of this thread, so the editor's child frame is served
// along with the host's window.
void pumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// As hosts do: messages, then the editor's idle.
void idleEditor(host::HostedEffect& effect, int times) {
    for (int i = 0; i < times; ++i) {
        pumpMessages();
        effect.dispatch(effEditIdle);
        Sleep(10);
    }
    // The loop ends with an idle and a sleep, so one more pass delivers what the last idle left in
    // the queue, such as a repaint, before the caller looks at the window.
    pumpMessages();
}

// The 420 by 280 given here is the outer size, with caption and borders, so the client area is
// smaller. The result is null when no window could be made, and the pump at the end lets the new
// window handle its first messages.
HWND makeHostWindow() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "CrumblerHostWindow";
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, "Crumbler 2 host",
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 420, 280, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    pumpMessages();
    return window;
}

// The pixels the window shows, rows top-down, as 0xRRGGBB.
std::vector<std::uint32_t> windowPixels(HWND window, int width, int height) {
    // Nothing is clipped or checked here: the caller must pass the frame's own size, since both
    // the vector and the bitmap are made from it.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    HDC windowDc = GetDC(window);
    HDC memoryDc = CreateCompatibleDC(windowDc);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height asks for a top-down bitmap. With a positive one the first row in memory
    // would be the bottom row and the picture would come out upside down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel the rows need no padding, so the bitmap can be read as one run of width *
    // height words.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memoryDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The bitmap selected before is kept because a bitmap cannot be deleted properly while a
    // device context still holds it. It is put back below before DeleteObject.
    HGDIOBJ previous = SelectObject(memoryDc, bitmap);
    BitBlt(memoryDc, 0, 0, width, height, windowDc, 0, 0, SRCCOPY);
    // GDI may hold drawing calls back in a batch. The flush makes sure that the copy has reached
    // the bitmap's memory before it is read directly.
    GdiFlush();
    const auto* source = static_cast<const std::uint32_t*>(bits);
    // The top byte of a BI_RGB pixel carries no colour and may hold anything, so it is masked off.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = source[i] & 0xFFFFFFu;
    SelectObject(memoryDc, previous);
    DeleteObject(bitmap);
    DeleteDC(memoryDc);
    ReleaseDC(window, windowDc);
    return pixels;
}

// Answers false when the file cannot be opened or closed. Closing writes out what is still
// buffered, so a full disk may show only there. The "b" in the mode matters on Windows: text mode
// would put a 0x0D before each pixel byte of value 0x0A and shift the rest of the picture.
bool writePpm(const std::string& path, const std::vector<std::uint32_t>& pixels, int width,
              int height) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (std::uint32_t pixel : pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                      static_cast<unsigned char>(pixel >> 8),
                                      static_cast<unsigned char>(pixel)};
        std::fwrite(rgb, 1, 3, file);
    }
    return std::fclose(file) == 0;
}

// Packs client coordinates the way mouse messages carry them, x in the low word and y in the high
// one: (215, 51) becomes 0x003300D7.
LPARAM at(int x, int y) { return MAKELPARAM(x, y); }

// As hosts do when the editor's size is known or changes.
void fitHostWindow(HWND window, int width, int height) {
    // The rectangle starts as the wanted client area. AdjustWindowRect grows it by the caption and
    // borders, which makes left and top negative, so the outer size has to be taken as
    // differences.
    RECT outer{0, 0, width, height};
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    pumpMessages();
}

std::string sizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// The effect hands out a pointer to its rectangle, and nothing is freed here. A refusal or a null
// pointer becomes "none", which equals no size text, so the caller's comparison fails with a
// readable message.
std::string rectText(host::HostedEffect& effect) {
    ERect* rect = nullptr;
    if (effect.dispatch(effEditGetRect, 0, 0, &rect) != 1 || rect == nullptr) return "none";
    return sizeText(rect->right - rect->left, rect->bottom - rect->top);
}

// A client rectangle starts at 0, 0, so its right and bottom are already the width and height.
std::string frameText(HWND frame) {
    RECT client{};
    if (frame == nullptr || !GetClientRect(frame, &client)) return "none";
    return sizeText(client.right, client.bottom);
}

// Needs an editor open at scale 1 with Cutoff1 still at 1.0, because the mouse positions are
// fixed. SendMessage calls the frame's window procedure directly, so no real pointer is moved and
// each message has been handled when the call returns.
void checkDrag(host::HostedEffect& effect, HWND frame, CheckReport& report) {
    report.begin("Editor.DragReachesTheHostAsBeginAutomateEnd");
    // Throws away the events gathered while the editor opened, so that the first edit seen below
    // belongs to this drag.
    effect.takeEvents();
    const float before = effect.getParameter(kCutoff1);
    // Cutoff1's handle stands at the right end of its groove at 1.0.
    SendMessageA(frame, WM_LBUTTONDOWN, MK_LBUTTON, at(215, 51));
    // Seven moves, from 210 down to 150, with an idle after each as a host would give during a
    // real drag.
    for (int x = 210; x >= 150; x -= 10) {
        SendMessageA(frame, WM_MOUSEMOVE, MK_LBUTTON, at(x, 51));
        idleEditor(effect, 1);
    }
    SendMessageA(frame, WM_LBUTTONUP, 0, at(150, 51));
    idleEditor(effect, 2);
    const std::vector<host::HostEvent> events = effect.takeEvents();
    std::vector<host::HostEvent> edits;
    for (const host::HostEvent& event : events)
        if (event.kind != host::HostEvent::Kind::idle) edits.push_back(event);
    // Three is the least a full drag can give: begin, one new value, end. The size is tested
    // first, so front() and back() are not reached on an empty list.
    const bool shaped = edits.size() >= 3 &&
                        edits.front().kind == host::HostEvent::Kind::beginEdit &&
                        edits.back().kind == host::HostEvent::Kind::endEdit;
    report.expect(shaped, "begin-edit first, end-edit last, of " + std::to_string(edits.size()));
    bool automated = false;
    for (const host::HostEvent& event : edits) {
        report.expect(event.index == kCutoff1, "every edit is of Cutoff1");
        if (event.kind == host::HostEvent::Kind::automate) automated = true;
    }
    report.expect(automated, "the host was told of the new values");
    report.expect(effect.getParameter(kCutoff1) < before, "Cutoff1 went down");
}

// A drag of Rezo1's handle from 0 over the whole scaled travel, half-way first.
void checkScaledDrag(host::HostedEffect& effect, HWND frame, double scale, CheckReport& report) {
    report.begin("Editor.DragOverTheScaledTravel");
    // Puts the handle at the left end of its travel, where the press below expects it, and the
    // idle lets the editor follow the new value.
    effect.setParameter(kRezo1, 0.0f);
    idleEditor(effect, 1);
    const editor_layout::SliderRow row =
        editor_layout::scaled(editor_layout::kSliders[kRezo1], scale);
    const int travel = row.maxPos - row.minPos;
    // minPos is the left edge of the handle at value 0, so half a handle width further is the
    // handle's middle. The later moves are measured from this point, which makes the pointer's
    // distance equal to the handle's.
    const int x = row.minPos + editor_layout::scaledHandleWidth(scale) / 2;
    const int y = row.slider.top + editor_layout::scaledHandleHeight(scale) / 2;
    SendMessageA(frame, WM_LBUTTONDOWN, MK_LBUTTON, at(x, y));
    SendMessageA(frame, WM_MOUSEMOVE, MK_LBUTTON, at(x + travel / 2, y));
    idleEditor(effect, 1);
    // Read while the button is still down, to show that the value follows the drag. The comparison
    // with 0.5 is exact, which needs an even travel: of 101 pixels the integer half would be 50, a
    // little short of the middle.
    const float half = effect.getParameter(kRezo1);
    SendMessageA(frame, WM_MOUSEMOVE, MK_LBUTTON, at(x + travel, y));
    SendMessageA(frame, WM_LBUTTONUP, 0, at(x + travel, y));
    idleEditor(effect, 1);
    report.expect(half == 0.5f, "half the travel gives 0.5: " + std::to_string(half));
    report.expect(effect.getParameter(kRezo1) == 1.0f,
                  "the whole travel gives 1: " + std::to_string(effect.getParameter(kRezo1)));
}

// As a host that scales editors: twice the size from the start, then 1.5
// while open, which the editor tells the host as a resize request. The
// screenshot shows the values the effect started with, as the first does.
void checkHostScale(host::HostedEffect& effect, HWND hostWindow, const char* screenshot,
                    const std::vector<float>& startValues, CheckReport& report) {
    // The drag made earlier has lowered Cutoff1. The start values go back in by parameter index
    // before the editor opens, so the second picture shows the same settings as the first.
    for (std::size_t i = 0; i < startValues.size(); ++i)
        effect.setParameter(static_cast<Int32>(i), startValues[i]);
    report.begin("Editor.HostScaleRequest");
    report.expect(effect.requestScale(2.0f), "the plug-in takes the scale request");
    report.expect(rectText(effect) == "698x400", "698x400 before open: " + rectText(effect));
    fitHostWindow(hostWindow, 698, 400);
    report.expect(effect.dispatch(effEditOpen, 0, 0, hostWindow) == 1, "effEditOpen answers 1");
    idleEditor(effect, kIdles);
    // The host's window has no children of its own, so its first child is the frame that the
    // editor made.
    HWND frame = GetWindow(hostWindow, GW_CHILD);
    report.expect(frameText(frame) == "698x400", "the frame is 698x400: " + frameText(frame));
    // The rest of the checks copy, drag or measure the frame, so there is nothing more to do
    // without one.
    if (frame == nullptr) return;

    report.begin("Editor.ScaledScreenshot");
    report.expect(writePpm(screenshot, windowPixels(frame, 698, 400), 698, 400),
                  std::string("written to ") + screenshot);
    checkScaledDrag(effect, frame, 2.0, report);

    report.begin("Editor.ScaleChangeWhileOpen");
    // Drops any size request left from earlier steps, so the one read after the change to 1.5 can
    // only come from that change.
    effect.takeSizeRequest();
    report.expect(effect.requestScale(1.5f), "the plug-in takes the scale request");
    const std::optional<host::WindowSize> size = effect.takeSizeRequest();
    // The optional is tested before its fields are read. The size is 1.5 times 349 by 200: 523.5
    // is rounded up to 524, and the height is exactly 300.
    report.expect(size && size->width == 524 && size->height == 300,
                  "the host is asked for 524x300: " +
                      (size ? sizeText(size->width, size->height) : std::string("nothing")));
    idleEditor(effect, 2);
    // The frame is looked up again, so the check holds whether the editor resizes its window or
    // replaces it.
    frame = GetWindow(hostWindow, GW_CHILD);
    report.expect(frameText(frame) == "524x300", "the frame is 524x300: " + frameText(frame));
    effect.dispatch(effEditClose);
    pumpMessages();
    effect.requestScale(1.0f);
    fitHostWindow(hostWindow, 349, 200);
}

// The desktop's DPI alone, as the host's prefix sets it: the size before
// open and that of the frame, then a host's request, which goes before it.
int checkDesktopScale(const char* plugin, const std::string& expected) {
    CheckReport report;
    std::string error;
    const std::shared_ptr<host::PluginLibrary> library = host::PluginLibrary::open(plugin, error);
    report.begin("Editor.DesktopDpi");
    // expect() returns the condition it records, so one line both notes the failure and leaves.
    // finish() then closes the open group and gives exit code 1.
    if (!report.expect(library != nullptr, error)) return report.finish();
    std::unique_ptr<host::HostedEffect> effect = host::HostedEffect::create(library, error);
    if (!report.expect(effect != nullptr, error)) return report.finish();
    effect->start();
    report.expect(rectText(*effect) == expected, expected + " before open: " + rectText(*effect));
    HWND hostWindow = makeHostWindow();
    report.expect(effect->dispatch(effEditOpen, 0, 0, hostWindow) == 1, "effEditOpen answers 1");
    idleEditor(*effect, 2);
    HWND frame = GetWindow(hostWindow, GW_CHILD);
    report.expect(frameText(frame) == expected, "the frame is " + expected + ": " + frameText(frame));
    effect->dispatch(effEditClose);
    pumpMessages();

    report.begin("Editor.HostRequestGoesBeforeTheDesktop");
    report.expect(effect->requestScale(1.0f), "the plug-in takes the scale request");
    report.expect(rectText(*effect) == "349x200", "349x200: " + rectText(*effect));
    // The effect is let go while the host's window still exists, so the plug-in is not left with a
    // destroyed parent.
    effect.reset();
    DestroyWindow(hostWindow);
    return report.finish();
}

}  // namespace

// Exit code 2 means wrong usage, 1 a failed group and 0 that all groups passed. The groups share
// one effect and one host window and depend on their order: start values are saved first, the drag
// changes one, and the scale checks put them back.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: editor_checks PLUGIN OUT.ppm OUT-2x.ppm\n"
                     "       editor_checks PLUGIN --desktop WIDTHxHEIGHT\n");
        return 2;
    }
    // Set before either mode loads the plug-in, so the variable is already there when the DLL's
    // code first runs.
    _putenv("CRUMBLER_ERROR_BOX=stderr");
    // Both forms of the command have three arguments, so their number cannot tell them apart and
    // the second one decides.
    if (std::string(argv[2]) == "--desktop") return checkDesktopScale(argv[1], argv[3]);
    CheckReport report;
    std::string error;
    const std::shared_ptr<host::PluginLibrary> library = host::PluginLibrary::open(argv[1], error);
    report.begin("Editor.Loads");
    if (!report.expect(library != nullptr, error)) return report.finish();
    std::unique_ptr<host::HostedEffect> effect = host::HostedEffect::create(library, error);
    if (!report.expect(effect != nullptr, error)) return report.finish();
    effect->start();
    std::vector<float> startValues;
    for (Int32 i = 0; i < effect->record()->numParams; ++i)
        startValues.push_back(effect->getParameter(i));

    report.begin("Editor.SizeBeforeOpen");
    ERect* rect = nullptr;
    report.expect(effect->dispatch(effEditGetRect, 0, 0, &rect) == 1 && rect != nullptr,
                  "the editor answers its rectangle");
    if (rect == nullptr) return report.finish();
    // The numbers are copied now, because the rectangle belongs to the effect and later calls may
    // change it.
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    report.expect(width == 349 && height == 200,
                  "349 x 200: " + std::to_string(width) + " x " + std::to_string(height));

    HWND hostWindow = makeHostWindow();
    report.begin("Editor.OpensAsAChildOfTheHostWindow");
    report.expect(hostWindow != nullptr,
                  "the host's window exists (error " + std::to_string(GetLastError()) + ")");
    report.expect(effect->dispatch(effEditOpen, 0, 0, hostWindow) == 1, "effEditOpen answers 1");
    idleEditor(*effect, kIdles);
    HWND frame = GetWindow(hostWindow, GW_CHILD);
    report.expect(frame != nullptr, "the frame is a child window");
    // Starts as all zeros, so without a frame the size comparison below fails instead of reading
    // unset values.
    RECT client{};
    if (frame != nullptr) GetClientRect(frame, &client);
    report.expect(client.right == width && client.bottom == height, "the frame has the editor's size");

    report.begin("Editor.Screenshot");
    if (frame != nullptr)
        report.expect(writePpm(argv[2], windowPixels(frame, width, height), width, height),
                      std::string("written to ") + argv[2]);

    if (frame != nullptr) checkDrag(*effect, frame, report);

    report.begin("Editor.CloseDestroysTheFrame");
    effect->dispatch(effEditClose);
    pumpMessages();
    // The old handle is asked about directly. The next check looks from the host's side and would
    // also find a frame made in its place.
    report.expect(frame == nullptr || !IsWindow(frame), "the frame window is gone");
    report.expect(GetWindow(hostWindow, GW_CHILD) == nullptr, "the host window has no child");

    report.begin("Editor.ManyOpenCloseCyclesKeepNoObjects");
    // Counted after the editor has been opened and closed once, so objects that are made on first
    // use and then kept do not look like a leak. One object lost in each of the 30 cycles would
    // raise the count by 30.
    const DWORD gdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    for (int cycle = 0; cycle < 30; ++cycle) {
        effect->dispatch(effEditOpen, 0, 0, hostWindow);
        idleEditor(*effect, 1);
        effect->dispatch(effEditClose);
        pumpMessages();
    }
    const DWORD gdiAfter = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    // A lower count passes too, since only growth points to objects that were not released.
    report.expect(gdiAfter <= gdiBefore, "GDI objects before " + std::to_string(gdiBefore) +
                                             ", after " + std::to_string(gdiAfter));
    report.expect(GetWindow(hostWindow, GW_CHILD) == nullptr, "no frame is left behind");

    checkHostScale(*effect, hostWindow, argv[3], startValues, report);

    effect.reset();
    DestroyWindow(hostWindow);
    return report.finish();
}
