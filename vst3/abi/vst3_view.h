// The binary interface of a VST3 module, the editor's side: the plug-in's
// view in the host's window, the host's frame around it, the run loop a
// Linux host lends its views, and the content scale. The same facts and rules
// as vst3_base.h. Every call on the host's UI thread.
#pragma once

#include "vst3/abi/vst3_base.h"

namespace vst3 {

// In physical pixels on Windows and X11.
struct ViewRect {
    Int32 left;
    Int32 top;
    Int32 right;
    Int32 bottom;
};
static_assert(sizeof(ViewRect) == 16);
static_assert(offsetof(ViewRect, right) == 8);

// What attached's parent is: a Windows HWND, or an X11 Window id (XEmbed).
constexpr const char* kPlatformTypeHWND = "HWND";
constexpr const char* kPlatformTypeX11EmbedWindowID = "X11EmbedWindowID";

class IPlugFrame;

// IPlugView::onKeyDown's keyCode, when the key is not a character (a few of
// the virtual key codes), and its modifiers' bits.
enum VirtualKeyCodes : Int16 { kKeyLeft = 11, kKeyUp = 12, kKeyRight = 13, kKeyDown = 14 };
enum KeyModifiers : Int16 { kShiftKey = 1 << 0, kAlternateKey = 1 << 1, kCommandKey = 1 << 2 };

class IPlugView : public FUnknown {
public:
    virtual TResult VST3_CALL isPlatformTypeSupported(FIDString type) = 0;
    // The view opens in parent, a native window of that platform type.
    virtual TResult VST3_CALL attached(void* parent, FIDString type) = 0;
    virtual TResult VST3_CALL removed() = 0;
    virtual TResult VST3_CALL onWheel(float distance) = 0;
    virtual TResult VST3_CALL onKeyDown(Char16 key, Int16 keyCode, Int16 modifiers) = 0;
    virtual TResult VST3_CALL onKeyUp(Char16 key, Int16 keyCode, Int16 modifiers) = 0;
    virtual TResult VST3_CALL getSize(ViewRect* size) = 0;
    // The host resized the window to newSize.
    virtual TResult VST3_CALL onSize(ViewRect* newSize) = 0;
    virtual TResult VST3_CALL onFocus(TBool state) = 0;
    // The host's frame, before attached; null after removed.
    virtual TResult VST3_CALL setFrame(IPlugFrame* frame) = 0;
    virtual TResult VST3_CALL canResize() = 0;
    // The size nearest rect that the view can take, written into rect.
    virtual TResult VST3_CALL checkSizeConstraint(ViewRect* rect) = 0;
    static constexpr Uid iid = makeUid(0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29);

protected:
    ~IPlugView() = default;
};

// The host's window around a view. On Linux the same object is the run loop.
class IPlugFrame : public FUnknown {
public:
    // The view asks for another size; the host calls onSize when it agrees.
    virtual TResult VST3_CALL resizeView(IPlugView* view, ViewRect* newSize) = 0;
    static constexpr Uid iid = makeUid(0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3);

protected:
    ~IPlugFrame() = default;
};

// Views on Linux run no thread or loop of their own: the host's UI loop
// calls them back when a file descriptor is readable and at timer ticks.
namespace linux_view {

using FileDescriptor = int;
using TimerInterval = UInt64;  // milliseconds

class IEventHandler : public FUnknown {
public:
    virtual void VST3_CALL onFDIsSet(FileDescriptor fd) = 0;
    static constexpr Uid iid = makeUid(0x561E65C9, 0x13A0496F, 0x813A2C35, 0x654D7983);

protected:
    ~IEventHandler() = default;
};

class ITimerHandler : public FUnknown {
public:
    virtual void VST3_CALL onTimer() = 0;
    static constexpr Uid iid = makeUid(0x10BDD94F, 0x41424774, 0x821FAD8F, 0xECA72CA9);

protected:
    ~ITimerHandler() = default;
};

class IRunLoop : public FUnknown {
public:
    virtual TResult VST3_CALL registerEventHandler(IEventHandler* handler, FileDescriptor fd) = 0;
    virtual TResult VST3_CALL unregisterEventHandler(IEventHandler* handler) = 0;
    virtual TResult VST3_CALL registerTimer(ITimerHandler* handler, TimerInterval milliseconds) = 0;
    virtual TResult VST3_CALL unregisterTimer(ITimerHandler* handler) = 0;
    static constexpr Uid iid = makeUid(0x18C35366, 0x97764F1A, 0x9C5B8385, 0x7A871389);

protected:
    ~IRunLoop() = default;
};

}  // namespace linux_view

// The host tells a view the scale of the screen it is on (1, 1.5, 2 ...).
class IPlugViewContentScaleSupport : public FUnknown {
public:
    virtual TResult VST3_CALL setContentScaleFactor(float factor) = 0;
    static constexpr Uid iid = makeUid(0x65ED9690, 0x8AC44525, 0x8AADEF7A, 0x72EA703F);

protected:
    ~IPlugViewContentScaleSupport() = default;
};

}  // namespace vst3
