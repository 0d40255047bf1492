// The binary interface of a VST3 module, the audio side: the component with
// its buses and state, the audio processor, the blocks it processes and the
// parameter changes that come with each block. The same facts and rules as
// vst3_base.h.
#pragma once

#include "vst3/abi/vst3_base.h"

namespace vst3 {

using MediaType = Int32;
using BusDirection = Int32;
using BusType = Int32;
using IoMode = Int32;
using ParamID = UInt32;
using ParamValue = double;  // a parameter's normalized value, 0 to 1
using SampleRate = double;
using SpeakerArrangement = UInt64;  // one bit per speaker

enum MediaTypes : MediaType { kAudio = 0, kEvent, kNumMediaTypes };
enum BusDirections : BusDirection { kInput = 0, kOutput };
enum BusTypes : BusType { kMain = 0, kAux };
enum IoModes : IoMode { kSimple = 0, kAdvanced, kOfflineProcessing };

constexpr SpeakerArrangement kSpeakerL = 1 << 0;
constexpr SpeakerArrangement kSpeakerR = 1 << 1;
constexpr SpeakerArrangement kSpeakerM = 1 << 19;
constexpr SpeakerArrangement kArrangementEmpty = 0;
constexpr SpeakerArrangement kArrangementMono = kSpeakerM;
constexpr SpeakerArrangement kArrangementStereo = kSpeakerL | kSpeakerR;

// The category hosts file audio processors under (PClassInfo::category),
// and the sub-category of effects that distort (PClassInfo2::subCategories).
constexpr const char* kAudioEffectClass = "Audio Module Class";
constexpr const char* kFxDistortion = "Fx|Distortion";

// A processor class's PClassInfo2::classFlags.
enum ComponentFlags : UInt32 {
    kDistributable = 1 << 0,  // processor and controller may run apart: they share no memory
    kSimpleModeSupported = 1 << 1,
};

struct BusInfo {
    enum Flags : UInt32 { kDefaultActive = 1 << 0, kIsControlVoltage = 1 << 1 };
    MediaType mediaType;
    BusDirection direction;
    Int32 channelCount;
    String128 name;
    BusType busType;
    UInt32 flags;
};
static_assert(sizeof(BusInfo) == 276);
static_assert(offsetof(BusInfo, channelCount) == 8);
static_assert(offsetof(BusInfo, name) == 12);
static_assert(offsetof(BusInfo, busType) == 268);
static_assert(offsetof(BusInfo, flags) == 272);

struct RoutingInfo {
    MediaType mediaType;
    Int32 busIndex;
    Int32 channel;
};
static_assert(sizeof(RoutingInfo) == 12);

// The processing part's persistent side: buses, activation and state.
class IComponent : public IPluginBase {
public:
    // The class of the controller that edits this component.
    virtual TResult VST3_CALL getControllerClassId(char* classId) = 0;
    virtual TResult VST3_CALL setIoMode(IoMode mode) = 0;
    virtual Int32 VST3_CALL getBusCount(MediaType type, BusDirection dir) = 0;
    virtual TResult VST3_CALL getBusInfo(MediaType type, BusDirection dir, Int32 index,
                                         BusInfo& bus) = 0;
    virtual TResult VST3_CALL getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
    virtual TResult VST3_CALL activateBus(MediaType type, BusDirection dir, Int32 index,
                                          TBool state) = 0;
    // Between setupProcessing and processing: resources are made here.
    virtual TResult VST3_CALL setActive(TBool state) = 0;
    virtual TResult VST3_CALL setState(IBStream* state) = 0;
    virtual TResult VST3_CALL getState(IBStream* state) = 0;
    static constexpr Uid iid = makeUid(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);

protected:
    ~IComponent() = default;
};

enum SymbolicSampleSizes : Int32 { kSample32 = 0, kSample64 };
enum ProcessModes : Int32 { kRealtime = 0, kPrefetch, kOffline };
constexpr UInt32 kNoTail = 0;

struct ProcessSetup {
    Int32 processMode;
    Int32 symbolicSampleSize;
    Int32 maxSamplesPerBlock;
    SampleRate sampleRate;
};
static_assert(sizeof(ProcessSetup) == 24);
static_assert(offsetof(ProcessSetup, maxSamplesPerBlock) == 8);
static_assert(offsetof(ProcessSetup, sampleRate) == 16);

// One bus's channels for one block. Bit i of silenceFlags: channel i is
// silent (the host says so of inputs, the processor of outputs).
struct AudioBusBuffers {
    Int32 numChannels;
    UInt64 silenceFlags;
    union {
        float** channelBuffers32;
        double** channelBuffers64;
    };
};
static_assert(sizeof(AudioBusBuffers) == 24);
static_assert(offsetof(AudioBusBuffers, silenceFlags) == 8);
static_assert(offsetof(AudioBusBuffers, channelBuffers32) == 16);

class IParameterChanges;
class IEventList;

// The transport at a block's first sample, as far as the host knows it
// (state says which fields are valid). The effect reads none of it; a host
// gives it to every plug-in.
struct ProcessContext {
    enum States : UInt32 {
        kPlaying = 1 << 1,
        kSystemTimeValid = 1 << 8,
        kProjectTimeMusicValid = 1 << 9,
        kTempoValid = 1 << 10,
        kTimeSigValid = 1 << 13,
        kContTimeValid = 1 << 17,
    };
    struct Chord {
        UInt8 keyNote;
        UInt8 rootNote;
        Int16 chordMask;
    };
    struct FrameRate {
        UInt32 framesPerSecond;
        UInt32 flags;
    };
    UInt32 state;
    double sampleRate;
    Int64 projectTimeSamples;
    Int64 systemTime;  // nanoseconds
    Int64 continousTimeSamples;
    double projectTimeMusic;  // quarter notes
    double barPositionMusic;
    double cycleStartMusic;
    double cycleEndMusic;
    double tempo;  // beats per minute
    Int32 timeSigNumerator;
    Int32 timeSigDenominator;
    Chord chord;
    Int32 smpteOffsetSubframes;
    FrameRate frameRate;
    Int32 samplesToNextClock;
};
static_assert(sizeof(ProcessContext) == 112);
static_assert(offsetof(ProcessContext, sampleRate) == 8);
static_assert(offsetof(ProcessContext, tempo) == 72);
static_assert(offsetof(ProcessContext, timeSigNumerator) == 80);
static_assert(offsetof(ProcessContext, chord) == 88);
static_assert(offsetof(ProcessContext, smpteOffsetSubframes) == 92);
static_assert(offsetof(ProcessContext, frameRate) == 96);
static_assert(offsetof(ProcessContext, samplesToNextClock) == 104);

// One block. numSamples may be 0: a call that carries parameter changes only.
struct ProcessData {
    Int32 processMode;
    Int32 symbolicSampleSize;
    Int32 numSamples;
    Int32 numInputs;   // buses in inputs
    Int32 numOutputs;  // buses in outputs
    AudioBusBuffers* inputs;
    AudioBusBuffers* outputs;
    IParameterChanges* inputParameterChanges;
    IParameterChanges* outputParameterChanges;
    IEventList* inputEvents;
    IEventList* outputEvents;
    ProcessContext* processContext;
};
static_assert(sizeof(ProcessData) == 80);
static_assert(offsetof(ProcessData, numOutputs) == 16);
static_assert(offsetof(ProcessData, inputs) == 24);
static_assert(offsetof(ProcessData, outputs) == 32);
static_assert(offsetof(ProcessData, inputParameterChanges) == 40);
static_assert(offsetof(ProcessData, outputParameterChanges) == 48);
static_assert(offsetof(ProcessData, inputEvents) == 56);
static_assert(offsetof(ProcessData, processContext) == 72);

class IAudioProcessor : public FUnknown {
public:
    // Before activation: kResultTrue when the processor takes these
    // arrangements (one per bus), kResultFalse when it keeps its own.
    virtual TResult VST3_CALL setBusArrangements(SpeakerArrangement* inputs, Int32 numIns,
                                                 SpeakerArrangement* outputs, Int32 numOuts) = 0;
    virtual TResult VST3_CALL getBusArrangement(BusDirection dir, Int32 index,
                                                SpeakerArrangement& arr) = 0;
    virtual TResult VST3_CALL canProcessSampleSize(Int32 symbolicSampleSize) = 0;
    virtual UInt32 VST3_CALL getLatencySamples() = 0;
    // While inactive: rate, largest block, sample size and mode.
    virtual TResult VST3_CALL setupProcessing(ProcessSetup& setup) = 0;
    // [audio or any] Between setActive(true) and setActive(false).
    virtual TResult VST3_CALL setProcessing(TBool state) = 0;
    // [audio]
    virtual TResult VST3_CALL process(ProcessData& data) = 0;
    virtual UInt32 VST3_CALL getTailSamples() = 0;
    static constexpr Uid iid = makeUid(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);

protected:
    ~IAudioProcessor() = default;
};

// Which parts of ProcessContext the processor reads (flags of the interface;
// 0 is none).
class IProcessContextRequirements : public FUnknown {
public:
    virtual UInt32 VST3_CALL getProcessContextRequirements() = 0;
    static constexpr Uid iid = makeUid(0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0);

protected:
    ~IProcessContextRequirements() = default;
};

// [audio] The changes of one parameter within a block: points of (sample
// offset, normalized value), offsets rising, each the value from that
// sample on.
class IParamValueQueue : public FUnknown {
public:
    virtual ParamID VST3_CALL getParameterId() = 0;
    virtual Int32 VST3_CALL getPointCount() = 0;
    virtual TResult VST3_CALL getPoint(Int32 index, Int32& sampleOffset, ParamValue& value) = 0;
    virtual TResult VST3_CALL addPoint(Int32 sampleOffset, ParamValue value, Int32& index) = 0;
    static constexpr Uid iid = makeUid(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA);

protected:
    ~IParamValueQueue() = default;
};

// [audio] One queue per changed parameter.
class IParameterChanges : public FUnknown {
public:
    virtual Int32 VST3_CALL getParameterCount() = 0;
    virtual IParamValueQueue* VST3_CALL getParameterData(Int32 index) = 0;
    virtual IParamValueQueue* VST3_CALL addParameterData(const ParamID& id, Int32& index) = 0;
    static constexpr Uid iid = makeUid(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D);

protected:
    ~IParameterChanges() = default;
};

}  // namespace vst3
