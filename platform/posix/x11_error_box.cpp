// The error box drawn with plain Xlib on a display connection of its own,
// opened for the box and closed after it, so that nothing of the host's X
// state is touched: no XInitThreads, and the connection's errors are caught
// (x11_error_handler.h) only while the box is up, every other display's going
// on to whoever had them before.
#include "platform/posix/x11_error_box.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/posix/x11_error_handler.h"

namespace platform::posix {

namespace {

// Sizes are in pixels. kMaxTextWidth limits the text column, not the window: with margins and icon
// the widest box is 16 + 32 + 16 + 560 + 16 = 640.
constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kMaxTextWidth = 560;
constexpr unsigned long kBackgroundRgb = 0xECECEC;
constexpr unsigned long kButtonRgb = 0xDADADA;
constexpr unsigned long kButtonPressedRgb = 0xBEBEBE;
constexpr unsigned long kErrorRgb = 0xC62828;

// One box at a time in the process.
std::mutex boxMutex;

// Xlib would end the process once the server is gone; the box gives up
// instead, and the caller goes on as if it had been dismissed.
void onIoErrorExit(Display* /*display*/, void* lost) { *static_cast<bool*>(lost) = true; }

// An empty DISPLAY counts as unset. The test comes before the lock and XOpenDisplay, so a process
// with no display gets its answer without waiting for another box.
bool displayNamed() {
    const char* name = std::getenv("DISPLAY");
    return name != nullptr && name[0] != '\0';
}

unsigned long pixelFor(Display* display, unsigned long rgb, unsigned long fallback) {
    XColor color{};
    // X colour channels have 16 bits. Multiplying by 257 repeats the byte, so 0xEC becomes 0xECEC
    // and 0xFF becomes the full 0xFFFF.
    color.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 257);
    color.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 257);
    color.blue = static_cast<unsigned short>((rgb & 0xFF) * 257);
    color.flags = DoRed | DoGreen | DoBlue;
    const Colormap colormap = DefaultColormap(display, DefaultScreen(display));
    return XAllocColor(display, colormap, &color) != 0 ? color.pixel : fallback;
}

// Measures text in the box's font, or in the server's default font's cell
// size when no font could be loaded.
class TextMetrics {
public:
    // The font is borrowed and may be null; ErrorWindow owns and frees it.
    explicit TextMetrics(XFontStruct* loaded) : font(loaded) {}

    int width(const std::string& text) const {
        // Counts bytes, which are characters in the 8-bit texts drawn here: "OK" measures 12
        // without a font.
        if (font == nullptr) return static_cast<int>(text.size()) * 6;
        return XTextWidth(font, text.data(), static_cast<int>(text.size()));
    }
    int ascent() const { return font != nullptr ? font->ascent : 10; }
    int lineHeight() const { return font != nullptr ? font->ascent + font->descent + 2 : 15; }

private:
    XFontStruct* font;
};

// Breaks each line of text so that no line is wider than the box allows,
// at a space where there is one.
std::vector<std::string> wrapLines(const char* text, const TextMetrics& metrics) {
    std::vector<std::string> lines;
    std::string rest;
    // Takes the line by value because it consumes it from the front. At least one entry is pushed,
    // even for an empty line, so blank lines in the text keep their place.
    const auto flush = [&](std::string line) {
        // A single character is accepted at whatever width it has; without the size test such a
        // line could not be cut further and the loop would not end.
        while (metrics.width(line) > kMaxTextWidth && line.size() > 1) {
            // Finds the longest prefix that fits, at least one byte. Without a font 93 bytes fit
            // (558 pixels): a 200-byte line whose one space is at index 90 gives 90 bytes, drops
            // the space, then gives 93 and 16.
            std::size_t cut = line.size() - 1;
            while (cut > 1 && metrics.width(line.substr(0, cut)) > kMaxTextWidth) --cut;
            // The search includes index cut itself, since a space there leaves exactly the fitting
            // prefix before it. A space at index 0 is passed over because breaking there would
            // push an empty line.
            const std::size_t space = line.rfind(' ', cut);
            const std::size_t breakAt = (space != std::string::npos && space > 0) ? space : cut;
            lines.push_back(line.substr(0, breakAt));
            line.erase(0, breakAt == space ? breakAt + 1 : breakAt);
        }
        lines.push_back(line);
    };
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\n') {
            flush(rest);
            rest.clear();
        } else if (*c != '\r') {
            rest += *c;
        }
    }
    // The text after the last newline is flushed too, so the result has at least one line; an
    // empty text gives one empty line.
    flush(rest);
    return lines;
}

// Positions are relative to the window's top left corner, as button events report theirs, so
// inButton can compare them directly.
struct BoxLayout {
    int width = 0;
    int height = 0;
    int textLeft = 0;
    int textTop = 0;
    int buttonLeft = 0;
    int buttonTop = 0;

    bool inButton(int x, int y) const {
        return x >= buttonLeft && x < buttonLeft + kButtonWidth && y >= buttonTop &&
               y < buttonTop + kButtonHeight;
    }
};

BoxLayout layOut(const std::vector<std::string>& lines, const TextMetrics& metrics) {
    int textWidth = 0;
    for (const std::string& line : lines) textWidth = std::max(textWidth, metrics.width(line));
    const int textHeight = static_cast<int>(lines.size()) * metrics.lineHeight();
    BoxLayout layout;
    layout.textLeft = kMargin + kIconSize + kMargin;
    // Text shorter than the icon is centred against it; taller text starts at the margin and
    // pushes the button down.
    layout.textTop = kMargin + std::max(0, (kIconSize - textHeight) / 2);
    // The second operand, 112, keeps the button and its margins inside the box when the text is
    // narrower than 32 pixels.
    layout.width = std::max(layout.textLeft + textWidth + kMargin, kButtonWidth + 2 * kMargin);
    const int contentBottom = kMargin + std::max(kIconSize, textHeight);
    layout.buttonTop = contentBottom + kMargin;
    layout.buttonLeft = (layout.width - kButtonWidth) / 2;
    layout.height = layout.buttonTop + kButtonHeight + kMargin;
    return layout;
}

// Latin-1, so that the 8-bit texts draw as they were written.
XFontStruct* loadFont(Display* display) {
    XFontStruct* font =
        XLoadQueryFont(display, "-misc-fixed-medium-r-normal--13-*-*-*-*-*-iso8859-1");
    // This may be null as well; drawing then uses the font a new GC starts with, and TextMetrics
    // its fixed cell.
    return font != nullptr ? font : XLoadQueryFont(display, "fixed");
}

// Builds, shows and paints the box, and judges its events. The connection is borrowed and must
// stay open until the destructor has run, since the destructor still sends requests on it.
class ErrorWindow {
public:
    ErrorWindow(Display* connection, const char* caption, const char* text)
        : display(connection),
          font(loadFont(connection)),
          metrics(font),
          lines(wrapLines(text, metrics)),
          layout(layOut(lines, metrics)) {
        const int screen = DefaultScreen(display);
        black = BlackPixel(display, screen);
        white = WhitePixel(display, screen);
        background = pixelFor(display, kBackgroundRgb, white);
        buttonFace = pixelFor(display, kButtonRgb, white);
        buttonPressedFace = pixelFor(display, kButtonPressedRgb, white);
        errorRed = pixelFor(display, kErrorRgb, black);

        // Centred across, with a third of the free height above. On a 1920 by 1080 screen a box of
        // 380 by 106 goes to 770, 324; one larger than the screen starts at 0 so that its top left
        // corner stays visible.
        const int x = std::max(0, (DisplayWidth(display, screen) - layout.width) / 2);
        const int y = std::max(0, (DisplayHeight(display, screen) - layout.height) / 3);
        window = XCreateSimpleWindow(display, RootWindow(display, screen), x, y,
                                     static_cast<unsigned>(layout.width),
                                     static_cast<unsigned>(layout.height), 1, black, background);
        gc = XCreateGC(display, window, 0, nullptr);
        if (font != nullptr) XSetFont(display, gc, font->fid);
        // The properties are set before the window is mapped, because window managers read them
        // when it appears.
        describeToWindowManager(caption, x, y);
        // Events are selected before mapping; otherwise the first MapNotify and Expose could be
        // missed, leaving the box without focus and unpainted.
        XSelectInput(display, window,
                     ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                         ButtonReleaseMask | StructureNotifyMask);
        XMapRaised(display, window);
    }

    ~ErrorWindow() {
        XFreeGC(display, gc);
        XDestroyWindow(display, window);
        if (font != nullptr) XFreeFont(display, font);
        // Sends the releases and waits for the server to process them, so that errors they cause
        // arrive while the catcher in showX11ErrorBox is still in place.
        XSync(display, False);
    }

    ErrorWindow(const ErrorWindow&) = delete;
    ErrorWindow& operator=(const ErrorWindow&) = delete;

    // True once the event dismisses the box.
    bool handle(XEvent& event) {
        switch (event.type) {
            case Expose:
                // count tells how many Expose events are still to follow; since draw repaints
                // everything, one call on the last of them is enough.
                if (event.xexpose.count == 0) draw();
                return false;
            case MapNotify:
                // Focus can go only to a viewable window, so it is requested once mapping is
                // reported, not straight after XMapRaised.
                XSetInputFocus(display, window, RevertToParent, CurrentTime);
                return false;
            // A key counts once it is released, and only when it was also pressed
            // here: the release of an Enter meant for another window must not
            // dismiss the box unread.
            case KeyPress: {
                // Index 0 gives the unshifted symbol, so Shift does not change the match. The
                // latest of the three keys wins: Enter down, Escape down, Enter up leaves the box
                // open, and Escape up then closes it.
                const KeySym key = XLookupKeysym(&event.xkey, 0);
                if (key == XK_Return || key == XK_KP_Enter || key == XK_Escape) pressedKey = key;
                return false;
            }
            case KeyRelease:
                // The NoSymbol test matters because a key without a symbol also looks up as
                // NoSymbol and would match the initial value.
                return pressedKey != NoSymbol && XLookupKeysym(&event.xkey, 0) == pressedKey;
            case ButtonPress:
                if (event.xbutton.button == Button1 &&
                    layout.inButton(event.xbutton.x, event.xbutton.y))
                    setPressed(true);
                return false;
            case ButtonRelease:
                // A click needs press and release both on the button. Releasing elsewhere restores
                // its face and cancels.
                if (event.xbutton.button != Button1 || !pressed) return false;
                setPressed(false);
                return layout.inButton(event.xbutton.x, event.xbutton.y);
            case ClientMessage:
                return event.xclient.message_type == wmProtocols &&
                       static_cast<Atom>(event.xclient.data.l[0]) == wmDeleteWindow;
            // A window destroyed from outside can no longer be dismissed by the user, so this ends
            // the loop.
            case DestroyNotify: return event.xdestroywindow.window == window;
            default: return false;
        }
    }

private:
    void describeToWindowManager(const char* caption, int x, int y) {
        XStoreName(display, window, caption);
        // XStoreName has set the caption as Latin-1; _NET_WM_NAME carries it again in UTF-8 for
        // window managers that prefer it.
        const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
        const std::string utf8Caption = latin1ToUtf8(caption);
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), utf8, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(utf8Caption.data()),
                        static_cast<int>(utf8Caption.size()));

        XClassHint classHint{};
        char resName[] = "crumbler2-error";
        char resClass[] = "Crumbler2";
        classHint.res_name = resName;
        classHint.res_class = resClass;
        XSetClassHint(display, window, &classHint);

        // A box of fixed size where it was placed.
        XSizeHints* size = XAllocSizeHints();
        if (size != nullptr) {
            size->flags = PPosition | PMinSize | PMaxSize;
            size->x = x;
            size->y = y;
            size->min_width = size->max_width = layout.width;
            size->min_height = size->max_height = layout.height;
            XSetWMNormalHints(display, window, size);
            XFree(size);
        }

        wmProtocols = XInternAtom(display, "WM_PROTOCOLS", False);
        wmDeleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
        // Asks the window manager to send a ClientMessage when the user closes the box, which
        // handle takes as a dismissal, instead of cutting the connection.
        XSetWMProtocols(display, window, &wmDeleteWindow, 1);

        // Xlib takes format 32 data as an array of longs, the size of an Atom, so Atoms can be
        // passed as they are on 64-bit systems too.
        Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False),
                        XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&dialog), 1);
        Atom states[2] = {XInternAtom(display, "_NET_WM_STATE_MODAL", False),
                          XInternAtom(display, "_NET_WM_STATE_ABOVE", False)};
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<unsigned char*>(states), 2);
    }

    static std::string latin1ToUtf8(const char* text) {
        std::string out;
        for (const char* c = text; *c != '\0'; ++c) {
            // Made unsigned first, since a negative char would pass the test below as ASCII.
            // Higher bytes become two: 0xE9 gives 0xC3 0xA9.
            const auto byte = static_cast<unsigned char>(*c);
            if (byte < 0x80) {
                out += static_cast<char>(byte);
            } else {
                out += static_cast<char>(0xC0 | (byte >> 6));
                out += static_cast<char>(0x80 | (byte & 0x3F));
            }
        }
        return out;
    }

    void setPressed(bool state) {
        pressed = state;
        drawButton();
    }

    void draw() {
        XSetForeground(display, gc, background);
        XFillRectangle(display, window, gc, 0, 0, static_cast<unsigned>(layout.width),
                       static_cast<unsigned>(layout.height));
        drawErrorMark();
        XSetForeground(display, gc, black);
        // XDrawString places text by its baseline, hence the ascent added to the top of the first
        // line.
        int baseline = layout.textTop + metrics.ascent();
        for (const std::string& line : lines) {
            XDrawString(display, window, gc, layout.textLeft, baseline, line.data(),
                        static_cast<int>(line.size()));
            baseline += metrics.lineHeight();
        }
        drawButton();
    }

    void drawErrorMark() {
        XSetForeground(display, gc, errorRed);
        // Arc angles are in 64ths of a degree, so this is a full circle.
        XFillArc(display, window, gc, kMargin, kMargin, kIconSize, kIconSize, 0, 360 * 64);
        XSetForeground(display, gc, white);
        XSetLineAttributes(display, gc, 3, LineSolid, CapRound, JoinRound);
        // The cross runs from 26 to 38 in both directions, inside the disc.
        constexpr int inset = 10;
        XDrawLine(display, window, gc, kMargin + inset, kMargin + inset,
                  kMargin + kIconSize - inset, kMargin + kIconSize - inset);
        XDrawLine(display, window, gc, kMargin + kIconSize - inset, kMargin + inset,
                  kMargin + inset, kMargin + kIconSize - inset);
        // The GC is shared, so the thin line is put back for the button's outline.
        XSetLineAttributes(display, gc, 1, LineSolid, CapButt, JoinMiter);
    }

    void drawButton() {
        XSetForeground(display, gc, pressed ? buttonPressedFace : buttonFace);
        XFillRectangle(display, window, gc, layout.buttonLeft, layout.buttonTop, kButtonWidth,
                       kButtonHeight);
        XSetForeground(display, gc, black);
        // XDrawRectangle covers one pixel more than the size given, so 79 by 25 outlines the
        // filled 80 by 26.
        XDrawRectangle(display, window, gc, layout.buttonLeft, layout.buttonTop, kButtonWidth - 1,
                       kButtonHeight - 1);
        const std::string label = "OK";
        const int labelX = layout.buttonLeft + (kButtonWidth - metrics.width(label)) / 2;
        const int labelY = layout.buttonTop + (kButtonHeight + metrics.ascent()) / 2 - 1;
        XDrawString(display, window, gc, labelX, labelY, label.data(),
                    static_cast<int>(label.size()));
        XFlush(display);
    }

    Display* display;
    // The order of font, metrics, lines and layout matters: members are initialised as declared,
    // and each of these is computed from the one before.
    XFontStruct* font;
    TextMetrics metrics;
    std::vector<std::string> lines;
    BoxLayout layout;
    Window window = 0;
    GC gc = nullptr;
    Atom wmProtocols = 0;
    Atom wmDeleteWindow = 0;
    unsigned long black = 0;
    unsigned long white = 0;
    unsigned long background = 0;
    unsigned long buttonFace = 0;
    unsigned long buttonPressedFace = 0;
    unsigned long errorRed = 0;
    bool pressed = false;
    KeySym pressedKey = NoSymbol;
};

// Waits for events without spinning; ends when the box is dismissed or the
// connection is lost.
void runModal(Display* display, ErrorWindow& box, const bool& lost) {
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (!lost) {
        // XPending also flushes requests and reads what has arrived. Waiting on the socket without
        // asking it first could sleep while events already sit in Xlib's queue.
        if (XPending(display) == 0) {
            // XPending may itself discover the loss and set the flag through onIoErrorExit.
            if (lost) return;
            connection.revents = 0;
            ::poll(&connection, 1, -1);
            continue;
        }
        XEvent event{};
        XNextEvent(display, &event);
        if (box.handle(event)) return;
    }
}

}  // namespace

bool showX11ErrorBox(const char* caption, const char* text) {
    if (!displayNamed()) return false;
    // A second thread waits here until the first box is gone.
    std::lock_guard<std::mutex> oneBoxAtATime(boxMutex);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    bool lost = false;
    {
        // With ignore, a lost connection returns to Xlib, which then calls the exit handler set
        // next; that handler sets lost, declared outside this block so that it outlives the
        // connection.
        X11ErrorCatcher errors(display, X11ErrorCatcher::IoErrors::ignore);
        XSetIOErrorExitHandler(display, onIoErrorExit, &lost);
        {
            // The inner block destroys the window before XCloseDisplay ends the connection it
            // uses.
            ErrorWindow box(display, caption, text);
            runModal(display, box, lost);
        }
        XCloseDisplay(display);
        // Frees the catcher's slot once the address is no longer valid, as a later connection may
        // be given the same one.
        errors.connectionClosed();
    }
    // Also reached when the connection was lost while the box was up.
    return true;
}

}  // namespace platform::posix
