#include "tests/windows/host_window.h"

#include <iterator>

#include "editor/scaled_layout.h"

namespace windows_test {

void pumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void idleEditor(host::HostedEffect& effect, int times) {
    for (int i = 0; i < times; ++i) {
        pumpMessages();
        effect.dispatch(vst::effEditIdle);
        Sleep(10);
    }
    pumpMessages();
}

HWND makeHostWindow() {
    static const ATOM windowClass = [] {
        WNDCLASSA description{};
        description.lpfnWndProc = DefWindowProcA;
        description.hInstance = GetModuleHandleA(nullptr);
        description.lpszClassName = "CrumblerTestHostWindow";
        description.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        return RegisterClassA(&description);
    }();
    const double largest = editor_layout::kScales[std::size(editor_layout::kScales) - 1];
    RECT outer{0, 0, editor_layout::scaledWidth(largest), editor_layout::scaledHeight(largest)};
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
    HWND window = CreateWindowExA(0, MAKEINTATOM(windowClass), "Crumbler 2 host",
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, outer.right - outer.left,
                                  outer.bottom - outer.top, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    pumpMessages();
    return window;
}

Size editorRectSize(host::HostedEffect& effect) {
    vst::ERect* rect = nullptr;
    if (effect.dispatch(vst::effEditGetRect, 0, 0, &rect) != 1 || rect == nullptr) return {};
    return {rect->right - rect->left, rect->bottom - rect->top};
}

Size frameSize(HWND host) {
    const HWND frame = GetWindow(host, GW_CHILD);
    RECT client{};
    if (frame == nullptr || !GetClientRect(frame, &client)) return {};
    return {client.right, client.bottom};
}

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

}  // namespace windows_test
