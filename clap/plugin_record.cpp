#include "clap/plugin_record.h"

#include <cstring>

#include "clap/clap_effect.h"
#include "clap/module_setup.h"
#include "clap/plugin_descriptor.h"
#include "clap/checks.h"

namespace clap_edition {

namespace {

using clap::Id;
using clap::Plugin;

ClapEffect* effectOf(const Plugin* plugin) { return ClapEffect::of(plugin); }

// Runs call on the effect behind plugin; neutral when there is none or the
// call throws.
template <typename Result, typename Call>
Result guarded(const Plugin* plugin, Result neutral, Call call) noexcept {
    ClapEffect* effect = effectOf(plugin);
    CLAP_SAFE_ASSERT_RETURN(effect != nullptr, neutral);
    try {
        return call(*effect);
    } catch (...) {
        return neutral;
    }
}

// The same for calls the host must make on its main thread, where it can tell.
template <typename Result, typename Call>
Result onMain(const Plugin* plugin, Result neutral, Call call) noexcept {
    return guarded(plugin, neutral, [&](ClapEffect& effect) {
        CLAP_SAFE_ASSERT_RETURN(effect.host().onMainThread(), neutral);
        return call(effect);
    });
}

// --- audio-ports: one stereo main input and output, processed in place ---

std::uint32_t CLAP_CALL audioPortCount(const Plugin* plugin, bool /*isInput*/) noexcept {
    return guarded(plugin, 0u, [](ClapEffect&) { return 1u; });
}

bool CLAP_CALL audioPortInfo(const Plugin* plugin, std::uint32_t index, bool isInput,
                             clap::AudioPortInfo* info) noexcept {
    return guarded(plugin, false, [&](ClapEffect&) {
        CLAP_SAFE_ASSERT_RETURN(info != nullptr && index == 0, false);
        *info = {};
        info->id = 0;
        std::strcpy(info->name, isInput ? "Main In" : "Main Out");
        info->flags = clap::kAudioPortIsMain;
        info->channelCount = 2;
        info->portType = clap::kPortStereo;
        info->inPlacePair = 0;
        return true;
    });
}

constexpr clap::PluginAudioPorts kAudioPorts = {audioPortCount, audioPortInfo};

// --- params ---

std::uint32_t CLAP_CALL parameterCount(const Plugin* plugin) noexcept {
    return guarded(plugin, 0u, [](ClapEffect&) { return static_cast<std::uint32_t>(kNumParams); });
}

bool CLAP_CALL parameterInfo(const Plugin* plugin, std::uint32_t index,
                             clap::ParamInfo* info) noexcept {
    return guarded(plugin, false, [&](ClapEffect& effect) {
        CLAP_SAFE_ASSERT_RETURN(info != nullptr, false);
        return effect.parameterInfo(index, *info);
    });
}

bool CLAP_CALL parameterValue(const Plugin* plugin, Id id, double* value) noexcept {
    return guarded(plugin, false, [&](ClapEffect& effect) {
        CLAP_SAFE_ASSERT_RETURN(value != nullptr, false);
        return effect.parameterValue(id, *value);
    });
}

bool CLAP_CALL valueToText(const Plugin* plugin, Id id, double value, char* text,
                           std::uint32_t capacity) noexcept {
    return guarded(plugin, false, [&](ClapEffect& effect) {
        return effect.valueToText(id, value, text, capacity);
    });
}

bool CLAP_CALL textToValue(const Plugin* plugin, Id id, const char* text, double* value) noexcept {
    return guarded(plugin, false, [&](ClapEffect& effect) {
        CLAP_SAFE_ASSERT_RETURN(value != nullptr, false);
        return effect.textToValue(id, text, *value);
    });
}

void CLAP_CALL flushParameters(const Plugin* plugin, const clap::InputEvents* in,
                               const clap::OutputEvents* out) noexcept {
    guarded(plugin, 0, [&](ClapEffect& effect) {
        effect.flush(in, out);
        return 0;
    });
}

constexpr clap::PluginParams kParams = {parameterCount, parameterInfo, parameterValue,
                                        valueToText,    textToValue,   flushParameters};

// --- state ---

bool CLAP_CALL saveState(const Plugin* plugin, const clap::OutputStream* stream) noexcept {
    return onMain(plugin, false, [&](ClapEffect& effect) {
        CLAP_SAFE_ASSERT_RETURN(stream != nullptr && stream->write != nullptr, false);
        return effect.saveState(*stream);
    });
}

bool CLAP_CALL loadState(const Plugin* plugin, const clap::InputStream* stream) noexcept {
    return onMain(plugin, false, [&](ClapEffect& effect) {
        CLAP_SAFE_ASSERT_RETURN(stream != nullptr && stream->read != nullptr, false);
        return effect.loadState(*stream);
    });
}

constexpr clap::PluginState kState = {saveState, loadState};

// --- latency: none ---

std::uint32_t CLAP_CALL latency(const Plugin* plugin) noexcept {
    return guarded(plugin, 0u, [](ClapEffect&) { return 0u; });
}

constexpr clap::PluginLatency kLatency = {latency};

// --- gui ---

bool CLAP_CALL guiIsApiSupported(const Plugin* plugin, const char* api, bool floating) noexcept {
    return guarded(plugin, false,
                   [&](ClapEffect&) { return ClapGui::isApiSupported(api, floating); });
}

bool CLAP_CALL guiPreferredApi(const Plugin* plugin, const char** api, bool* floating) noexcept {
    return guarded(plugin, false, [&](ClapEffect&) {
        CLAP_SAFE_ASSERT_RETURN(api != nullptr && floating != nullptr, false);
        *api = kWindowApi;
        *floating = false;
        return true;
    });
}

bool CLAP_CALL guiCreate(const Plugin* plugin, const char* api, bool floating) noexcept {
    return onMain(plugin, false,
                  [&](ClapEffect& effect) { return effect.gui().create(api, floating); });
}

void CLAP_CALL guiDestroy(const Plugin* plugin) noexcept {
    onMain(plugin, 0, [](ClapEffect& effect) {
        effect.gui().destroy();
        return 0;
    });
}

bool CLAP_CALL guiSetScale(const Plugin* plugin, double scale) noexcept {
    return onMain(plugin, false, [&](ClapEffect& effect) { return effect.gui().setScale(scale); });
}

bool CLAP_CALL guiGetSize(const Plugin* plugin, std::uint32_t* width,
                          std::uint32_t* height) noexcept {
    return onMain(plugin, false, [&](ClapEffect& effect) {
        CLAP_SAFE_ASSERT_RETURN(width != nullptr && height != nullptr, false);
        return effect.gui().size(*width, *height);
    });
}

bool CLAP_CALL guiCanResize(const Plugin* plugin) noexcept {
    return guarded(plugin, false, [](ClapEffect&) { return false; });
}

// Hints a host can act on: neither way, at any aspect. (Qtractor warns when
// a plug-in gives none.)
bool CLAP_CALL guiResizeHints(const Plugin* plugin, clap::GuiResizeHints* hints) noexcept {
    return guarded(plugin, false, [&](ClapEffect&) {
        CLAP_SAFE_ASSERT_RETURN(hints != nullptr, false);
        *hints = {false, false, false, 0, 0};
        return true;
    });
}

// The size is fixed at each scale: whatever the host proposes, it is this one.
bool CLAP_CALL guiAdjustSize(const Plugin* plugin, std::uint32_t* width,
                             std::uint32_t* height) noexcept {
    return onMain(plugin, false, [&](ClapEffect& effect) {
        CLAP_SAFE_ASSERT_RETURN(width != nullptr && height != nullptr, false);
        return effect.gui().size(*width, *height);
    });
}

bool CLAP_CALL guiSetSize(const Plugin* plugin, std::uint32_t width,
                          std::uint32_t height) noexcept {
    return onMain(plugin, false,
                  [&](ClapEffect& effect) { return effect.gui().setSize(width, height); });
}

bool CLAP_CALL guiSetParent(const Plugin* plugin, const clap::Window* window) noexcept {
    return onMain(plugin, false, [&](ClapEffect& effect) {
        CLAP_SAFE_ASSERT_RETURN(window != nullptr, false);
        return effect.gui().setParent(*window);
    });
}

// Only floating windows have a transient parent or a title.
bool CLAP_CALL guiSetTransient(const Plugin* plugin, const clap::Window* /*window*/) noexcept {
    return guarded(plugin, false, [](ClapEffect&) { return false; });
}

void CLAP_CALL guiSuggestTitle(const Plugin* /*plugin*/, const char* /*title*/) noexcept {}

bool CLAP_CALL guiShow(const Plugin* plugin) noexcept {
    return onMain(plugin, false, [](ClapEffect& effect) { return effect.gui().show(); });
}

bool CLAP_CALL guiHide(const Plugin* plugin) noexcept {
    return onMain(plugin, false, [](ClapEffect& effect) { return effect.gui().hide(); });
}

constexpr clap::PluginGui kGui = {guiIsApiSupported, guiPreferredApi, guiCreate,    guiDestroy,
                                  guiSetScale,       guiGetSize,      guiCanResize, guiResizeHints,
                                  guiAdjustSize,     guiSetSize,      guiSetParent, guiSetTransient,
                                  guiSuggestTitle,   guiShow,         guiHide};

// --- timer-support and posix-fd-support: the host drives the editor ---

void CLAP_CALL onTimer(const Plugin* plugin, Id /*timer*/) noexcept {
    onMain(plugin, 0, [](ClapEffect& effect) {
        effect.gui().idle();
        return 0;
    });
}

constexpr clap::PluginTimerSupport kTimerSupport = {onTimer};

void CLAP_CALL onFd(const Plugin* plugin, int /*fd*/, clap::PosixFdFlags /*flags*/) noexcept {
    onMain(plugin, 0, [](ClapEffect& effect) {
        effect.gui().idle();
        return 0;
    });
}

constexpr clap::PluginPosixFdSupport kPosixFdSupport = {onFd};

// --- preset-load ---

bool CLAP_CALL loadPreset(const Plugin* plugin, std::uint32_t kind, const char* location,
                          const char* loadKey) noexcept {
    return onMain(plugin, false,
                  [&](ClapEffect& effect) { return effect.loadPreset(kind, location, loadKey); });
}

constexpr clap::PluginPresetLoad kPresetLoad = {loadPreset};

// --- the plug-in ---

bool CLAP_CALL init(const Plugin* plugin) noexcept {
    return guarded(plugin, false, [](ClapEffect& effect) { return effect.init(); });
}

void CLAP_CALL destroy(const Plugin* plugin) noexcept {
    ClapEffect* effect = effectOf(plugin);
    CLAP_SAFE_ASSERT_RETURN(effect != nullptr, );
    try {
        delete effect;
    } catch (...) {
    }
}

bool CLAP_CALL activate(const Plugin* plugin, double sampleRate, std::uint32_t /*minFrames*/,
                        std::uint32_t /*maxFrames*/) noexcept {
    return guarded(plugin, false, [&](ClapEffect& effect) { return effect.activate(sampleRate); });
}

void CLAP_CALL deactivate(const Plugin* plugin) noexcept {
    guarded(plugin, 0, [](ClapEffect& effect) {
        effect.deactivate();
        return 0;
    });
}

bool CLAP_CALL startProcessing(const Plugin* plugin) noexcept {
    return guarded(plugin, false, [](ClapEffect& effect) { return effect.isActive(); });
}

void CLAP_CALL stopProcessing(const Plugin* /*plugin*/) noexcept {}

void CLAP_CALL reset(const Plugin* plugin) noexcept {
    guarded(plugin, 0, [](ClapEffect& effect) {
        effect.reset();
        return 0;
    });
}

clap::ProcessStatus CLAP_CALL process(const Plugin* plugin, const clap::Process* block) noexcept {
    constexpr clap::ProcessStatus kError = clap::kProcessError;
    return guarded(plugin, kError, [&](ClapEffect& effect) {
        CLAP_SAFE_ASSERT_RETURN(block != nullptr, kError);
        return effect.process(*block);
    });
}

const void* CLAP_CALL extension(const Plugin* plugin, const char* id) noexcept {
    return guarded(plugin, static_cast<const void*>(nullptr), [&](ClapEffect&) -> const void* {
        if (id == nullptr) return nullptr;
        const auto is = [id](const char* name) { return std::strcmp(id, name) == 0; };
        if (is(clap::kExtAudioPorts)) return &kAudioPorts;
        if (is(clap::kExtParams)) return &kParams;
        if (is(clap::kExtState)) return &kState;
        if (is(clap::kExtLatency)) return &kLatency;
        if (is(clap::kExtGui)) return &kGui;
        if (is(clap::kExtTimerSupport)) return &kTimerSupport;
        if (is(clap::kExtPosixFdSupport)) return &kPosixFdSupport;
        if (is(clap::kExtPresetLoad) || is(clap::kExtPresetLoadCompat)) return &kPresetLoad;
        return nullptr;
    });
}

// Nothing is deferred to the main thread.
void CLAP_CALL onMainThread(const Plugin* /*plugin*/) noexcept {}

}  // namespace

const clap::Plugin* createEffect(const clap::Host* host) {
    static const clap::Plugin kRecord = {
        &pluginDescriptor(), nullptr,        init,  destroy, activate,  deactivate,
        startProcessing,     stopProcessing, reset, process, extension, onMainThread};
    if (host == nullptr || !clap::isCompatible(host->clapVersion)) return nullptr;
    try {
        return (new ClapEffect(host, kRecord))->record();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace clap_edition
