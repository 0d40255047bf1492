// One CLAP plug-in instance driven the way hosts drive it, Debian's Qtractor
// first among them: create and init, the extensions looked up once, activate
// with the block size as both bounds, a requested flush on the audio thread
// before start_processing, parameter values as events of the next block, the
// state through streams, the editor created, embedded with set_parent and
// then sized and shown, and its timers and descriptors run from this host's
// own loop. The host side offers params, gui, timer-support,
// posix-fd-support, thread-check, state, latency and preset-load, each of
// which a test may withhold.
//
// Threads: the thread that creates the instance is the host's main thread;
// process runs on whichever thread calls it, which the thread check then
// names the audio thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "clap/abi/clap_abi.h"
#include "hosting/clap/clap_module.h"

namespace host {

// Which host extensions the instance is offered.
struct ClapHostOffer {
    bool params = true;
    bool gui = true;
    bool timers = true;
    bool fds = true;
    bool threadCheck = true;
    bool state = true;
    bool presetLoad = true;
};

// An event the plug-in sent: a gesture's begin or end, or a value.
struct ClapOutputEvent {
    std::uint16_t type;
    clap::Id paramId;
    double value;  // for a value event
};

// What the plug-in asked of the host through its extensions.
struct ClapHostCalls {
    int flushRequests = 0;
    int valueRescans = 0;
    int otherRescans = 0;
    int markDirty = 0;
    int presetsLoaded = 0;
    int presetErrors = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> resizeRequests;
    // A main-thread call that came from another thread, as the thread check
    // saw it.
    int offThreadCalls = 0;
};

class ClapInstance {
public:
    // Null with a one-line reason when the factory makes no plug-in or its
    // init fails.
    static std::unique_ptr<ClapInstance> create(std::shared_ptr<ClapModule> module,
                                                std::string& error,
                                                const ClapHostOffer& offer = {});
    // Closes the editor, stops and deactivates, destroys the plug-in.
    ~ClapInstance();
    ClapInstance(const ClapInstance&) = delete;
    ClapInstance& operator=(const ClapInstance&) = delete;

    const clap::Plugin& plugin() const { return *instance; }
    const ClapModule& module() const { return *clapModule; }
    // The plug-in's extension of that id, or null.
    template <typename Extension>
    const Extension* extension(const char* id) const {
        return static_cast<const Extension*>(instance->getExtension(instance, id));
    }
    const clap::PluginParams* params() const { return pluginParams; }
    const clap::PluginGui* gui() const { return pluginGui; }
    const clap::PluginState* state() const { return pluginState; }
    // The parameters' descriptions, read at creation.
    const std::vector<clap::ParamInfo>& parameters() const { return parameterInfos; }

    bool activate(double sampleRate, std::uint32_t maxFrames);
    void deactivate();
    bool isActive() const { return active; }
    double sampleRate() const { return rate; }

    // Value events for the next process (or flush), at time within the
    // block; and any event as its bytes, for the odd ones hosts send.
    void queueValue(clap::Id id, double value, std::uint32_t time = 0);
    void queueEvent(const clap::EventHeader& event);
    // [audio] One block through the queued events, which it then clears;
    // starts processing first, flushing before that when the plug-in asked.
    // Allocates nothing while the queues stay within their capacity.
    clap::ProcessStatus process(const float* const* inputs, float* const* outputs,
                                std::uint32_t frames);
    void stopProcessing();
    bool isProcessing() const { return processing; }
    // The queued events through params.flush.
    void flush();
    // The events the plug-in sent since the last call.
    std::vector<ClapOutputEvent> takeOutputEvents();

    // The parameter's value, its text and a text read back, through params.
    std::optional<double> value(clap::Id id) const;
    std::optional<std::string> text(clap::Id id, double value) const;
    std::optional<double> valueOfText(clap::Id id, const std::string& text) const;

    // The state through the streams; load hands it over in pieces of at
    // most piece bytes, as hosts that read from files do.
    std::optional<std::vector<std::uint8_t>> saveState() const;
    bool loadState(const std::vector<std::uint8_t>& bytes, std::size_t piece = SIZE_MAX);

    // preset-load of a preset the module lists.
    bool loadPreset(const ClapPreset& preset);

    // The editor in parent (an X11 Window id or an HWND), in Qtractor's
    // order: is_api_supported, create, set_scale when given one, set_parent,
    // can_resize, get_resize_hints, get_size, show. False with a reason.
    bool openEditor(void* parent, std::optional<double> scale, std::string& error);
    bool isEditorOpen() const { return editorOpen; }
    void closeEditor();  // hide, then destroy
    // get_size of the open editor.
    std::optional<std::pair<std::uint32_t, std::uint32_t>> editorSize() const;
    // The host's loop: every registered timer once, and on_fd for each
    // registered descriptor that is readable within timeoutMs.
    void runTimers();
    int pollDescriptors(int timeoutMs);
    const std::set<clap::Id>& timers() const { return registeredTimers; }
    const std::set<int>& descriptors() const { return registeredFds; }

    const ClapHostCalls& calls() const { return hostCalls; }

private:
    ClapInstance(std::shared_ptr<ClapModule> module, const ClapHostOffer& offer);
    static ClapInstance& of(const clap::Host* host);
    static const void* CLAP_CALL hostExtension(const clap::Host* host, const char* id);
    void checkMainThread();
    void flushIfAsked();

    std::shared_ptr<ClapModule> clapModule;
    ClapHostOffer offered;
    clap::Host hostRecord{};
    const clap::Plugin* instance = nullptr;
    const clap::PluginParams* pluginParams = nullptr;
    const clap::PluginGui* pluginGui = nullptr;
    const clap::PluginState* pluginState = nullptr;
    const clap::PluginTimerSupport* pluginTimers = nullptr;
    const clap::PluginPosixFdSupport* pluginFds = nullptr;
    std::vector<clap::ParamInfo> parameterInfos;
    std::uintptr_t mainThread;

    bool active = false;
    bool processing = false;
    bool flushAsked = false;
    double rate = 44100.0;

    // Events in, as one arena of bytes with their starts; events out.
    std::vector<std::uint8_t> inBytes;
    std::vector<std::uint32_t> inStarts;
    std::vector<ClapOutputEvent> outEvents;
    clap::InputEvents inList{};
    clap::OutputEvents outList{};
    clap::AudioBuffer inBuffer{};
    clap::AudioBuffer outBuffer{};
    std::int64_t steadyTime = 0;

    bool editorCreated = false;
    bool editorOpen = false;
    std::set<clap::Id> registeredTimers;
    clap::Id nextTimer = 0;
    std::set<int> registeredFds;
    ClapHostCalls hostCalls;
};

}  // namespace host
