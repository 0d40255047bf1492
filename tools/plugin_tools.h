// The maker's toolbox: vendor string, byte order, error boxes, the registry
// configuration, the factory bank reader and the numerical kernels of the
// chain. Its virtual operations keep this fixed order.
#pragma once

#include <cstdint>

namespace vst {
class AudioEffect;
}

class PluginTools {
public:
    PluginTools() = default;
    PluginTools(const PluginTools&) = delete;
    PluginTools& operator=(const PluginTools&) = delete;

    virtual ~PluginTools();
    // [any] Writes "Quillmoor" and a NUL.
    virtual bool getVendorString(char* text);
    // [constructing thread] Decides whether bank words need swapping.
    virtual void initByteOrder();
    // [constructing thread] Modal; blocks until dismissed.
    virtual void showError(const char* caption, const char* text);
    // [constructing thread] Fills path with the bank folder and a backslash.
    virtual bool readInstallPath(char* path, const char* caption, const char* key,
                                 const char* identifier);
    // [constructing thread] Applies the bank's programs to the effect.
    virtual bool loadBank(const char* path, const char* caption, vst::AudioEffect* effect);
    virtual bool noOperation(void* first, void* second, void* third);
    virtual bool writeRegistryString(const char* valueName, const char* text, const char* key,
                                     const char* unused);
    virtual bool readRegistryValue(char* data, const char* valueName, const char* key,
                                   const char* unused);
    // [audio] and [any]: the kernels; see engine/kernels.h.
    virtual float interpolateLinear(float t, float a, float b);
    virtual float interpolateBSpline(float t, float a, float b, float c, float d);
    virtual float interpolateQuintic(float t, float a, float b, float c, float d);
    virtual void seedDenormalNoise(bool positiveOnly);
    virtual void addDenormalNoise(float* sample);
    virtual float fastArcTangent(float x);
    virtual float randomMultiplicative();
    virtual float randomCongruential(float scale);

    // "%01.0f" of value * 100.
    static void formatPercent(char* text, float value);
    // Reads the word's bytes as big-endian and stores the integer back.
    static void swapBytes(std::uint32_t* word);
    void releaseBankImage();

    bool swapNeeded() const { return needsSwap; }
    const unsigned char* bankImageData() const { return bankImage; }
    std::uint32_t bankImageBytes() const { return bankImageSize; }

private:
    unsigned char* bankImage = nullptr;
    std::uint32_t bankImageSize = 0;
    bool needsSwap = false;
};
