// The state record: what is saved comes back, and no record that is not one
// of ours changes anything.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/effect_core.h"
#include "core/state_record.h"

namespace {

using Record = std::vector<std::uint8_t>;

core::EffectCore& withSettings(core::EffectCore& effect) {
    effect.selectProgram(7);
    effect.setParameter(kCutoff1, 0.3f);
    effect.setParameter(kIPolType, 0.5f);
    effect.setParameter(kMix, 0.6f);
    return effect;
}

void putWord(Record& record, std::size_t at, std::uint32_t word) {
    for (int byte = 0; byte < 4; ++byte)
        record[at + static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(word >> (8 * byte));
}

TEST(StateRecord, HoldsTheProgramAndTheValuesLittleEndian) {
    core::EffectCore saved;
    const Record record = core::encodeState(withSettings(saved));
    ASSERT_EQ(record.size(), core::kStateRecordSize);
    EXPECT_EQ(std::string(record.begin(), record.begin() + 4), "CR2S");
    EXPECT_EQ(record[4], 1);
    EXPECT_EQ(record[8], 7);
    const std::uint32_t cutoffBits = std::bit_cast<std::uint32_t>(0.3f);
    EXPECT_EQ(record[12], cutoffBits & 0xff);
    EXPECT_EQ(record[15], cutoffBits >> 24);

    core::EffectCore restored;
    ASSERT_TRUE(core::decodeState(record, restored));
    EXPECT_EQ(restored.currentProgram(), 7);
    for (int index = 0; index < kNumParams; ++index)
        EXPECT_EQ(restored.parameter(index), saved.parameter(index)) << index;
    EXPECT_EQ(core::encodeState(restored), record);
}

TEST(StateRecord, RefusesWhatIsNotARecordAndChangesNothing) {
    core::EffectCore source;
    const Record good = core::encodeState(withSettings(source));
    const auto value = [&](int index, float v) {
        Record r = good;
        putWord(r, 12 + 4 * static_cast<std::size_t>(index), std::bit_cast<std::uint32_t>(v));
        return r;
    };
    const auto word = [&](std::size_t at, std::uint32_t w) {
        Record r = good;
        putWord(r, at, w);
        return r;
    };
    const struct {
        const char* what;
        Record record;
    } bad[] = {
        {"empty", {}},
        {"one byte short", Record(good.begin(), good.end() - 1)},
        {"the header alone", Record(good.begin(), good.begin() + 12)},
        {"one byte too many",
         [&] {
             Record r = good;
             r.push_back(0);
             return r;
         }()},
        {"another tag", word(0, 0x53324344)},
        {"version 0", word(4, 0)},
        {"version 2", word(4, 2)},
        {"program 32", word(8, 32)},
        {"program -1", word(8, 0xffffffffu)},
        {"NaN", value(kRezo1, std::numeric_limits<float>::quiet_NaN())},
        {"infinity", value(kBits, std::numeric_limits<float>::infinity())},
        {"below 0", value(kFreq, -0.01f)},
        {"above 1", value(kRedType, 1.01f)},
        {"random bytes",
         [] {
             Record r(core::kStateRecordSize);
             for (std::size_t i = 0; i < r.size(); ++i)
                 r[i] = static_cast<std::uint8_t>(i * 37 + 11);
             return r;
         }()},
    };
    for (const auto& c : bad) {
        core::EffectCore target;
        target.selectProgram(2);
        target.setParameter(kCutoff2, 0.4f);
        const Record before = core::encodeState(target);
        EXPECT_FALSE(core::decodeState(c.record, target)) << c.what;
        EXPECT_EQ(core::encodeState(target), before) << c.what;
    }
}

}  // namespace
