#include "hosting/clap/clap_instance.h"

#include <cstring>

#include "hosting/clap/host_window_system.h"
#include "platform/thread_identity.h"

namespace host {

namespace {

// Room for far more events than a test or a render sends in one block.
constexpr std::size_t kEventBytes = 1 << 20;
constexpr std::size_t kEventCount = 1 << 14;

// The thread inside process, which the thread check calls the audio thread.
thread_local bool onAudioThread = false;

struct StreamBytes {
    std::vector<std::uint8_t>* out = nullptr;
    const std::vector<std::uint8_t>* in = nullptr;
    std::size_t at = 0;
    std::size_t piece = SIZE_MAX;
};

}  // namespace

ClapInstance::ClapInstance(std::shared_ptr<ClapModule> module, const ClapHostOffer& offer)
    : clapModule(std::move(module)), offered(offer), mainThread(platform::currentThreadId()) {
    hostRecord.clapVersion = clap::kVersion;
    hostRecord.hostData = this;
    hostRecord.name = "crumbler-host";
    hostRecord.vendor = "";
    hostRecord.url = "";
    hostRecord.version = "1";
    hostRecord.getExtension = hostExtension;
    hostRecord.requestRestart = [](const clap::Host*) {};
    hostRecord.requestProcess = [](const clap::Host*) {};
    hostRecord.requestCallback = [](const clap::Host*) {};

    inBytes.reserve(kEventBytes);
    inStarts.reserve(kEventCount);
    outEvents.reserve(kEventCount);
    inList.ctx = this;
    inList.size = [](const clap::InputEvents* list) {
        return static_cast<std::uint32_t>(static_cast<ClapInstance*>(list->ctx)->inStarts.size());
    };
    inList.get = [](const clap::InputEvents* list, std::uint32_t index) {
        auto& self = *static_cast<ClapInstance*>(list->ctx);
        if (index >= self.inStarts.size()) return static_cast<const clap::EventHeader*>(nullptr);
        return reinterpret_cast<const clap::EventHeader*>(self.inBytes.data() +
                                                          self.inStarts[index]);
    };
    outList.ctx = this;
    outList.tryPush = [](const clap::OutputEvents* list, const clap::EventHeader* event) {
        auto& self = *static_cast<ClapInstance*>(list->ctx);
        if (event == nullptr || self.outEvents.size() == self.outEvents.capacity()) return false;
        ClapOutputEvent recorded{event->type, clap::kInvalidId, 0.0};
        if (event->type == clap::kEventParamValue && event->size >= sizeof(clap::EventParamValue)) {
            const auto& value = *reinterpret_cast<const clap::EventParamValue*>(event);
            recorded.paramId = value.paramId;
            recorded.value = value.value;
        } else if ((event->type == clap::kEventParamGestureBegin ||
                    event->type == clap::kEventParamGestureEnd) &&
                   event->size >= sizeof(clap::EventParamGesture)) {
            recorded.paramId = reinterpret_cast<const clap::EventParamGesture*>(event)->paramId;
        }
        self.outEvents.push_back(recorded);
        return true;
    };
}

std::unique_ptr<ClapInstance> ClapInstance::create(std::shared_ptr<ClapModule> module,
                                                   std::string& error, const ClapHostOffer& offer) {
    std::unique_ptr<ClapInstance> made(new ClapInstance(module, offer));
    const clap::PluginFactory& factory = module->factory();
    made->instance = factory.createPlugin(&factory, &made->hostRecord, module->descriptor().id);
    if (made->instance == nullptr) {
        error = module->path() + ": the factory made no plug-in";
        return nullptr;
    }
    if (!made->instance->init(made->instance)) {
        made->instance->destroy(made->instance);
        made->instance = nullptr;
        error = module->path() + ": the plug-in's init failed";
        return nullptr;
    }
    made->pluginParams = made->extension<clap::PluginParams>(clap::kExtParams);
    made->pluginTimers = made->extension<clap::PluginTimerSupport>(clap::kExtTimerSupport);
    made->pluginFds = made->extension<clap::PluginPosixFdSupport>(clap::kExtPosixFdSupport);
    made->pluginGui = made->extension<clap::PluginGui>(clap::kExtGui);
    made->pluginState = made->extension<clap::PluginState>(clap::kExtState);
    if (made->pluginParams != nullptr) {
        for (std::uint32_t i = 0; i < made->pluginParams->count(made->instance); ++i) {
            clap::ParamInfo info{};
            if (made->pluginParams->getInfo(made->instance, i, &info))
                made->parameterInfos.push_back(info);
        }
    }
    return made;
}

ClapInstance::~ClapInstance() {
    if (instance == nullptr) return;
    closeEditor();
    if (processing) stopProcessing();
    deactivate();
    instance->destroy(instance);
}

ClapInstance& ClapInstance::of(const clap::Host* host) {
    return *static_cast<ClapInstance*>(host->hostData);
}

void ClapInstance::checkMainThread() {
    if (platform::currentThreadId() != mainThread || onAudioThread) ++hostCalls.offThreadCalls;
}

bool ClapInstance::activate(double sampleRate, std::uint32_t maxFrames) {
    if (active) return true;
    // As Qtractor does: values set before activation reach the plug-in by a
    // flush at the first block.
    flushAsked = true;
    rate = sampleRate;
    active = instance->activate(instance, sampleRate, maxFrames, maxFrames);
    return active;
}

void ClapInstance::deactivate() {
    if (!active) return;
    if (processing) stopProcessing();
    instance->deactivate(instance);
    active = false;
}

void ClapInstance::queueValue(clap::Id id, double value, std::uint32_t time) {
    clap::EventParamValue event{};
    event.header = {sizeof event, time, clap::kCoreEventSpace, clap::kEventParamValue, 0};
    event.paramId = id;
    for (const clap::ParamInfo& info : parameterInfos)
        if (info.id == id) event.cookie = info.cookie;
    event.noteId = -1;
    event.portIndex = event.channel = event.key = -1;
    event.value = value;
    queueEvent(event.header);
}

void ClapInstance::queueEvent(const clap::EventHeader& event) {
    if (inBytes.size() + event.size > kEventBytes || inStarts.size() == kEventCount) return;
    inStarts.push_back(static_cast<std::uint32_t>(inBytes.size()));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&event);
    inBytes.insert(inBytes.end(), bytes, bytes + event.size);
}

void ClapInstance::flushIfAsked() {
    if (!flushAsked || processing) return;
    flushAsked = false;
    if (pluginParams != nullptr) pluginParams->flush(instance, &inList, &outList);
    inBytes.clear();
    inStarts.clear();
}

clap::ProcessStatus ClapInstance::process(const float* const* inputs, float* const* outputs,
                                          std::uint32_t frames) {
    if (!active) return clap::kProcessError;
    onAudioThread = true;
    if (!processing) {
        flushIfAsked();
        processing = instance->startProcessing(instance);
    }
    clap::ProcessStatus status = clap::kProcessError;
    if (processing) {
        inBuffer.data32 = const_cast<float**>(inputs);
        inBuffer.channelCount = 2;
        outBuffer.data32 = const_cast<float**>(outputs);
        outBuffer.channelCount = 2;
        clap::Process block{};
        block.steadyTime = steadyTime;
        block.framesCount = frames;
        block.audioInputs = &inBuffer;
        block.audioInputsCount = 1;
        block.audioOutputs = &outBuffer;
        block.audioOutputsCount = 1;
        block.inEvents = &inList;
        block.outEvents = &outList;
        status = instance->process(instance, &block);
        steadyTime += frames;
        inBytes.clear();
        inStarts.clear();
    }
    onAudioThread = false;
    return status;
}

void ClapInstance::stopProcessing() {
    if (!processing) return;
    onAudioThread = true;
    instance->stopProcessing(instance);
    onAudioThread = false;
    processing = false;
}

void ClapInstance::flush() {
    if (pluginParams != nullptr) pluginParams->flush(instance, &inList, &outList);
    inBytes.clear();
    inStarts.clear();
    flushAsked = false;
}

std::vector<ClapOutputEvent> ClapInstance::takeOutputEvents() {
    std::vector<ClapOutputEvent> taken(outEvents.begin(), outEvents.end());
    outEvents.clear();
    return taken;
}

std::optional<double> ClapInstance::value(clap::Id id) const {
    double found = 0.0;
    if (pluginParams == nullptr || !pluginParams->getValue(instance, id, &found))
        return std::nullopt;
    return found;
}

std::optional<std::string> ClapInstance::text(clap::Id id, double shown) const {
    char buffer[clap::kNameSize] = {};
    if (pluginParams == nullptr ||
        !pluginParams->valueToText(instance, id, shown, buffer, sizeof buffer))
        return std::nullopt;
    buffer[sizeof buffer - 1] = '\0';
    return std::string(buffer);
}

std::optional<double> ClapInstance::valueOfText(clap::Id id, const std::string& typed) const {
    double found = 0.0;
    if (pluginParams == nullptr || !pluginParams->textToValue(instance, id, typed.c_str(), &found))
        return std::nullopt;
    return found;
}

std::optional<std::vector<std::uint8_t>> ClapInstance::saveState() const {
    if (pluginState == nullptr) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    StreamBytes context;
    context.out = &bytes;
    const clap::OutputStream stream = {
        &context, [](const clap::OutputStream* self, const void* buffer, std::uint64_t size) {
            auto* into = static_cast<StreamBytes*>(self->ctx)->out;
            const auto* from = static_cast<const std::uint8_t*>(buffer);
            into->insert(into->end(), from, from + size);
            return static_cast<std::int64_t>(size);
        }};
    if (!pluginState->save(instance, &stream)) return std::nullopt;
    return bytes;
}

bool ClapInstance::loadState(const std::vector<std::uint8_t>& bytes, std::size_t piece) {
    if (pluginState == nullptr) return false;
    StreamBytes context;
    context.in = &bytes;
    context.piece = piece;
    const clap::InputStream stream = {
        &context, [](const clap::InputStream* self, void* buffer, std::uint64_t size) {
            auto& from = *static_cast<StreamBytes*>(self->ctx);
            std::size_t step = from.in->size() - from.at;
            if (step > size) step = static_cast<std::size_t>(size);
            if (step > from.piece) step = from.piece;
            if (step > 0) std::memcpy(buffer, from.in->data() + from.at, step);
            from.at += step;
            return static_cast<std::int64_t>(step);
        }};
    return pluginState->load(instance, &stream);
}

bool ClapInstance::loadPreset(const ClapPreset& preset) {
    const auto* load = extension<clap::PluginPresetLoad>(clap::kExtPresetLoad);
    if (load == nullptr) load = extension<clap::PluginPresetLoad>(clap::kExtPresetLoadCompat);
    if (load == nullptr) return false;
    return load->fromLocation(instance, preset.locationKind,
                              preset.location.empty() ? nullptr : preset.location.c_str(),
                              preset.loadKey.c_str());
}

bool ClapInstance::openEditor(void* parent, std::optional<double> scale, std::string& error) {
    const char* api = kEditorWindowApi;
    closeEditor();
    if (pluginGui == nullptr || !pluginGui->isApiSupported(instance, api, false)) {
        error = "the plug-in has no embedded editor for this window system";
        return false;
    }
    if (!pluginGui->create(instance, api, false)) {
        error = "the plug-in could not create its editor";
        return false;
    }
    editorCreated = true;
    if (scale) pluginGui->setScale(instance, *scale);
    const clap::Window window = editorWindow(parent);
    if (!pluginGui->setParent(instance, &window)) {
        closeEditor();
        error = "the plug-in could not embed its editor in the host's window";
        return false;
    }
    pluginGui->canResize(instance);
    clap::GuiResizeHints hints{};
    pluginGui->getResizeHints(instance, &hints);
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    pluginGui->getSize(instance, &width, &height);
    pluginGui->show(instance);
    editorOpen = true;
    return true;
}

void ClapInstance::closeEditor() {
    if (!editorCreated) return;
    if (editorOpen) pluginGui->hide(instance);
    pluginGui->destroy(instance);
    editorCreated = editorOpen = false;
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> ClapInstance::editorSize() const {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (!editorCreated || !pluginGui->getSize(instance, &width, &height)) return std::nullopt;
    return std::pair{width, height};
}

void ClapInstance::runTimers() {
    if (pluginTimers == nullptr) return;
    // A timer may unregister itself: run over a copy.
    const std::set<clap::Id> due = registeredTimers;
    for (const clap::Id id : due) pluginTimers->onTimer(instance, id);
}

int ClapInstance::pollDescriptors(int timeoutMs) {
    if (pluginFds == nullptr) return 0;
    const std::vector<int> readable = readableDescriptors(registeredFds, timeoutMs);
    for (const int fd : readable) pluginFds->onFd(instance, fd, clap::kPosixFdRead);
    return static_cast<int>(readable.size());
}

const void* CLAP_CALL ClapInstance::hostExtension(const clap::Host* host, const char* id) {
    static const clap::HostParams kParams = {
        [](const clap::Host* h, std::uint32_t flags) {
            ClapInstance& self = of(h);
            self.checkMainThread();
            if ((flags & clap::kParamRescanValues) != 0)
                ++self.hostCalls.valueRescans;
            else
                ++self.hostCalls.otherRescans;
        },
        [](const clap::Host* h, clap::Id, std::uint32_t) { of(h).checkMainThread(); },
        [](const clap::Host* h) {
            // As Qtractor does: at once when not processing, else before the
            // next start.
            ClapInstance& self = of(h);
            ++self.hostCalls.flushRequests;
            self.flushAsked = true;
            self.flushIfAsked();
        }};
    static const clap::HostGui kGui = {
        [](const clap::Host*) {},
        [](const clap::Host* h, std::uint32_t width, std::uint32_t height) {
            of(h).hostCalls.resizeRequests.emplace_back(width, height);
            return true;
        },
        [](const clap::Host*) { return true; }, [](const clap::Host*) { return true; },
        [](const clap::Host*, bool) {}};
    static const clap::HostTimerSupport kTimers = {
        [](const clap::Host* h, std::uint32_t /*periodMs*/, clap::Id* timer) {
            ClapInstance& self = of(h);
            self.checkMainThread();
            if (timer == nullptr) return false;
            // Qtractor numbers its timers from 0.
            *timer = self.nextTimer++;
            self.registeredTimers.insert(*timer);
            return true;
        },
        [](const clap::Host* h, clap::Id timer) {
            ClapInstance& self = of(h);
            self.checkMainThread();
            return self.registeredTimers.erase(timer) == 1;
        }};
    static const clap::HostPosixFdSupport kFds = {
        [](const clap::Host* h, int fd, clap::PosixFdFlags) {
            ClapInstance& self = of(h);
            self.checkMainThread();
            return self.registeredFds.insert(fd).second;
        },
        [](const clap::Host* h, int fd, clap::PosixFdFlags) {
            return of(h).registeredFds.count(fd) == 1;
        },
        [](const clap::Host* h, int fd) {
            ClapInstance& self = of(h);
            self.checkMainThread();
            return self.registeredFds.erase(fd) == 1;
        }};
    static const clap::HostThreadCheck kThreadCheck = {
        [](const clap::Host* h) {
            return platform::currentThreadId() == of(h).mainThread && !onAudioThread;
        },
        [](const clap::Host*) { return onAudioThread; }};
    static const clap::HostState kState = {
        [](const clap::Host* h) { ++of(h).hostCalls.markDirty; }};
    static const clap::HostPresetLoad kPresetLoad = {
        [](const clap::Host* h, std::uint32_t, const char*, const char*, std::int32_t,
           const char*) { ++of(h).hostCalls.presetErrors; },
        [](const clap::Host* h, std::uint32_t, const char*, const char*) {
            ++of(h).hostCalls.presetsLoaded;
        }};
    if (host == nullptr || id == nullptr) return nullptr;
    const ClapHostOffer& offer = of(host).offered;
    const auto is = [id](const char* name) { return std::strcmp(id, name) == 0; };
    if (is(clap::kExtParams)) return offer.params ? &kParams : nullptr;
    if (is(clap::kExtGui)) return offer.gui ? &kGui : nullptr;
    if (is(clap::kExtTimerSupport)) return offer.timers ? &kTimers : nullptr;
    if (is(clap::kExtPosixFdSupport)) return offer.fds ? &kFds : nullptr;
    if (is(clap::kExtThreadCheck)) return offer.threadCheck ? &kThreadCheck : nullptr;
    if (is(clap::kExtState)) return offer.state ? &kState : nullptr;
    if (is(clap::kExtPresetLoad)) return offer.presetLoad ? &kPresetLoad : nullptr;
    return nullptr;
}

}  // namespace host
