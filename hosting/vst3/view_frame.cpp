#include "hosting/vst3/view_frame.h"

#include <algorithm>

namespace host {

ViewFrame::ViewFrame(std::function<bool(vst3::IPlugView*, const vst3::ViewRect&)> onResize)
    : resized(std::move(onResize)) {}

ViewFrame::~ViewFrame() {
    for (const Watched& entry : watched) entry.handler->release();
    for (const Ticking& entry : ticking) entry.handler->release();
}

vst3::TResult ViewFrame::queryInterface(const char* wanted, void** obj) {
    return vst3::lookUpInterface(
        wanted, obj,
        {{vst3::FUnknown::iid, static_cast<vst3::IPlugFrame*>(this)},
         {vst3::IPlugFrame::iid, static_cast<vst3::IPlugFrame*>(this)},
         {vst3::linux_view::IRunLoop::iid, static_cast<vst3::linux_view::IRunLoop*>(this)}});
}

vst3::UInt32 ViewFrame::release() {
    const vst3::UInt32 left = references.drop();
    if (left == 0) delete this;
    return left;
}

vst3::TResult ViewFrame::resizeView(vst3::IPlugView* view, vst3::ViewRect* newSize) {
    if (view == nullptr || newSize == nullptr) return vst3::kInvalidArgument;
    if (!resized(view, *newSize)) return vst3::kResultFalse;
    view->onSize(newSize);
    return vst3::kResultOk;
}

vst3::TResult ViewFrame::registerEventHandler(vst3::linux_view::IEventHandler* handler,
                                              vst3::linux_view::FileDescriptor fd) {
    if (handler == nullptr || fd < 0) return vst3::kInvalidArgument;
    handler->addRef();
    watched.push_back({handler, fd});
    return vst3::kResultOk;
}

vst3::TResult ViewFrame::unregisterEventHandler(vst3::linux_view::IEventHandler* handler) {
    const auto first = std::remove_if(watched.begin(), watched.end(), [&](const Watched& entry) {
        return entry.handler == handler;
    });
    if (first == watched.end()) return vst3::kInvalidArgument;
    std::vector<Watched> gone(first, watched.end());
    watched.erase(first, watched.end());
    for (const Watched& entry : gone) entry.handler->release();
    return vst3::kResultOk;
}

vst3::TResult ViewFrame::registerTimer(vst3::linux_view::ITimerHandler* handler,
                                       vst3::linux_view::TimerInterval milliseconds) {
    if (handler == nullptr || milliseconds == 0) return vst3::kInvalidArgument;
    handler->addRef();
    const auto interval = std::chrono::milliseconds(milliseconds);
    ticking.push_back({handler, interval, Clock::now() + interval});
    return vst3::kResultOk;
}

vst3::TResult ViewFrame::unregisterTimer(vst3::linux_view::ITimerHandler* handler) {
    const auto first = std::remove_if(ticking.begin(), ticking.end(), [&](const Ticking& entry) {
        return entry.handler == handler;
    });
    if (first == ticking.end()) return vst3::kInvalidArgument;
    std::vector<Ticking> gone(first, ticking.end());
    ticking.erase(first, ticking.end());
    for (const Ticking& entry : gone) entry.handler->release();
    return vst3::kResultOk;
}

void ViewFrame::pump() {
    // A handler may register or unregister others while it runs: each
    // round works on a copy, holding its own references.
    std::vector<Watched> ready;
    for (const Watched& entry : watched)
        if (descriptorReadable(entry.fd)) ready.push_back(entry);
    for (const Watched& entry : ready) entry.handler->addRef();
    for (const Watched& entry : ready) entry.handler->onFDIsSet(entry.fd);
    for (const Watched& entry : ready) entry.handler->release();

    const Clock::time_point now = Clock::now();
    std::vector<vst3::linux_view::ITimerHandler*> due;
    for (Ticking& entry : ticking) {
        if (entry.due > now) continue;
        entry.due = now + entry.interval;
        due.push_back(entry.handler);
    }
    for (auto* handler : due) handler->addRef();
    for (auto* handler : due) handler->onTimer();
    for (auto* handler : due) handler->release();
}

}  // namespace host
