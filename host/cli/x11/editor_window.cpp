#include "host/cli/x11/editor_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace host {

namespace {

// Until the editor says how large it is.
constexpr int kInitialSize = 1;
constexpr auto kMapTimeout = std::chrono::seconds(5);

}  // namespace

struct EditorWindow::Connection {
    Display* display = nullptr;
    Window window = 0;
    Atom deleteWindow = None;

    ~Connection() {
        if (display == nullptr) return;
        if (window != 0) XDestroyWindow(display, window);
        XCloseDisplay(display);
    }
};

EditorWindow::EditorWindow(HostedEffect& hosted, std::unique_ptr<Connection> connection)
    : effect(hosted), x(std::move(connection)) {}

std::unique_ptr<EditorWindow> EditorWindow::open(HostedEffect& effect, const std::string& title,
                                                 std::string& error, std::optional<float> scale) {
    if ((effect.record()->flags & vst::effFlagsHasEditor) == 0) {
        error = "the plug-in has no editor";
        return nullptr;
    }
    if (scale && !effect.requestScale(*scale)) {
        error =
            "the plug-in takes no scale from its host (it does not answer supportsViewDpiScaling)";
        return nullptr;
    }
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(nullptr);
    if (connection->display == nullptr) {
        error = "cannot open the X display (is DISPLAY set?)";
        return nullptr;
    }
    Display* display = connection->display;
    const int screen = DefaultScreen(display);

    vst::ERect* rect = nullptr;
    effect.dispatch(vst::effEditGetRect, 0, 0, &rect);
    int width = rect != nullptr ? rect->right - rect->left : 0;
    int height = rect != nullptr ? rect->bottom - rect->top : 0;

    connection->window =
        XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0,
                            static_cast<unsigned int>(width > 0 ? width : kInitialSize),
                            static_cast<unsigned int>(height > 0 ? height : kInitialSize), 0,
                            BlackPixel(display, screen), BlackPixel(display, screen));
    const Window window = connection->window;
    XStoreName(display, window, title.c_str());
    connection->deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &connection->deleteWindow, 1);
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);

    // The editor goes into a window that the server shows already.
    const auto deadline = std::chrono::steady_clock::now() + kMapTimeout;
    for (bool mapped = false; !mapped;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify) mapped = true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            error = "the window was never shown";
            return nullptr;
        }
        if (!mapped) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    std::unique_ptr<EditorWindow> editor(new EditorWindow(effect, std::move(connection)));
    void* parent = reinterpret_cast<void*>(static_cast<std::uintptr_t>(window));
    editor->editorOpen = effect.dispatch(vst::effEditOpen, 0, 0, parent) != 0;
    if (!editor->editorOpen) {
        error = "the plug-in refused to open its editor";
        return nullptr;
    }
    // Some editors know their size only once open; a request to resize made
    // while opening is answered by the rectangle.
    effect.takeSizeRequest();
    rect = nullptr;
    effect.dispatch(vst::effEditGetRect, 0, 0, &rect);
    if (rect != nullptr && rect->right > rect->left && rect->bottom > rect->top) {
        width = rect->right - rect->left;
        height = rect->bottom - rect->top;
        XResizeWindow(display, window, static_cast<unsigned int>(width),
                      static_cast<unsigned int>(height));
    }
    editor->windowWidth = width;
    editor->windowHeight = height;
    XSync(display, False);
    return editor;
}

EditorWindow::~EditorWindow() {
    if (editorOpen) effect.dispatch(vst::effEditClose);
    if (windowGone) x->window = 0;
}

bool EditorWindow::idle() {
    while (!windowGone && XPending(x->display) > 0) {
        XEvent event;
        XNextEvent(x->display, &event);
        if (event.type == DestroyNotify && event.xdestroywindow.window == x->window)
            windowGone = true;
        if (event.type == ClientMessage &&
            static_cast<Atom>(event.xclient.data.l[0]) == x->deleteWindow) {
            // Closed by the user: the editor goes first, then our window.
            if (editorOpen) effect.dispatch(vst::effEditClose);
            editorOpen = false;
            return false;
        }
    }
    if (windowGone) return false;
    effect.dispatch(vst::effEditIdle);
    if (const std::optional<WindowSize> size = effect.takeSizeRequest();
        size && size->width > 0 && size->height > 0) {
        windowWidth = size->width;
        windowHeight = size->height;
        XResizeWindow(x->display, x->window, static_cast<unsigned int>(windowWidth),
                      static_cast<unsigned int>(windowHeight));
    }
    return true;
}

bool EditorWindow::writePng(const std::string& path, std::string& error) {
    XSync(x->display, False);
    XImage* image = XGetImage(x->display, x->window, 0, 0, static_cast<unsigned int>(windowWidth),
                              static_cast<unsigned int>(windowHeight), AllPlanes, ZPixmap);
    if (image == nullptr) {
        error = "cannot read the window's pixels";
        return false;
    }
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, windowWidth, windowHeight);
    auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    for (int row = 0; row < windowHeight; ++row) {
        for (int column = 0; column < windowWidth; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            const auto channel = [pixel](unsigned long mask) {
                unsigned long value = pixel & mask;
                while (mask != 0 && (mask & 1) == 0) {
                    mask >>= 1;
                    value >>= 1;
                }
                return static_cast<std::uint32_t>(value & 0xff);
            };
            pixels[row * stride + column] = channel(image->red_mask) << 16 |
                                            channel(image->green_mask) << 8 |
                                            channel(image->blue_mask);
        }
    }
    XDestroyImage(image);
    cairo_surface_mark_dirty(surface);
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!written) error = "cannot write " + path;
    return written;
}

}  // namespace host
