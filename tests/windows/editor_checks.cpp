// The editor of the Windows DLL in a host's window, run under Wine and Xvfb
// by scripts/test-windows.sh:
//   editor_checks PLUGIN OUT.ppm
// Opens the editor in a top-level window as a host does, idles it, writes
// what the window shows as a binary PPM for comparison with the Linux
// rendering, drags the Cutoff1 slider with the mouse, and opens and closes
// the editor many times.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/hosted_effect.h"
#include "parameters/parameters.h"
#include "tests/windows/check_report.h"

namespace {

using namespace vst;
using windows_checks::CheckReport;

constexpr int kIdles = 5;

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
    pumpMessages();
}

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
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    HDC windowDc = GetDC(window);
    HDC memoryDc = CreateCompatibleDC(windowDc);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memoryDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memoryDc, bitmap);
    BitBlt(memoryDc, 0, 0, width, height, windowDc, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* source = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = source[i] & 0xFFFFFFu;
    SelectObject(memoryDc, previous);
    DeleteObject(bitmap);
    DeleteDC(memoryDc);
    ReleaseDC(window, windowDc);
    return pixels;
}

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

LPARAM at(int x, int y) { return MAKELPARAM(x, y); }

void checkDrag(host::HostedEffect& effect, HWND frame, CheckReport& report) {
    report.begin("Editor.DragReachesTheHostAsBeginAutomateEnd");
    effect.takeEvents();
    const float before = effect.getParameter(kCutoff1);
    // Cutoff1's handle stands at the right end of its groove at 1.0.
    SendMessageA(frame, WM_LBUTTONDOWN, MK_LBUTTON, at(215, 51));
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: editor_checks PLUGIN OUT.ppm\n");
        return 2;
    }
    _putenv("CRUMBLER_ERROR_BOX=stderr");
    CheckReport report;
    std::string error;
    const std::shared_ptr<host::PluginLibrary> library = host::PluginLibrary::open(argv[1], error);
    report.begin("Editor.Loads");
    if (!report.expect(library != nullptr, error)) return report.finish();
    std::unique_ptr<host::HostedEffect> effect = host::HostedEffect::create(library, error);
    if (!report.expect(effect != nullptr, error)) return report.finish();
    effect->start();

    report.begin("Editor.SizeBeforeOpen");
    ERect* rect = nullptr;
    report.expect(effect->dispatch(effEditGetRect, 0, 0, &rect) == 1 && rect != nullptr,
                  "the editor answers its rectangle");
    if (rect == nullptr) return report.finish();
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
    report.expect(frame == nullptr || !IsWindow(frame), "the frame window is gone");
    report.expect(GetWindow(hostWindow, GW_CHILD) == nullptr, "the host window has no child");

    report.begin("Editor.ManyOpenCloseCyclesKeepNoObjects");
    const DWORD gdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    for (int cycle = 0; cycle < 30; ++cycle) {
        effect->dispatch(effEditOpen, 0, 0, hostWindow);
        idleEditor(*effect, 1);
        effect->dispatch(effEditClose);
        pumpMessages();
    }
    const DWORD gdiAfter = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    report.expect(gdiAfter <= gdiBefore, "GDI objects before " + std::to_string(gdiBefore) +
                                             ", after " + std::to_string(gdiAfter));
    report.expect(GetWindow(hostWindow, GW_CHILD) == nullptr, "no frame is left behind");

    effect.reset();
    DestroyWindow(hostWindow);
    return report.finish();
}
