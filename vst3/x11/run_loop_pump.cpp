// The X11 pump: the host's run loop calls a handler of ours at timer ticks
// and whenever the editor's X connection has something to read.
#include "vst3/abi/vst3_object.h"
#include "vst3/view_pump.h"

namespace crumbler_vst3 {

const char* const kViewPlatformType = vst3::kPlatformTypeX11EmbedWindowID;

namespace {

// Often enough that a value changed elsewhere shows at once to the eye.
constexpr vst3::linux_view::TimerInterval kTick = 30;

// The object the run loop holds: it may keep its reference a while after
// the view has let go, so it outlives the pump and goes quiet instead.
class Handler final : public vst3::linux_view::IEventHandler,
                      public vst3::linux_view::ITimerHandler {
public:
    Handler(void (*idleCall)(void*), void* idleContext) : idle(idleCall), context(idleContext) {}

    vst3::TResult VST3_CALL queryInterface(const char* wanted, void** obj) override {
        return vst3::lookUpInterface(
            wanted, obj,
            {{vst3::FUnknown::iid, static_cast<vst3::linux_view::IEventHandler*>(this)},
             {vst3::linux_view::IEventHandler::iid,
              static_cast<vst3::linux_view::IEventHandler*>(this)},
             {vst3::linux_view::ITimerHandler::iid,
              static_cast<vst3::linux_view::ITimerHandler*>(this)}});
    }
    vst3::UInt32 VST3_CALL addRef() override { return references.add(); }
    vst3::UInt32 VST3_CALL release() override {
        const vst3::UInt32 left = references.drop();
        if (left == 0) delete this;
        return left;
    }

    void VST3_CALL onFDIsSet(vst3::linux_view::FileDescriptor /*fd*/) override { call(); }
    void VST3_CALL onTimer() override { call(); }

    void silence() { idle = nullptr; }

private:
    ~Handler() = default;
    void call() {
        if (idle != nullptr) idle(context);
    }

    vst3::ReferenceCount references;
    void (*idle)(void*);
    void* context;
};

class RunLoopPump final : public ViewPump {
public:
    RunLoopPump(vst3::linux_view::IRunLoop* hostLoop, Handler* ourHandler)
        : loop(hostLoop), handler(ourHandler) {}

    ~RunLoopPump() override {
        loop->unregisterTimer(handler);
        if (watching) loop->unregisterEventHandler(handler);
        handler->silence();
        handler->release();
        loop->release();
    }

    bool start(int descriptor) {
        if (loop->registerTimer(handler, kTick) != vst3::kResultOk) return false;
        follow(descriptor);
        return true;
    }

    void follow(int descriptor) override {
        if (watching) loop->unregisterEventHandler(handler);
        watching =
            descriptor >= 0 && loop->registerEventHandler(handler, descriptor) == vst3::kResultOk;
    }

private:
    vst3::linux_view::IRunLoop* loop;
    Handler* handler;
    bool watching = false;
};

}  // namespace

std::unique_ptr<ViewPump> startPump(vst3::IPlugFrame* frame, int descriptor, void (*idle)(void*),
                                    void* context) {
    if (frame == nullptr) return nullptr;
    void* found = nullptr;
    if (frame->queryInterface(vst3::linux_view::IRunLoop::iid.bytes, &found) != vst3::kResultOk ||
        found == nullptr)
        return nullptr;
    auto pump = std::make_unique<RunLoopPump>(static_cast<vst3::linux_view::IRunLoop*>(found),
                                              new Handler(idle, context));
    if (!pump->start(descriptor)) return nullptr;
    return pump;
}

}  // namespace crumbler_vst3
