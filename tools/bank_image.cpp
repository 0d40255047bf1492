// Checking a bank image and applying its entries to an effect.
#include "tools/bank_image.h"

#include <cstring>

#include "tools/plugin_tools.h"
#include "vst/audio_effect.h"
#include "vst/fxb_format.h"
#include "vst/vst_abi.h"

namespace {

namespace fxb = vst::fxb;

constexpr std::int32_t kValuesTaken = 12;

// The image in memory: words are read with memcpy, since the bytes were
// never 32-bit objects, and converted in place when the machine needs it.
class BankImage {
public:
    BankImage(unsigned char* bytes, std::uint64_t byteCount, bool swap)
        : data(bytes), size(byteCount), swapNeeded(swap) {}

    bool holds(std::uint64_t offset, std::uint64_t length) const {
        return offset <= size && length <= size - offset;
    }

    void convertWords(std::uint64_t offset, std::uint64_t count) {
        if (!swapNeeded) return;
        for (std::uint64_t i = 0; i < count; ++i) {
            std::uint32_t word = 0;
            std::memcpy(&word, data + offset + 4 * i, sizeof word);
            PluginTools::swapBytes(&word);
            std::memcpy(data + offset + 4 * i, &word, sizeof word);
        }
    }

    std::uint32_t word(std::uint64_t offset) const {
        std::uint32_t value = 0;
        std::memcpy(&value, data + offset, sizeof value);
        return value;
    }
    std::int32_t signedWord(std::uint64_t offset) const {
        return static_cast<std::int32_t>(word(offset));
    }
    float value(std::uint64_t offset) const {
        float result = 0.0f;
        std::memcpy(&result, data + offset, sizeof result);
        return result;
    }
    const unsigned char* at(std::uint64_t offset) const { return data + offset; }
    std::uint64_t byteCount() const { return size; }

private:
    unsigned char* data;
    std::uint64_t size;
    bool swapNeeded;
};

bool headerAccepted(BankImage& image) {
    if (!image.holds(0, fxb::kHeaderBytes)) return false;
    image.convertWords(0, fxb::kHeaderWords);
    return image.word(fxb::kMagicOffset) == fxb::kChunkMagic &&
           image.signedWord(fxb::kVersionOffset) <= 1 &&
           image.word(fxb::kKindOffset) == fxb::kBankOfPrograms;
}

// Applies the entries in file order; false as soon as one is malformed,
// with the entries before it applied. Entries beyond the effect's programs
// are not applied: there is no program of their number to take them.
bool applyEntries(BankImage& image, vst::AudioEffect& effect) {
    const std::int32_t entries = image.signedWord(fxb::kCountOffset);
    const std::int32_t programs = effect.getNumPrograms();
    std::uint64_t offset = fxb::kBankHeaderBytes;
    for (std::int32_t i = 0; i < entries && i < programs; ++i) {
        if (!image.holds(offset, fxb::kProgramHeaderBytes)) return false;
        image.convertWords(offset, fxb::kHeaderWords);
        if (image.word(offset + fxb::kMagicOffset) != fxb::kChunkMagic ||
            image.word(offset + fxb::kKindOffset) != fxb::kProgramWithValues)
            return false;
        // An entry with fewer values gives only those: the bytes after it
        // belong to the next entry and are neither converted nor read.
        const std::int32_t count = image.signedWord(offset + fxb::kCountOffset);
        const std::int32_t taken = count < 0 ? 0 : (count < kValuesTaken ? count : kValuesTaken);
        const std::uint64_t valuesOffset = offset + fxb::kProgramHeaderBytes;
        if (!image.holds(valuesOffset, fxb::kValueBytes * static_cast<std::uint64_t>(taken)))
            return false;
        image.convertWords(valuesOffset, static_cast<std::uint64_t>(taken));

        effect.setProgram(i);
        // The field may fill all 28 bytes without a NUL; a program name is
        // at most 24 characters.
        char name[vst::kMaxProgNameLen + 1] = {};
        std::memcpy(name, image.at(offset + fxb::kNameOffset), vst::kMaxProgNameLen);
        effect.setProgramName(name);
        // Values stand in parameter index order; the effect moves each to its slot.
        for (std::int32_t j = 0; j < taken; ++j)
            effect.setParameter(
                j, image.value(valuesOffset + fxb::kValueBytes * static_cast<std::uint64_t>(j)));

        // A length that cannot be right ends the bank after this entry.
        if (count < 0) return false;
        offset = valuesOffset + fxb::kValueBytes * static_cast<std::uint64_t>(count);
        if (offset > image.byteCount()) return false;
    }
    return true;
}

}  // namespace

namespace bank {

bool applyBankImage(unsigned char* bytes, std::uint64_t size, bool swapNeeded,
                    vst::AudioEffect& effect) {
    BankImage image(bytes, size, swapNeeded);
    return headerAccepted(image) && applyEntries(image, effect);
}

}  // namespace bank
