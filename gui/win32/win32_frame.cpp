// The Win32 backend: the frame is a child window of the host's window,
// painted with GDI+ into a bitmap of the frame's size at each idle
// (gdiplus_frame_painter.h) and copied to the window from there. Mouse input
// comes through the host's message loop, on the editor thread.
#include <windows.h>
#include <windowsx.h>

#include <vector>

#include "gui/platform_frame.h"
#include "gui/win32/gdiplus_frame_painter.h"
#include "gui/win32/gdiplus_image.h"
#include "gui/win32/win32_backend.h"
#include "gui/win32/win32_desktop_scale.h"
#include "platform/win32/module_instance.h"

namespace gui {

namespace {

constexpr const char* kWindowClass = "Crumbler2Frame";
constexpr float kWheelStep = 120.0f;  // WHEEL_DELTA: one notch

// [editor] Frames that use the window class; it is unregistered after the
// last, so that the module can be unloaded without leaving it behind.
int classUsers = 0;

CButtonState buttonsOf(WPARAM state, CButtonState released = 0) {
    CButtonState buttons = released;
    if ((state & MK_LBUTTON) != 0) buttons |= kLButton;
    if ((state & MK_MBUTTON) != 0) buttons |= kMButton;
    if ((state & MK_RBUTTON) != 0) buttons |= kRButton;
    if ((state & MK_SHIFT) != 0) buttons |= kShift;
    if ((state & MK_CONTROL) != 0) buttons |= kControl;
    if (GetKeyState(VK_MENU) < 0) buttons |= kAlt;
    return buttons;
}

class Win32Frame : public PlatformFrame {
public:
    Win32Frame(PlatformFrameOwner& frameOwner, const CRect& size, void* parent)
        : owner(frameOwner), painter(frameOwner, size) {
        const int width = size.getWidth() > 0 ? size.getWidth() : 1;
        const int height = size.getHeight() > 0 ? size.getHeight() : 1;
        useClass();
        window = CreateWindowExA(0, kWindowClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
                                 width, height, static_cast<HWND>(parent), nullptr,
                                 platform::win32::moduleInstance, this);
    }

    ~Win32Frame() override {
        if (window != nullptr) {
            SetWindowLongPtrA(window, GWLP_USERDATA, 0);
            DestroyWindow(window);
        }
        releaseClass();
    }

    Win32Frame(const Win32Frame&) = delete;
    Win32Frame& operator=(const Win32Frame&) = delete;

    void invalidRect(const CRect& rect) override { painter.invalidRect(rect); }

    void idle() override {
        const std::vector<CRect> painted = painter.paintPending();
        if (painted.empty() || window == nullptr) return;
        HDC windowDc = GetDC(window);
        if (windowDc == nullptr) return;
        for (const CRect& rect : painted) copyToWindow(windowDc, rect);
        ReleaseDC(window, windowDc);
    }

private:
    static void useClass() {
        if (classUsers++ > 0) return;
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = &Win32Frame::windowProc;
        windowClass.hInstance = platform::win32::moduleInstance;
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kWindowClass;
        RegisterClassExA(&windowClass);
    }

    static void releaseClass() {
        if (--classUsers == 0) UnregisterClassA(kWindowClass, platform::win32::moduleInstance);
    }

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            SetWindowLongPtrA(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* frame = reinterpret_cast<Win32Frame*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (frame == nullptr) return DefWindowProcA(window, message, wParam, lParam);
        return frame->handle(window, message, wParam, lParam);
    }

    LRESULT handle(HWND from, UINT message, WPARAM wParam, LPARAM lParam) {
        const CPoint where{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        switch (message) {
            case WM_ERASEBKGND: return 1;  // the back buffer covers everything
            case WM_PAINT: {
                PAINTSTRUCT paint;
                HDC dc = BeginPaint(from, &paint);
                copyToWindow(dc, {paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right,
                                  paint.rcPaint.bottom});
                EndPaint(from, &paint);
                return 0;
            }
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
            case WM_MBUTTONDOWN:
            case WM_MBUTTONDBLCLK:
            case WM_RBUTTONDOWN:
            case WM_RBUTTONDBLCLK:
                SetCapture(from);
                owner.platformOnMouseDown(where, buttonsOf(wParam));
                return 0;
            case WM_MOUSEMOVE: owner.platformOnMouseMoved(where, buttonsOf(wParam)); return 0;
            case WM_LBUTTONUP: mouseUp(where, wParam, kLButton); return 0;
            case WM_MBUTTONUP: mouseUp(where, wParam, kMButton); return 0;
            case WM_RBUTTONUP: mouseUp(where, wParam, kRButton); return 0;
            case WM_MOUSEWHEEL: {
                POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                ScreenToClient(from, &screen);
                owner.platformOnMouseWheel(
                    {screen.x, screen.y},
                    static_cast<float>(GET_WHEEL_DELTA_WPARAM(wParam)) / kWheelStep,
                    buttonsOf(GET_KEYSTATE_WPARAM(wParam)));
                return 0;
            }
            case WM_DESTROY:
                // The host destroyed its window, and ours with it, first.
                window = nullptr;
                return 0;
            default: return DefWindowProcA(from, message, wParam, lParam);
        }
    }

    void mouseUp(CPoint where, WPARAM state, CButtonState released) {
        if ((state & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON)) == 0) ReleaseCapture();
        owner.platformOnMouseUp(where, buttonsOf(state, released));
    }

    void copyToWindow(HDC target, const CRect& rect) {
        const CRect shown = rect.intersected(painter.area());
        if (shown.isEmpty() || painter.image() == nullptr) return;
        BitBlt(target, shown.left, shown.top, shown.getWidth(), shown.getHeight(), painter.image(),
               shown.left, shown.top, SRCCOPY);
    }

    PlatformFrameOwner& owner;
    GdiplusFramePainter painter;
    HWND window = nullptr;
};

const BackendOf<Win32Frame, decodePngWithGdiplus, win32DesktopScaleFactor> backend;

}  // namespace

const Backend& win32Backend() { return backend; }

}  // namespace gui
