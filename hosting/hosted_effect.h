// One effect instance driven the way a host drives it: through the AEffect
// record's entries and the dispatcher, with this host's callback. Plug-ins
// of other formats answer through such a record of their own making
// (hosting/lv2/bridged_effect.h), so every command drives every format.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "hosting/plugin_library.h"
#include "hosting/spin_lock.h"
#include "vst/vst_abi.h"

namespace host {

// What the plug-in told the host through its callback.
struct HostEvent {
    enum class Kind { automate, beginEdit, endEdit, idle };
    Kind kind;
    vst::Int32 index;
    float value;
};

// A window size the plug-in asked for.
struct WindowSize {
    int width;
    int height;
};

struct HostSettings {
    vst::IntPtr versionAnswer = vst::kVstVersion;  // 0 makes a plug-in refuse to start
    float sampleRate = 44100.0f;
    vst::Int32 blockSize = 512;
};

class HostedEffect {
public:
    // Null with a one-line reason when the plug-in returns no effect.
    static std::unique_ptr<HostedEffect> create(std::shared_ptr<PluginLibrary> library,
                                                std::string& error,
                                                const HostSettings& settings = {});
    ~HostedEffect();  // sends effClose
    HostedEffect(const HostedEffect&) = delete;
    HostedEffect& operator=(const HostedEffect&) = delete;

    vst::AEffect* record() const { return effect; }
    vst::IntPtr dispatch(vst::Int32 opcode, vst::Int32 index = 0, vst::IntPtr value = 0,
                         void* ptr = nullptr, float opt = 0.0f) const;

    // effOpen, rate, block size and resume, in the order hosts commonly use.
    void start();
    void setSampleRate(float rate);
    void setBlockSize(vst::Int32 frames);

    void setParameter(vst::Int32 index, float value) const;
    float getParameter(vst::Int32 index) const;
    void processReplacing(float** inputs, float** outputs, vst::Int32 frames) const;

    // Text answers, read into a large zeroed buffer.
    std::string text(vst::Int32 opcode, vst::Int32 index = 0) const;
    std::string parameterName(vst::Int32 index) const { return text(vst::effGetParamName, index); }
    std::string parameterLabel(vst::Int32 index) const;
    std::string parameterDisplay(vst::Int32 index) const;
    // The program's name without selecting it when the plug-in can; else by
    // selecting it and back.
    std::string programName(vst::Int32 index);

    // As hosts that scale editors do: the scale request (vst_abi.h,
    // kScaleRequestIndex) with factor, sent only when the plug-in answers 1
    // to kCanDoViewScaling. False, and nothing sent, when it does not; else
    // whether it took the request.
    bool requestScale(float factor);
    // The editor window size the plug-in asked for (audioMasterSizeWindow)
    // since the last call, if it did. [editor]
    std::optional<WindowSize> takeSizeRequest();

    // Events the plug-in sent since the last call. [editor] and [any]
    std::vector<HostEvent> takeEvents();
    // Called for every event as it arrives (on the plug-in's calling thread).
    void onEvent(std::function<void(const HostEvent&)> listener);

    const HostSettings& settings() const { return hostSettings; }
    const PluginLibrary& plugin() const { return *library; }

private:
    HostedEffect(std::shared_ptr<PluginLibrary> library, const HostSettings& settings);
    static vst::IntPtr VST_CALL callback(vst::AEffect* effect, vst::Int32 opcode, vst::Int32 index,
                                         vst::IntPtr value, void* ptr, float opt);
    vst::IntPtr answer(vst::Int32 opcode, vst::Int32 index, vst::IntPtr value, void* ptr,
                       float opt);
    void record(HostEvent event);

    std::shared_ptr<PluginLibrary> library;
    HostSettings hostSettings;
    vst::AEffect* effect = nullptr;
    SpinLock eventsLock;
    std::vector<HostEvent> events;
    std::optional<WindowSize> sizeRequest;
    std::function<void(const HostEvent&)> listener;
};

}  // namespace host
