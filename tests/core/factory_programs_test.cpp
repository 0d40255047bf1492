// The programs compiled into the core are the factory bank table's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "banks/program_table.h"
#include "core/effect_core.h"
#include "core/factory_programs.h"

namespace {

TEST(FactoryPrograms, AreTheTablesProgramsAndTakeTheirPlacesInTheStore) {
    std::vector<banks::ParameterProgram> table;
    std::string error;
    ASSERT_TRUE(banks::readProgramTable(CRUMBLER_FACTORY_TABLE, table, error)) << error;
    ASSERT_EQ(table.size(), static_cast<std::size_t>(kNumPrograms));

    core::EffectCore effect;
    effect.setParameter(kMix, 0.5f);
    core::storeFactoryPrograms(effect);
    EXPECT_EQ(effect.parameter(kMix), 0.5f);  // the values in use stay
    for (int program = 0; program < kNumPrograms; ++program) {
        const banks::ParameterProgram& expected = table[static_cast<std::size_t>(program)];
        EXPECT_EQ(core::factoryPrograms()[program].name, expected.name);
        EXPECT_EQ(effect.programName(program), expected.name);
        for (int index = 0; index < kNumParams; ++index)
            EXPECT_EQ(core::factoryPrograms()[program].values[index], expected.values[index])
                << expected.name << " " << index;
    }
}

}  // namespace
