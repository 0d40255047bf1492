#include "core/state_record.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "core/effect_core.h"

namespace core {

namespace {

constexpr std::uint8_t kTag[4] = {'C', 'R', '2', 'S'};
constexpr std::size_t kVersionAt = 4;
constexpr std::size_t kProgramAt = 8;
constexpr std::size_t kValuesAt = 12;
static_assert(kValuesAt + 4 * kNumParams == kStateRecordSize);

void writeWord(std::uint8_t* at, std::uint32_t word) {
    for (int byte = 0; byte < 4; ++byte) at[byte] = static_cast<std::uint8_t>(word >> (8 * byte));
}

std::uint32_t readWord(const std::uint8_t* at) {
    std::uint32_t word = 0;
    for (int byte = 0; byte < 4; ++byte) word |= static_cast<std::uint32_t>(at[byte]) << (8 * byte);
    return word;
}

bool isNormalized(float value) { return std::isfinite(value) && value >= 0.0f && value <= 1.0f; }

}  // namespace

std::vector<std::uint8_t> encodeState(const EffectCore& effect) {
    std::vector<std::uint8_t> record(kStateRecordSize);
    std::memcpy(record.data(), kTag, sizeof kTag);
    writeWord(&record[kVersionAt], kStateVersion);
    writeWord(&record[kProgramAt], static_cast<std::uint32_t>(effect.currentProgram()));
    for (int index = 0; index < kNumParams; ++index)
        writeWord(&record[kValuesAt + 4 * static_cast<std::size_t>(index)],
                  std::bit_cast<std::uint32_t>(effect.parameter(index)));
    return record;
}

bool decodeState(std::span<const std::uint8_t> record, EffectCore& effect) {
    if (record.size() != kStateRecordSize) return false;
    if (std::memcmp(record.data(), kTag, sizeof kTag) != 0) return false;
    if (readWord(&record[kVersionAt]) != kStateVersion) return false;
    const std::uint32_t program = readWord(&record[kProgramAt]);
    if (program >= static_cast<std::uint32_t>(kNumPrograms)) return false;
    float values[kNumParams];
    for (int index = 0; index < kNumParams; ++index) {
        values[index] = std::bit_cast<float>(
            readWord(&record[kValuesAt + 4 * static_cast<std::size_t>(index)]));
        if (!isNormalized(values[index])) return false;
    }
    return effect.restore(static_cast<int>(program), values);
}

}  // namespace core
