// The effect base class: owns the AEffect record, routes the host's calls to
// virtual operations and wraps the host callback. Derived effects override
// what they answer; every default answers neutrally.
//
// Thread tags: [audio] the host's audio thread; [any] whatever thread the
// host uses, possibly concurrently with [audio]; [editor] the thread that
// opens, idles and closes the editor.
#pragma once

#include <atomic>

#include "vst/vst_abi.h"

namespace vst {

class AEffEditor;

class AudioEffect {
public:
    AudioEffect(HostCallback callback, Int32 programCount, Int32 paramCount);
    virtual ~AudioEffect();
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    // [audio] Must not allocate, lock, format text or do I/O.
    virtual void processReplacing(float** /*inputs*/, float** /*outputs*/, Int32 /*frames*/) {}
    virtual void processDoubleReplacing(double** /*inputs*/, double** /*outputs*/,
                                        Int32 /*frames*/) {}

    // [any]
    virtual void setParameter(Int32 /*index*/, float /*value*/) {}
    virtual float getParameter(Int32 /*index*/) { return 0.0f; }
    // [editor] Calls setParameter, then reports the value as given to the host.
    virtual void setParameterAutomated(Int32 index, float value);

    // [any]
    virtual Int32 getProgram() { return curProgram.load(std::memory_order_relaxed); }
    virtual void setProgram(Int32 program) { curProgram.store(program, std::memory_order_relaxed); }
    virtual void setProgramName(char* /*name*/) {}
    virtual void getProgramName(char* name) { name[0] = '\0'; }
    virtual void getParameterLabel(Int32 /*index*/, char* /*label*/) {}
    virtual void getParameterDisplay(Int32 /*index*/, char* /*text*/) {}
    virtual void getParameterName(Int32 /*index*/, char* /*text*/) {}

    // [any] Lifecycle notifications; the defaults do nothing.
    virtual void open() {}
    virtual void close() {}
    virtual void suspend() {}
    virtual void resume() {}
    virtual void setSampleRate(float rate) { sampleRate.store(rate, std::memory_order_relaxed); }
    virtual void setBlockSize(Int32 size) { blockSize.store(size, std::memory_order_relaxed); }

    // [any] One host call; answers 0 for what the effect does not know.
    virtual IntPtr dispatcher(Int32 opcode, Int32 index, IntPtr value, void* ptr, float opt);

    AEffect* getAeffect() { return &cEffect; }
    AEffEditor* getEditor() const { return editor; }
    // Takes ownership; effFlagsHasEditor follows whether there is one.
    void setEditor(AEffEditor* newEditor);

    void canProcessReplacing(bool state = true);
    void setNumInputs(Int32 inputs) { cEffect.numInputs = inputs; }
    void setNumOutputs(Int32 outputs) { cEffect.numOutputs = outputs; }
    void setUniqueID(Int32 id) { cEffect.uniqueID = id; }
    void setInitialDelay(Int32 delay) { cEffect.initialDelay = delay; }

    float getSampleRate() const { return sampleRate.load(std::memory_order_relaxed); }
    Int32 getBlockSize() const { return blockSize.load(std::memory_order_relaxed); }
    Int32 getNumPrograms() const { return numPrograms; }
    Int32 getNumParams() const { return numParams; }

    // Host callback wrappers; all answer 0 when the host gave no callback.
    Int32 getMasterVersion();
    bool beginEdit(Int32 index);
    bool endEdit(Int32 index);
    void masterIdle();

    // Decimal digits of value, at most maxLen characters and a NUL.
    static void int2string(Int32 value, char* text, Int32 maxLen);

protected:
    IntPtr callHost(Int32 opcode, Int32 index = 0, IntPtr value = 0, void* ptr = nullptr,
                    float opt = 0.0f);

    HostCallback hostCallback;
    AEffEditor* editor = nullptr;
    std::atomic<float> sampleRate{44100.0f};
    std::atomic<Int32> blockSize{1024};
    Int32 numPrograms;
    Int32 numParams;
    // Written by the host's threads, read once per block by the audio thread.
    std::atomic<Int32> curProgram{0};
    AEffect cEffect{};
};

// Copies at most maxLen characters of src and always writes a NUL after them.
void copyLimited(char* dst, const char* src, std::size_t maxLen);

}  // namespace vst
