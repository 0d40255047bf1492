// The binary interface between a CLAP host and a plug-in, as far as this
// project uses it, written from the format's published definition (version
// 1.2): the records' field order and types, the identifiers of factories and
// extensions, flag bits, event types and string capacities. The edition
// (clap/) and the host's loader (hosting/clap/) include this one header and
// nothing else of the format. Names are ours; the layout is the format's and
// the static_asserts at the end pin it.
//
// Thread tags of the format: [main] the host's main thread, [audio] its audio
// thread, [any] either, [active ? audio : main] as the call says.
#pragma once

#include <cstddef>
#include <cstdint>

// Every entry uses the platform's C convention; 32-bit Windows names it.
#if defined(_WIN32) && !defined(_WIN64)
#define CLAP_CALL __cdecl
#else
#define CLAP_CALL
#endif

namespace clap {

using Id = std::uint32_t;
constexpr Id kInvalidId = UINT32_MAX;

// Capacities of the fixed text fields, with their NUL.
constexpr std::size_t kNameSize = 256;
constexpr std::size_t kPathSize = 1024;

struct Version {
    std::uint32_t major;
    std::uint32_t minor;
    std::uint32_t revision;
};
// The version this side implements; hosts accept any 1.x.
constexpr Version kVersion = {1, 2, 0};
constexpr bool isCompatible(const Version& version) { return version.major >= 1; }

struct Host;
struct Plugin;

// --- Entry and plug-in factory --------------------------------------------

// The module's one export, named "clap_entry".
struct PluginEntry {
    Version clapVersion;
    bool(CLAP_CALL* init)(const char* pluginPath);  // [main]
    void(CLAP_CALL* deinit)();                      // [main]
    const void*(CLAP_CALL* getFactory)(const char* factoryId);
};
constexpr const char* kEntrySymbol = "clap_entry";

constexpr const char* kPluginFactoryId = "clap.plugin-factory";

struct PluginDescriptor {
    Version clapVersion;
    const char* id;
    const char* name;
    const char* vendor;
    const char* url;
    const char* manualUrl;
    const char* supportUrl;
    const char* version;
    const char* description;
    const char* const* features;  // null-terminated
};

struct PluginFactory {
    std::uint32_t(CLAP_CALL* getPluginCount)(const PluginFactory* factory);
    const PluginDescriptor*(CLAP_CALL* getPluginDescriptor)(const PluginFactory* factory,
                                                            std::uint32_t index);
    const Plugin*(CLAP_CALL* createPlugin)(const PluginFactory* factory, const Host* host,
                                           const char* pluginId);
};

// Feature words of a descriptor.
constexpr const char* kFeatureAudioEffect = "audio-effect";
constexpr const char* kFeatureDistortion = "distortion";
constexpr const char* kFeatureStereo = "stereo";

// --- Events ---------------------------------------------------------------

struct EventHeader {
    std::uint32_t size;  // of the whole event, header included
    std::uint32_t time;  // sample offset within the block
    std::uint16_t spaceId;
    std::uint16_t type;
    std::uint32_t flags;
};
constexpr std::uint16_t kCoreEventSpace = 0;
enum EventType : std::uint16_t {
    kEventNoteOn = 0,
    kEventNoteOff = 1,
    kEventParamValue = 5,
    kEventParamMod = 6,
    kEventParamGestureBegin = 7,
    kEventParamGestureEnd = 8,
    kEventTransport = 9,
    kEventMidi = 10,
};
enum EventFlag : std::uint32_t {
    kEventIsLive = 1u << 0,
    kEventDontRecord = 1u << 1,
};

// A parameter's new plain value; note, port, channel and key -1 for all.
struct EventParamValue {
    EventHeader header;
    Id paramId;
    void* cookie;
    std::int32_t noteId;
    std::int16_t portIndex;
    std::int16_t channel;
    std::int16_t key;
    double value;
};

struct EventParamGesture {
    EventHeader header;
    Id paramId;
};

// Sorted by time; valid for the call they are passed to.
struct InputEvents {
    void* ctx;
    std::uint32_t(CLAP_CALL* size)(const InputEvents* list);
    const EventHeader*(CLAP_CALL* get)(const InputEvents* list, std::uint32_t index);
};

struct OutputEvents {
    void* ctx;
    bool(CLAP_CALL* tryPush)(const OutputEvents* list, const EventHeader* event);
};

// --- Processing -----------------------------------------------------------

struct AudioBuffer {
    float** data32;
    double** data64;
    std::uint32_t channelCount;
    std::uint32_t latency;
    std::uint64_t constantMask;
};

struct EventTransport;  // read by plug-ins that follow the song; not by this one

struct Process {
    std::int64_t steadyTime;  // -1 when the host has none
    std::uint32_t framesCount;
    const EventTransport* transport;
    const AudioBuffer* audioInputs;
    AudioBuffer* audioOutputs;
    std::uint32_t audioInputsCount;
    std::uint32_t audioOutputsCount;
    const InputEvents* inEvents;
    const OutputEvents* outEvents;
};

using ProcessStatus = std::int32_t;
enum : ProcessStatus {
    kProcessError = 0,
    kProcessContinue = 1,
    kProcessContinueIfNotQuiet = 2,
    kProcessTail = 3,
    kProcessSleep = 4,
};

// --- The plug-in and the host ---------------------------------------------

struct Plugin {
    const PluginDescriptor* desc;
    void* pluginData;
    bool(CLAP_CALL* init)(const Plugin* plugin);     // [main]
    void(CLAP_CALL* destroy)(const Plugin* plugin);  // [main]
    bool(CLAP_CALL* activate)(const Plugin* plugin, double sampleRate, std::uint32_t minFrames,
                              std::uint32_t maxFrames);                               // [main]
    void(CLAP_CALL* deactivate)(const Plugin* plugin);                                // [main]
    bool(CLAP_CALL* startProcessing)(const Plugin* plugin);                           // [audio]
    void(CLAP_CALL* stopProcessing)(const Plugin* plugin);                            // [audio]
    void(CLAP_CALL* reset)(const Plugin* plugin);                                     // [audio]
    ProcessStatus(CLAP_CALL* process)(const Plugin* plugin, const Process* process);  // [audio]
    const void*(CLAP_CALL* getExtension)(const Plugin* plugin, const char* id);       // [any]
    void(CLAP_CALL* onMainThread)(const Plugin* plugin);                              // [main]
};

struct Host {
    Version clapVersion;
    void* hostData;
    const char* name;
    const char* vendor;
    const char* url;
    const char* version;
    const void*(CLAP_CALL* getExtension)(const Host* host, const char* extensionId);  // [any]
    void(CLAP_CALL* requestRestart)(const Host* host);                                // [any]
    void(CLAP_CALL* requestProcess)(const Host* host);                                // [any]
    void(CLAP_CALL* requestCallback)(const Host* host);                               // [any]
};

// --- Extensions -----------------------------------------------------------

constexpr const char* kExtAudioPorts = "clap.audio-ports";
constexpr const char* kPortStereo = "stereo";
enum AudioPortFlag : std::uint32_t {
    kAudioPortIsMain = 1u << 0,
    kAudioPortSupports64Bits = 1u << 1,
};
struct AudioPortInfo {
    Id id;
    char name[kNameSize];
    std::uint32_t flags;
    std::uint32_t channelCount;
    const char* portType;
    Id inPlacePair;  // the port of the other direction that may share buffers
};
struct PluginAudioPorts {
    std::uint32_t(CLAP_CALL* count)(const Plugin* plugin, bool isInput);  // [main]
    bool(CLAP_CALL* get)(const Plugin* plugin, std::uint32_t index, bool isInput,
                         AudioPortInfo* info);  // [main]
};

constexpr const char* kExtParams = "clap.params";
enum ParamFlag : std::uint32_t {
    kParamIsStepped = 1u << 0,
    kParamIsPeriodic = 1u << 1,
    kParamIsHidden = 1u << 2,
    kParamIsReadonly = 1u << 3,
    kParamIsBypass = 1u << 4,
    kParamIsAutomatable = 1u << 5,
    kParamIsModulatable = 1u << 10,
    kParamIsEnum = 1u << 16,  // stepped values with a name each
};
struct ParamInfo {
    Id id;
    std::uint32_t flags;
    void* cookie;
    char name[kNameSize];
    char module[kPathSize];
    double minValue;
    double maxValue;
    double defaultValue;
};
struct PluginParams {
    std::uint32_t(CLAP_CALL* count)(const Plugin* plugin);                                 // [main]
    bool(CLAP_CALL* getInfo)(const Plugin* plugin, std::uint32_t index, ParamInfo* info);  // [main]
    bool(CLAP_CALL* getValue)(const Plugin* plugin, Id paramId, double* value);            // [main]
    bool(CLAP_CALL* valueToText)(const Plugin* plugin, Id paramId, double value, char* text,
                                 std::uint32_t capacity);  // [main]
    bool(CLAP_CALL* textToValue)(const Plugin* plugin, Id paramId, const char* text,
                                 double* value);  // [main]
    // [active ? audio : main] Events while the plug-in is not processing.
    void(CLAP_CALL* flush)(const Plugin* plugin, const InputEvents* in, const OutputEvents* out);
};
enum ParamRescanFlag : std::uint32_t {
    kParamRescanValues = 1u << 0,
    kParamRescanText = 1u << 1,
    kParamRescanInfo = 1u << 2,
    kParamRescanAll = 1u << 3,
};
struct HostParams {
    void(CLAP_CALL* rescan)(const Host* host, std::uint32_t flags);             // [main]
    void(CLAP_CALL* clear)(const Host* host, Id paramId, std::uint32_t flags);  // [main]
    void(CLAP_CALL* requestFlush)(const Host* host);                            // [any]
};

constexpr const char* kExtState = "clap.state";
struct InputStream {
    void* ctx;
    // Bytes read, 0 at the end, -1 on error.
    std::int64_t(CLAP_CALL* read)(const InputStream* stream, void* buffer, std::uint64_t size);
};
struct OutputStream {
    void* ctx;
    // Bytes written, -1 on error.
    std::int64_t(CLAP_CALL* write)(const OutputStream* stream, const void* buffer,
                                   std::uint64_t size);
};
struct PluginState {
    bool(CLAP_CALL* save)(const Plugin* plugin, const OutputStream* stream);  // [main]
    bool(CLAP_CALL* load)(const Plugin* plugin, const InputStream* stream);   // [main]
};
struct HostState {
    void(CLAP_CALL* markDirty)(const Host* host);  // [main]
};

constexpr const char* kExtLatency = "clap.latency";
struct PluginLatency {
    std::uint32_t(CLAP_CALL* get)(const Plugin* plugin);  // [main]
};

constexpr const char* kExtRender = "clap.render";
using RenderMode = std::int32_t;
enum : RenderMode { kRenderRealtime = 0, kRenderOffline = 1 };
struct PluginRender {
    bool(CLAP_CALL* hasHardRealtimeRequirement)(const Plugin* plugin);  // [main]
    bool(CLAP_CALL* set)(const Plugin* plugin, RenderMode mode);        // [main]
};

constexpr const char* kExtGui = "clap.gui";
constexpr const char* kWindowApiX11 = "x11";
constexpr const char* kWindowApiWin32 = "win32";
struct Window {
    const char* api;
    union {
        unsigned long x11;  // an X11 Window id
        void* win32;        // an HWND
        void* ptr;
    };
};
struct GuiResizeHints {
    bool canResizeHorizontally;
    bool canResizeVertically;
    bool preserveAspectRatio;
    std::uint32_t aspectRatioWidth;
    std::uint32_t aspectRatioHeight;
};
// Every entry [main].
struct PluginGui {
    bool(CLAP_CALL* isApiSupported)(const Plugin* plugin, const char* api, bool isFloating);
    bool(CLAP_CALL* getPreferredApi)(const Plugin* plugin, const char** api, bool* isFloating);
    bool(CLAP_CALL* create)(const Plugin* plugin, const char* api, bool isFloating);
    void(CLAP_CALL* destroy)(const Plugin* plugin);
    bool(CLAP_CALL* setScale)(const Plugin* plugin, double scale);
    bool(CLAP_CALL* getSize)(const Plugin* plugin, std::uint32_t* width, std::uint32_t* height);
    bool(CLAP_CALL* canResize)(const Plugin* plugin);
    bool(CLAP_CALL* getResizeHints)(const Plugin* plugin, GuiResizeHints* hints);
    bool(CLAP_CALL* adjustSize)(const Plugin* plugin, std::uint32_t* width, std::uint32_t* height);
    bool(CLAP_CALL* setSize)(const Plugin* plugin, std::uint32_t width, std::uint32_t height);
    bool(CLAP_CALL* setParent)(const Plugin* plugin, const Window* window);
    bool(CLAP_CALL* setTransient)(const Plugin* plugin, const Window* window);
    void(CLAP_CALL* suggestTitle)(const Plugin* plugin, const char* title);
    bool(CLAP_CALL* show)(const Plugin* plugin);
    bool(CLAP_CALL* hide)(const Plugin* plugin);
};
struct HostGui {
    void(CLAP_CALL* resizeHintsChanged)(const Host* host);  // [any]
    bool(CLAP_CALL* requestResize)(const Host* host, std::uint32_t width,
                                   std::uint32_t height);          // [any]
    bool(CLAP_CALL* requestShow)(const Host* host);                // [any]
    bool(CLAP_CALL* requestHide)(const Host* host);                // [any]
    void(CLAP_CALL* closed)(const Host* host, bool wasDestroyed);  // [any]
};

constexpr const char* kExtTimerSupport = "clap.timer-support";
struct PluginTimerSupport {
    void(CLAP_CALL* onTimer)(const Plugin* plugin, Id timerId);  // [main]
};
struct HostTimerSupport {
    bool(CLAP_CALL* registerTimer)(const Host* host, std::uint32_t periodMs,
                                   Id* timerId);                     // [main]
    bool(CLAP_CALL* unregisterTimer)(const Host* host, Id timerId);  // [main]
};

constexpr const char* kExtPosixFdSupport = "clap.posix-fd-support";
using PosixFdFlags = std::uint32_t;
enum : PosixFdFlags { kPosixFdRead = 1u << 0, kPosixFdWrite = 1u << 1, kPosixFdError = 1u << 2 };
struct PluginPosixFdSupport {
    void(CLAP_CALL* onFd)(const Plugin* plugin, int fd, PosixFdFlags flags);  // [main]
};
struct HostPosixFdSupport {
    bool(CLAP_CALL* registerFd)(const Host* host, int fd, PosixFdFlags flags);  // [main]
    bool(CLAP_CALL* modifyFd)(const Host* host, int fd, PosixFdFlags flags);    // [main]
    bool(CLAP_CALL* unregisterFd)(const Host* host, int fd);                    // [main]
};

constexpr const char* kExtThreadCheck = "clap.thread-check";
struct HostThreadCheck {
    bool(CLAP_CALL* isMainThread)(const Host* host);   // [any]
    bool(CLAP_CALL* isAudioThread)(const Host* host);  // [any]
};

// --- Presets --------------------------------------------------------------

// The finished identifiers, and the drafts' that hosts of 1.1 ask for.
constexpr const char* kExtPresetLoad = "clap.preset-load/2";
constexpr const char* kExtPresetLoadCompat = "clap.preset-load.draft/2";
constexpr const char* kPresetDiscoveryFactoryId = "clap.preset-discovery-factory/2";
constexpr const char* kPresetDiscoveryFactoryIdCompat = "clap.preset-discovery-factory/draft-2";

enum PresetLocationKind : std::uint32_t {
    kPresetLocationFile = 0,
    kPresetLocationPlugin = 1,  // presets inside the plug-in; the location is null
};
enum PresetFlag : std::uint32_t {
    kPresetIsFactoryContent = 1u << 0,
    kPresetIsUserContent = 1u << 1,
    kPresetIsDemoContent = 1u << 2,
    kPresetIsFavorite = 1u << 3,
};

struct PluginPresetLoad {
    bool(CLAP_CALL* fromLocation)(const Plugin* plugin, std::uint32_t locationKind,
                                  const char* location, const char* loadKey);  // [main]
};
struct HostPresetLoad {
    void(CLAP_CALL* onError)(const Host* host, std::uint32_t locationKind, const char* location,
                             const char* loadKey, std::int32_t osError, const char* message);
    void(CLAP_CALL* loaded)(const Host* host, std::uint32_t locationKind, const char* location,
                            const char* loadKey);
};

// Which plug-in of which format a preset is for.
struct UniversalPluginId {
    const char* abi;  // "clap"
    const char* id;
};
using Timestamp = std::uint64_t;  // seconds since 1970; 0 for unknown

struct PresetMetadataReceiver {
    void* receiverData;
    void(CLAP_CALL* onError)(const PresetMetadataReceiver* receiver, std::int32_t osError,
                             const char* message);
    bool(CLAP_CALL* beginPreset)(const PresetMetadataReceiver* receiver, const char* name,
                                 const char* loadKey);
    void(CLAP_CALL* addPluginId)(const PresetMetadataReceiver* receiver,
                                 const UniversalPluginId* pluginId);
    void(CLAP_CALL* setSoundpackId)(const PresetMetadataReceiver* receiver, const char* id);
    void(CLAP_CALL* setFlags)(const PresetMetadataReceiver* receiver, std::uint32_t flags);
    void(CLAP_CALL* addCreator)(const PresetMetadataReceiver* receiver, const char* creator);
    void(CLAP_CALL* setDescription)(const PresetMetadataReceiver* receiver,
                                    const char* description);
    void(CLAP_CALL* setTimestamps)(const PresetMetadataReceiver* receiver, Timestamp created,
                                   Timestamp modified);
    void(CLAP_CALL* addFeature)(const PresetMetadataReceiver* receiver, const char* feature);
    void(CLAP_CALL* addExtraInfo)(const PresetMetadataReceiver* receiver, const char* key,
                                  const char* value);
};

struct PresetFiletype {
    const char* name;
    const char* description;
    const char* fileExtension;
};
struct PresetLocation {
    std::uint32_t flags;
    const char* name;
    std::uint32_t kind;
    const char* location;
};
struct PresetSoundpack;  // declared by providers that ship sound packs; not by this one

struct PresetProviderDescriptor {
    Version clapVersion;
    const char* id;
    const char* name;
    const char* vendor;
};
struct PresetIndexer {
    Version clapVersion;
    const char* name;
    const char* vendor;
    const char* url;
    const char* version;
    void* indexerData;
    bool(CLAP_CALL* declareFiletype)(const PresetIndexer* indexer, const PresetFiletype* filetype);
    bool(CLAP_CALL* declareLocation)(const PresetIndexer* indexer, const PresetLocation* location);
    bool(CLAP_CALL* declareSoundpack)(const PresetIndexer* indexer,
                                      const PresetSoundpack* soundpack);
    const void*(CLAP_CALL* getExtension)(const PresetIndexer* indexer, const char* id);
};
struct PresetProvider {
    const PresetProviderDescriptor* desc;
    void* providerData;
    bool(CLAP_CALL* init)(const PresetProvider* provider);
    void(CLAP_CALL* destroy)(const PresetProvider* provider);
    bool(CLAP_CALL* getMetadata)(const PresetProvider* provider, std::uint32_t locationKind,
                                 const char* location, const PresetMetadataReceiver* receiver);
    const void*(CLAP_CALL* getExtension)(const PresetProvider* provider, const char* id);
};
struct PresetDiscoveryFactory {
    std::uint32_t(CLAP_CALL* count)(const PresetDiscoveryFactory* factory);
    const PresetProviderDescriptor*(CLAP_CALL* getDescriptor)(const PresetDiscoveryFactory* factory,
                                                              std::uint32_t index);
    const PresetProvider*(CLAP_CALL* create)(const PresetDiscoveryFactory* factory,
                                             const PresetIndexer* indexer, const char* providerId);
};

// --- The layout, pinned ---------------------------------------------------
// The edition and its loader are built for 64-bit systems only.
static_assert(sizeof(void*) == 8, "the CLAP declarations are pinned for 64-bit targets");

static_assert(sizeof(Version) == 12);
static_assert(sizeof(PluginEntry) == 40 && offsetof(PluginEntry, init) == 16 &&
              offsetof(PluginEntry, getFactory) == 32);
static_assert(sizeof(PluginDescriptor) == 88 && offsetof(PluginDescriptor, id) == 16 &&
              offsetof(PluginDescriptor, version) == 64 &&
              offsetof(PluginDescriptor, features) == 80);
static_assert(sizeof(PluginFactory) == 24);
static_assert(sizeof(Plugin) == 96 && offsetof(Plugin, pluginData) == 8 &&
              offsetof(Plugin, activate) == 32 && offsetof(Plugin, process) == 72 &&
              offsetof(Plugin, onMainThread) == 88);
static_assert(sizeof(Host) == 88 && offsetof(Host, hostData) == 16 &&
              offsetof(Host, getExtension) == 56 && offsetof(Host, requestCallback) == 80);

static_assert(sizeof(EventHeader) == 16 && offsetof(EventHeader, time) == 4 &&
              offsetof(EventHeader, spaceId) == 8 && offsetof(EventHeader, type) == 10 &&
              offsetof(EventHeader, flags) == 12);
static_assert(sizeof(EventParamValue) == 56 && offsetof(EventParamValue, paramId) == 16 &&
              offsetof(EventParamValue, cookie) == 24 && offsetof(EventParamValue, noteId) == 32 &&
              offsetof(EventParamValue, portIndex) == 36 &&
              offsetof(EventParamValue, channel) == 38 && offsetof(EventParamValue, key) == 40 &&
              offsetof(EventParamValue, value) == 48);
static_assert(sizeof(EventParamGesture) == 20 && offsetof(EventParamGesture, paramId) == 16);
static_assert(sizeof(InputEvents) == 24 && sizeof(OutputEvents) == 16);

static_assert(sizeof(AudioBuffer) == 32 && offsetof(AudioBuffer, channelCount) == 16 &&
              offsetof(AudioBuffer, constantMask) == 24);
static_assert(sizeof(Process) == 64 && offsetof(Process, framesCount) == 8 &&
              offsetof(Process, transport) == 16 && offsetof(Process, audioInputs) == 24 &&
              offsetof(Process, audioInputsCount) == 40 &&
              offsetof(Process, audioOutputsCount) == 44 && offsetof(Process, inEvents) == 48 &&
              offsetof(Process, outEvents) == 56);

static_assert(sizeof(AudioPortInfo) == 288 && offsetof(AudioPortInfo, name) == 4 &&
              offsetof(AudioPortInfo, flags) == 260 &&
              offsetof(AudioPortInfo, channelCount) == 264 &&
              offsetof(AudioPortInfo, portType) == 272 &&
              offsetof(AudioPortInfo, inPlacePair) == 280);
static_assert(sizeof(PluginAudioPorts) == 16);
static_assert(sizeof(ParamInfo) == 1320 && offsetof(ParamInfo, cookie) == 8 &&
              offsetof(ParamInfo, name) == 16 && offsetof(ParamInfo, module) == 272 &&
              offsetof(ParamInfo, minValue) == 1296 && offsetof(ParamInfo, defaultValue) == 1312);
static_assert(sizeof(PluginParams) == 48 && offsetof(PluginParams, flush) == 40);
static_assert(sizeof(HostParams) == 24);
static_assert(sizeof(InputStream) == 16 && sizeof(OutputStream) == 16);
static_assert(sizeof(PluginState) == 16 && sizeof(HostState) == 8);
static_assert(sizeof(PluginLatency) == 8 && sizeof(PluginRender) == 16);
static_assert(sizeof(Window) == 16 && offsetof(Window, x11) == 8 && offsetof(Window, win32) == 8);
static_assert(sizeof(GuiResizeHints) == 12 && offsetof(GuiResizeHints, aspectRatioWidth) == 4);
static_assert(sizeof(PluginGui) == 120 && offsetof(PluginGui, setScale) == 32 &&
              offsetof(PluginGui, setParent) == 80 && offsetof(PluginGui, hide) == 112);
static_assert(sizeof(HostGui) == 40 && offsetof(HostGui, requestResize) == 8);
static_assert(sizeof(PluginTimerSupport) == 8 && sizeof(HostTimerSupport) == 16);
static_assert(sizeof(PluginPosixFdSupport) == 8 && sizeof(HostPosixFdSupport) == 24);
static_assert(sizeof(HostThreadCheck) == 16);
static_assert(sizeof(PluginPresetLoad) == 8 && sizeof(HostPresetLoad) == 16);
static_assert(sizeof(UniversalPluginId) == 16);
static_assert(sizeof(PresetMetadataReceiver) == 88 &&
              offsetof(PresetMetadataReceiver, beginPreset) == 16 &&
              offsetof(PresetMetadataReceiver, setFlags) == 40 &&
              offsetof(PresetMetadataReceiver, addExtraInfo) == 80);
static_assert(sizeof(PresetFiletype) == 24);
static_assert(sizeof(PresetLocation) == 32 && offsetof(PresetLocation, name) == 8 &&
              offsetof(PresetLocation, kind) == 16 && offsetof(PresetLocation, location) == 24);
static_assert(sizeof(PresetProviderDescriptor) == 40 &&
              offsetof(PresetProviderDescriptor, id) == 16);
static_assert(sizeof(PresetIndexer) == 88 && offsetof(PresetIndexer, indexerData) == 48 &&
              offsetof(PresetIndexer, getExtension) == 80);
static_assert(sizeof(PresetProvider) == 48 && offsetof(PresetProvider, getMetadata) == 32);
static_assert(sizeof(PresetDiscoveryFactory) == 24);

}  // namespace clap
