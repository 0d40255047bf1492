// The X11 backend: the frame is a child window of the host's window, on a
// display connection of its own, painted with cairo. Every X call happens on
// the editor thread inside an error trap; XInitThreads is never called,
// since no other thread ever uses the connection.
//
// Hosts may give a window larger than the editor asked for (Ardour widens
// its plug-in windows to their toolbar), and what the host's window shows
// where nothing paints is whatever was on the screen before. So the frame's
// window covers the host's window whenever that is the larger, following its
// size, with the editor centred on the colour of its outermost pixels.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gui/cairo/cairo_image.h"
#include "gui/cairo/frame_painter.h"
#include "gui/platform_frame.h"
#include "gui/x11/x11_backend.h"
#include "gui/x11/x11_desktop_scale.h"
#include "gui/x11/x11_error_trap.h"

namespace gui {

namespace {

constexpr long kEventMask =
    ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | StructureNotifyMask;
constexpr unsigned int kWheelUp = 4;
constexpr unsigned int kWheelDown = 5;
// _XEMBED_INFO: protocol version 0, and "mapped" so that embedders show us.
constexpr unsigned long kXEmbedVersion = 0;
constexpr unsigned long kXEmbedMapped = 1 << 0;

// cairo keeps a record of each upload it sends through shared memory until
// the server has read it, and looks at those records again only when it next
// takes shared memory; finishing the device drops the ones still kept, 32
// bytes each. Once the server has caught up, one small image of the window's
// own kind makes cairo let go of them all.
void releaseFinishedUploads(Display* display, cairo_surface_t* window) {
    XSync(display, False);
    constexpr int kProbeSize = 16;
    cairo_surface_destroy(
        cairo_surface_create_similar_image(window, CAIRO_FORMAT_RGB24, kProbeSize, kProbeSize));
}

// The size of a window that holds an editor of editorSize and covers a host's
// window of the given size.
unsigned int covering(int editorSize, int hostSize) {
    return static_cast<unsigned int>(std::max({editorSize, hostSize, 1}));
}

CButtonState buttonsOf(unsigned int state, unsigned int button) {
    CButtonState buttons = 0;
    if (button == Button1 || (state & Button1Mask) != 0) buttons |= kLButton;
    if (button == Button2 || (state & Button2Mask) != 0) buttons |= kMButton;
    if (button == Button3 || (state & Button3Mask) != 0) buttons |= kRButton;
    if ((state & ShiftMask) != 0) buttons |= kShift;
    if ((state & ControlMask) != 0) buttons |= kControl;
    if ((state & Mod1Mask) != 0) buttons |= kAlt;
    return buttons;
}

class X11Frame : public PlatformFrame {
public:
    X11Frame(PlatformFrameOwner& frameOwner, const CRect& size, void* parent)
        : owner(frameOwner), painter(frameOwner, size), editorSize(size) {
        display = XOpenDisplay(nullptr);
        if (display == nullptr) return;
        X11ErrorTrap trap(display);
        const int screen = DefaultScreen(display);
        Window parentWindow = static_cast<Window>(reinterpret_cast<std::uintptr_t>(parent));
        if (parentWindow == 0) parentWindow = RootWindow(display, screen);
        int hostWidth = 0, hostHeight = 0;
        if (parentWindow != RootWindow(display, screen)) {
            hostWindow = parentWindow;
            // Its size from now on comes as ConfigureNotify on our connection.
            XSelectInput(display, hostWindow, StructureNotifyMask);
            XWindowAttributes host{};
            if (XGetWindowAttributes(display, hostWindow, &host) != 0) {
                hostWidth = host.width;
                hostHeight = host.height;
            }
        }

        XSetWindowAttributes attributes{};
        attributes.event_mask = kEventMask;
        attributes.colormap = DefaultColormap(display, screen);
        attributes.border_pixel = 0;
        attributes.background_pixmap = None;  // we paint everything; no flash of a colour
        windowWidth = covering(size.getWidth(), hostWidth);
        windowHeight = covering(size.getHeight(), hostHeight);
        window = XCreateWindow(
            display, parentWindow, 0, 0, windowWidth, windowHeight, 0,
            DefaultDepth(display, screen), InputOutput, DefaultVisual(display, screen),
            CWEventMask | CWColormap | CWBorderPixel | CWBackPixmap, &attributes);
        const Atom xembedInfo = XInternAtom(display, "_XEMBED_INFO", False);
        const unsigned long info[2] = {kXEmbedVersion, kXEmbedMapped};
        XChangeProperty(display, window, xembedInfo, xembedInfo, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(info), 2);
        XMapWindow(display, window);
        // An editor without artwork has a 1 x 1 window and nothing to paint.
        if (!size.isEmpty())
            windowSurface = cairo_xlib_surface_create(
                display, window, DefaultVisual(display, screen), static_cast<int>(windowWidth),
                static_cast<int>(windowHeight));
        if (trap.errorSeen()) windowAlive = false;
    }

    ~X11Frame() override {
        if (display == nullptr) return;
        X11ErrorTrap trap(display);
        if (windowSurface != nullptr) {
            releaseFinishedUploads(display, windowSurface);
            // Finishing the device drops what cairo keeps for the connection.
            cairo_device_t* device =
                cairo_device_reference(cairo_surface_get_device(windowSurface));
            cairo_surface_destroy(windowSurface);
            cairo_device_finish(device);
            cairo_device_destroy(device);
        }
        // A window destroyed with the host's window is gone already; if the
        // host destroyed it unseen, the error lands in the trap.
        if (windowAlive) XDestroyWindow(display, window);
        XSync(display, False);
        XCloseDisplay(display);
        trap.connectionClosed();
    }

    X11Frame(const X11Frame&) = delete;
    X11Frame& operator=(const X11Frame&) = delete;

    void invalidRect(const CRect& rect) override { painter.invalidRect(rect); }

    void* nativeWindow() const override {
        return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window));
    }

    int eventFileDescriptor() const override {
        return display != nullptr ? ConnectionNumber(display) : -1;
    }

    void idle() override {
        if (display == nullptr) return;
        {
            X11ErrorTrap trap(display);
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                // Only the latest position of a run of movements matters.
                if (event.type == MotionNotify && !events.empty() &&
                    events.back().type == MotionNotify)
                    events.back() = event;
                else
                    events.push_back(event);
            }
        }
        // Input reaches the host (edits, automation) outside the trap: the
        // trap is for our own calls on our own connection.
        for (const XEvent& event : events) handle(event);
        events.clear();
        if (!windowAlive) return;
        const std::vector<CRect> painted = painter.paintPending();
        if (painted.empty() && !surroundPending) return;
        X11ErrorTrap trap(display);
        show(painted);
    }

private:
    // Where the editor's top left corner lies in the window.
    CPoint editorOrigin() const {
        return {(static_cast<int>(windowWidth) - editorSize.getWidth()) / 2,
                (static_cast<int>(windowHeight) - editorSize.getHeight()) / 2};
    }

    CPoint inEditor(int x, int y) const {
        const CPoint origin = editorOrigin();
        return {x - origin.x, y - origin.y};
    }

    // The host's window or ours took a new size: ours covers the host's.
    void resized(const XConfigureEvent& configure) {
        if (configure.window == hostWindow) {
            const unsigned int width = covering(editorSize.getWidth(), configure.width);
            const unsigned int height = covering(editorSize.getHeight(), configure.height);
            if (width == windowWidth && height == windowHeight) return;
            XResizeWindow(display, window, width, height);
            windowWidth = width;
            windowHeight = height;
        } else if (configure.window == window) {
            if (static_cast<unsigned int>(configure.width) == windowWidth &&
                static_cast<unsigned int>(configure.height) == windowHeight)
                return;
            windowWidth = static_cast<unsigned int>(configure.width);
            windowHeight = static_cast<unsigned int>(configure.height);
        } else {
            return;
        }
        if (windowSurface != nullptr)
            cairo_xlib_surface_set_size(windowSurface, static_cast<int>(windowWidth),
                                        static_cast<int>(windowHeight));
        surroundPending = true;
    }

    void handle(const XEvent& event) {
        switch (event.type) {
            case Expose: {
                const CPoint from = inEditor(event.xexpose.x, event.xexpose.y);
                const CRect exposed{from.x, from.y, from.x + event.xexpose.width,
                                    from.y + event.xexpose.height};
                const CRect editor{0, 0, editorSize.getWidth(), editorSize.getHeight()};
                if (exposed.intersected(editor) == exposed)
                    painter.invalidRect(exposed);
                else
                    surroundPending = true;
                break;
            }
            case ConfigureNotify: resized(event.xconfigure); break;
            case ButtonPress: {
                const XButtonEvent& b = event.xbutton;
                const CPoint where = inEditor(b.x, b.y);
                if (b.button == kWheelUp || b.button == kWheelDown)
                    owner.platformOnMouseWheel(where, b.button == kWheelUp ? 1.0f : -1.0f,
                                               buttonsOf(b.state, 0));
                else
                    owner.platformOnMouseDown(where, buttonsOf(b.state, b.button));
                break;
            }
            case ButtonRelease: {
                const XButtonEvent& b = event.xbutton;
                if (b.button != kWheelUp && b.button != kWheelDown)
                    owner.platformOnMouseUp(inEditor(b.x, b.y), buttonsOf(b.state, b.button));
                break;
            }
            case MotionNotify:
                owner.platformOnMouseMoved(inEditor(event.xmotion.x, event.xmotion.y),
                                           buttonsOf(event.xmotion.state, 0));
                break;
            case DestroyNotify:
                if (event.xdestroywindow.window == window) windowAlive = false;
                break;
            default: break;
        }
    }

    // Copies the painted rectangles of the editor's image to the window, or
    // all of the image and the window around it when that needs painting.
    void show(const std::vector<CRect>& painted) {
        if (windowSurface == nullptr) return;
        const CPoint origin = editorOrigin();
        cairo_t* cr = cairo_create(windowSurface);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        if (surroundPending) {
            const CColor around = painter.borderColour();
            cairo_set_source_rgb(cr, around.red / 255.0, around.green / 255.0, around.blue / 255.0);
            cairo_paint(cr);
            cairo_rectangle(cr, origin.x, origin.y, editorSize.getWidth(), editorSize.getHeight());
            surroundPending = false;
        } else {
            for (const CRect& rect : painted)
                cairo_rectangle(cr, rect.left + origin.x, rect.top + origin.y, rect.getWidth(),
                                rect.getHeight());
        }
        cairo_set_source_surface(cr, painter.image(), origin.x, origin.y);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_flush(windowSurface);
        XFlush(display);
    }

    PlatformFrameOwner& owner;
    FramePainter painter;
    CRect editorSize;
    Display* display = nullptr;
    Window window = 0;
    // The host's window when it is not the screen's root, followed in size.
    Window hostWindow = 0;
    unsigned int windowWidth = 1;
    unsigned int windowHeight = 1;
    // The window around the editor's image needs painting, as at first.
    bool surroundPending = true;
    cairo_surface_t* windowSurface = nullptr;
    bool windowAlive = true;
    std::vector<XEvent> events;  // taken from the connection, waiting to be handled
};

const BackendOf<X11Frame, decodePngWithCairo, x11DesktopScaleFactor> backend;

}  // namespace

const Backend& x11Backend() { return backend; }

}  // namespace gui
