// The binary interface between a VST 2.4 host and a plug-in, written from the
// interface's published facts: record layout, opcode numbers, flag bits,
// string limits and calling convention. Both sides of this project (the
// plug-in and the command-line host) include this one header and nothing else
// of the format.
#pragma once

#include <cstddef>
#include <cstdint>

// Windows hosts call every entry with cdecl; elsewhere there is one convention.
#if defined(_WIN32) && !defined(_WIN64)
#define VST_CALL __cdecl
#else
#define VST_CALL
#endif

namespace vst {

using Int32 = std::int32_t;
using IntPtr = std::intptr_t;  // pointer-sized: 32 bits on i686, 64 on x86-64

struct AEffect;

using HostCallback = IntPtr(VST_CALL*)(AEffect* effect, Int32 opcode, Int32 index, IntPtr value,
                                       void* ptr, float opt);
using DispatcherProc = IntPtr(VST_CALL*)(AEffect* effect, Int32 opcode, Int32 index, IntPtr value,
                                         void* ptr, float opt);
using ProcessProc = void(VST_CALL*)(AEffect* effect, float** inputs, float** outputs,
                                    Int32 sampleFrames);
using ProcessDoubleProc = void(VST_CALL*)(AEffect* effect, double** inputs, double** outputs,
                                          Int32 sampleFrames);
using SetParameterProc = void(VST_CALL*)(AEffect* effect, Int32 index, float value);
using GetParameterProc = float(VST_CALL*)(AEffect* effect, Int32 index);
using PluginEntryProc = AEffect*(VST_CALL*)(HostCallback host);

// Four characters packed into 32 bits, the first in the most significant byte.
constexpr Int32 fourCC(char a, char b, char c, char d) {
    return static_cast<Int32>((static_cast<std::uint32_t>(static_cast<unsigned char>(a)) << 24) |
                              (static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 16) |
                              (static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 8) |
                              static_cast<std::uint32_t>(static_cast<unsigned char>(d)));
}

constexpr Int32 kEffectMagic = fourCC('V', 's', 't', 'P');
constexpr Int32 kVstVersion = 2400;

// The record a plug-in hands to its host. Field order and sizes are the
// interface itself; the static_asserts below pin them for every target.
struct AEffect {
    Int32 magic;
    DispatcherProc dispatcher;
    ProcessProc process;  // old accumulating entry
    SetParameterProc setParameter;
    GetParameterProc getParameter;
    Int32 numPrograms;
    Int32 numParams;
    Int32 numInputs;
    Int32 numOutputs;
    Int32 flags;
    IntPtr resvd1;  // reserved for the host
    IntPtr resvd2;
    Int32 initialDelay;
    Int32 realQualities;  // unused since 2.4
    Int32 offQualities;   // unused since 2.4
    float ioRatio;        // unused since 2.4
    void* object;         // the plug-in's own object
    void* user;           // free for the host
    Int32 uniqueID;
    Int32 version;
    ProcessProc processReplacing;
    ProcessDoubleProc processDoubleReplacing;
    char future[56];
};

#if UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
static_assert(sizeof(AEffect) == 192);
static_assert(offsetof(AEffect, dispatcher) == 8);
static_assert(offsetof(AEffect, numPrograms) == 40);
static_assert(offsetof(AEffect, flags) == 56);
static_assert(offsetof(AEffect, resvd1) == 64);
static_assert(offsetof(AEffect, initialDelay) == 80);
static_assert(offsetof(AEffect, object) == 96);
static_assert(offsetof(AEffect, uniqueID) == 112);
static_assert(offsetof(AEffect, processReplacing) == 120);
static_assert(offsetof(AEffect, future) == 136);
#elif UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(AEffect) == 144);
static_assert(offsetof(AEffect, dispatcher) == 4);
static_assert(offsetof(AEffect, numPrograms) == 20);
static_assert(offsetof(AEffect, flags) == 36);
static_assert(offsetof(AEffect, resvd1) == 40);
static_assert(offsetof(AEffect, initialDelay) == 48);
static_assert(offsetof(AEffect, object) == 64);
static_assert(offsetof(AEffect, uniqueID) == 72);
static_assert(offsetof(AEffect, processReplacing) == 80);
static_assert(offsetof(AEffect, future) == 88);
#else
#error "unsupported pointer size"
#endif

// AEffect::flags
enum EffectFlags : Int32 {
    effFlagsHasEditor = 1 << 0,
    effFlagsCanReplacing = 1 << 4,
    effFlagsProgramChunks = 1 << 5,
    effFlagsIsSynth = 1 << 8,
    effFlagsNoSoundInStop = 1 << 9,
    effFlagsCanDoubleReplacing = 1 << 12,
};

// Host to plug-in, through AEffect::dispatcher. Numbers are the interface's;
// the ones marked old are still sent by some hosts and must be answered.
enum PluginOpcode : Int32 {
    effOpen = 0,
    effClose = 1,
    effSetProgram = 2,  // value: program index
    effGetProgram = 3,
    effSetProgramName = 4,  // ptr: text
    effGetProgramName = 5,  // ptr: text buffer
    effGetParamLabel = 6,   // index, ptr: text buffer
    effGetParamDisplay = 7,
    effGetParamName = 8,
    effGetVu = 9,           // old
    effSetSampleRate = 10,  // opt: rate
    effSetBlockSize = 11,   // value: frames
    effMainsChanged = 12,   // value: 0 suspend, 1 resume
    effEditGetRect = 13,    // ptr: ERect**
    effEditOpen = 14,       // ptr: parent window
    effEditClose = 15,
    effEditDraw = 16,   // old
    effEditMouse = 17,  // old
    effEditKey = 18,    // old
    effEditIdle = 19,
    effEditTop = 20,    // old
    effEditSleep = 21,  // old
    effIdentify = 22,   // old
    effGetChunk = 23,
    effSetChunk = 24,
    effProcessEvents = 25,
    effCanBeAutomated = 26,           // index
    effString2Parameter = 27,         // index, ptr: text
    effGetNumProgramCategories = 28,  // old
    effGetProgramNameIndexed = 29,    // index, value: category, ptr: text buffer
    effCopyProgram = 30,              // old
    effConnectInput = 31,             // old
    effConnectOutput = 32,            // old
    effGetInputProperties = 33,
    effGetOutputProperties = 34,
    effGetPlugCategory = 35,
    effGetCurrentPosition = 36,    // old
    effGetDestinationBuffer = 37,  // old
    effOfflineNotify = 38,
    effOfflinePrepare = 39,
    effOfflineRun = 40,
    effProcessVarIo = 41,
    effSetSpeakerArrangement = 42,      // value: input VstSpeakerArrangement*, ptr: output one
    effSetBlockSizeAndSampleRate = 43,  // old
    effSetBypass = 44,
    effGetEffectName = 45,  // ptr: text buffer
    effGetErrorText = 46,   // old
    effGetVendorString = 47,
    effGetProductString = 48,
    effGetVendorVersion = 49,
    effVendorSpecific = 50,
    effCanDo = 51,  // ptr: text
    effGetTailSize = 52,
    effIdle = 53,             // old
    effGetIcon = 54,          // old
    effSetViewPosition = 55,  // old
    effGetParameterProperties = 56,
    effKeysRequired = 57,  // old
    effGetVstVersion = 58,
    effEditKeyDown = 59,  // index: character, value: virtual key, opt: modifiers
    effEditKeyUp = 60,
    effSetEditKnobMode = 61,  // value: mode
    effGetMidiProgramName = 62,
    effGetCurrentMidiProgram = 63,
    effGetMidiProgramCategory = 64,
    effHasMidiProgramsChanged = 65,
    effGetMidiKeyName = 66,
    effBeginSetProgram = 67,
    effEndSetProgram = 68,
    effGetSpeakerArrangement = 69,  // value: VstSpeakerArrangement** input, ptr: ** output
    effShellGetNextPlugin = 70,
    effStartProcess = 71,
    effStopProcess = 72,
    effSetTotalSampleToProcess = 73,
    effSetPanLaw = 74,
    effBeginLoadBank = 75,
    effBeginLoadProgram = 76,
    effSetProcessPrecision = 77,
    effGetNumMidiInputChannels = 78,
    effGetNumMidiOutputChannels = 79,
};

// Plug-in to host, through the host callback. Only what this project uses or
// its own host answers.
enum HostOpcode : Int32 {
    audioMasterAutomate = 0,  // index: parameter, opt: value
    audioMasterVersion = 1,
    audioMasterCurrentId = 2,
    audioMasterIdle = 3,
    audioMasterGetTime = 7,
    audioMasterIOChanged = 13,
    audioMasterSizeWindow = 15,  // index: width, value: height
    audioMasterGetSampleRate = 16,
    audioMasterGetBlockSize = 17,
    audioMasterGetCurrentProcessLevel = 23,
    audioMasterGetVendorString = 32,
    audioMasterGetProductString = 33,
    audioMasterGetVendorVersion = 34,
    audioMasterCanDo = 37,
    audioMasterGetLanguage = 38,
    audioMasterUpdateDisplay = 42,
    audioMasterBeginEdit = 43,  // index: parameter
    audioMasterEndEdit = 44,    // index: parameter
};

// The scale request of hosts that scale editors (Carla, and JUCE-based hosts),
// sent to plug-ins that answer 1 to effCanDo with kCanDoViewScaling: opcode
// effVendorSpecific, index and value these words, ptr null, opt the factor.
// They send it before effEditOpen, and again when the window moves to a
// screen of another density.
constexpr Int32 kScaleRequestIndex = fourCC('P', 'r', 'e', 'S');
constexpr Int32 kScaleRequestValue = fourCC('A', 'e', 'C', 's');
static_assert(kScaleRequestIndex == 0x50726553 && kScaleRequestValue == 0x41654373);
constexpr const char* kCanDoViewScaling = "supportsViewDpiScaling";

// String capacities in characters; every buffer holds one more for the NUL.
constexpr std::size_t kMaxParamStrLen = 8;     // parameter names, labels, display texts
constexpr std::size_t kMaxProgNameLen = 24;    // program names
constexpr std::size_t kMaxEffectNameLen = 32;  // effGetEffectName
constexpr std::size_t kMaxVendorStrLen = 64;   // effGetVendorString
constexpr std::size_t kMaxProductStrLen = 64;  // effGetProductString

enum PlugCategory : Int32 {
    kPlugCategUnknown = 0,
    kPlugCategEffect = 1,
    kPlugCategSynth = 2,
};

// Editor rectangle, in pixels.
struct ERect {
    std::int16_t top;
    std::int16_t left;
    std::int16_t bottom;
    std::int16_t right;
};
static_assert(sizeof(ERect) == 8);

enum SpeakerArrangementType : Int32 {
    kSpeakerArrUserDefined = -2,
    kSpeakerArrEmpty = -1,
    kSpeakerArrMono = 0,
    kSpeakerArrStereo = 1,
};

struct VstSpeakerProperties {
    float azimuth;
    float elevation;
    float radius;
    float reserved;
    char name[64];
    Int32 type;
    char future[28];
};
static_assert(sizeof(VstSpeakerProperties) == 112);

// Declared with eight speakers; hosts allocate longer records for more.
constexpr int kSpeakerRecordCapacity = 8;
struct VstSpeakerArrangement {
    Int32 type;
    Int32 numChannels;
    VstSpeakerProperties speakers[kSpeakerRecordCapacity];
};
static_assert(sizeof(VstSpeakerArrangement) == 8 + 8 * 112);

}  // namespace vst
