// The state through the state extension's streams, the bad-input table that
// must leave the effect as it was, and the factory programs as presets:
// listed through the preset-discovery factory and loaded by preset-load.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>
#include <vector>

#include "core/factory_programs.h"
#include "core/state_record.h"
#include "harness/clap_plugin.h"
#include "parameters/parameter_model.h"

namespace {

std::vector<double> valuesOf(const host::ClapInstance& instance) {
    std::vector<double> values;
    for (const clap::ParamInfo& info : instance.parameters())
        values.push_back(instance.value(info.id).value_or(-1.0));
    return values;
}

void setWord(std::vector<std::uint8_t>& record, std::size_t at, std::uint32_t word) {
    for (int byte = 0; byte < 4; ++byte)
        record[at + byte] = static_cast<std::uint8_t>(word >> (8 * byte));
}

TEST(ClapState, SavesTheCoreRecordAndLoadsItInAnyPieces) {
    auto saved = testing_support::clapInstance();
    ASSERT_TRUE(saved->loadPreset(testing_support::builtClapModule()->presets()[5]));
    saved->queueValue(kCutoff1, 0.3);
    saved->queueValue(kIPolType, 2.0);
    saved->flush();
    const std::optional<std::vector<std::uint8_t>> record = saved->saveState();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->size(), core::kStateRecordSize);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, SIZE_MAX}) {
        auto loaded = testing_support::clapInstance();
        ASSERT_TRUE(loaded->loadState(*record, piece)) << piece;
        EXPECT_EQ(valuesOf(*loaded), valuesOf(*saved)) << piece;
        EXPECT_EQ(loaded->saveState(), record) << piece;
    }
}

TEST(ClapState, ShortRandomOrFutureRecordsAreRefusedAndChangeNothing) {
    auto source = testing_support::clapInstance();
    const std::vector<std::uint8_t> good = *source->saveState();
    const auto changed = [&](auto edit) {
        std::vector<std::uint8_t> record = good;
        edit(record);
        return record;
    };
    std::vector<std::uint8_t> random(core::kStateRecordSize);
    for (std::size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<std::uint8_t>((i * 151 + 7) % 256);
    const struct {
        const char* what;
        std::vector<std::uint8_t> record;
    } cases[] = {
        {"empty", {}},
        {"one byte short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"one byte long", changed([](auto& r) { r.push_back(0); })},
        {"twice over", changed([&](auto& r) { r.insert(r.end(), good.begin(), good.end()); })},
        {"random bytes", random},
        {"another tag", changed([](auto& r) { r[0] = 'X'; })},
        {"a future version", changed([](auto& r) { setWord(r, 4, core::kStateVersion + 1); })},
        {"program 32", changed([](auto& r) { setWord(r, 8, kNumPrograms); })},
        {"a NaN value", changed([](auto& r) {
             setWord(r, 12, std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN()));
         })},
        {"a value above 1",
         changed([](auto& r) { setWord(r, 16, std::bit_cast<std::uint32_t>(1.5f)); })},
    };
    auto target = testing_support::clapInstance();
    target->queueValue(kRezo2, 0.75);
    target->flush();
    const std::vector<std::uint8_t> before = *target->saveState();
    for (const auto& c : cases) {
        EXPECT_FALSE(target->loadState(c.record)) << c.what;
        EXPECT_EQ(target->saveState(), before) << c.what;
    }
    // A stream that fails, and one that reads nothing.
    const clap::InputStream failing = {
        nullptr, [](const clap::InputStream*, void*, std::uint64_t) { return std::int64_t{-1}; }};
    EXPECT_FALSE(target->state()->load(&target->plugin(), &failing));
    EXPECT_FALSE(target->state()->load(&target->plugin(), nullptr));
    const clap::OutputStream full = {nullptr, [](const clap::OutputStream*, const void*,
                                                 std::uint64_t) { return std::int64_t{0}; }};
    EXPECT_FALSE(target->state()->save(&target->plugin(), &full));
    EXPECT_EQ(target->saveState(), before);
}

TEST(ClapPresets, TheFactoryProgramsAreListedInsideThePluginByNumber) {
    const std::vector<host::ClapPreset> presets = testing_support::builtClapModule()->presets();
    ASSERT_EQ(presets.size(), static_cast<std::size_t>(kNumPrograms));
    for (int program = 0; program < kNumPrograms; ++program) {
        const host::ClapPreset& preset = presets[static_cast<std::size_t>(program)];
        EXPECT_EQ(preset.name, core::factoryPrograms()[static_cast<std::size_t>(program)].name);
        EXPECT_EQ(preset.loadKey, std::to_string(program));
        EXPECT_EQ(preset.locationKind, clap::kPresetLocationPlugin);
        EXPECT_TRUE(preset.location.empty());
    }
}

TEST(ClapPresets, LoadingOneSetsItsValuesAndTellsTheHost) {
    auto instance = testing_support::clapInstance();
    const std::vector<host::ClapPreset> presets = testing_support::builtClapModule()->presets();
    for (const int program : {7, 0, 31}) {
        ASSERT_TRUE(instance->loadPreset(presets[static_cast<std::size_t>(program)]));
        const core::FactoryProgram& expected =
            core::factoryPrograms()[static_cast<std::size_t>(program)];
        for (int index = 0; index < kNumParams; ++index) {
            const double plain =
                static_cast<double>(parameters::quantise(index, expected.values[index])) *
                instance->parameters()[static_cast<std::size_t>(index)].maxValue;
            EXPECT_EQ(instance->value(static_cast<clap::Id>(index)), plain)
                << "program " << program << ", parameter " << index;
        }
    }
    EXPECT_EQ(instance->calls().presetsLoaded, 3);
    EXPECT_EQ(instance->calls().valueRescans, 3);

    const std::vector<double> before = valuesOf(*instance);
    for (const host::ClapPreset& bad : {host::ClapPreset{"", "32", clap::kPresetLocationPlugin, ""},
                                        {"", "-1", clap::kPresetLocationPlugin, ""},
                                        {"", "07", clap::kPresetLocationPlugin, ""},
                                        {"", "seven", clap::kPresetLocationPlugin, ""},
                                        {"", "", clap::kPresetLocationPlugin, ""},
                                        {"", "3", clap::kPresetLocationFile, "/tmp/preset"}})
        EXPECT_FALSE(instance->loadPreset(bad)) << "'" << bad.loadKey << "'";
    EXPECT_EQ(instance->calls().presetErrors, 6);
    EXPECT_EQ(valuesOf(*instance), before);
}

}  // namespace
