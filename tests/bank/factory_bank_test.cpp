// The factory table fits the plug-in it is made for, and the bank the build
// writes from it holds what the table says.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "banks/bank_table.h"
#include "harness/loaded_plugin.h"

namespace {

std::string readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

banks::BankTable factoryTable() {
    banks::BankTable table;
    std::string error;
    EXPECT_TRUE(banks::parseBankTable(readFile(CRUMBLER_FACTORY_TABLE), table, error)) << error;
    return table;
}

TEST(FactoryBank, TableFitsThePlugin) {
    const banks::BankTable table = factoryTable();
    auto effect = testing_support::startedEffect();
    const vst::AEffect& record = *effect->record();
    EXPECT_EQ(table.bank.uniqueId, record.uniqueID);
    EXPECT_EQ(table.bank.effectVersion, record.version);
    ASSERT_EQ(table.columns.size(), static_cast<std::size_t>(record.numParams));
    for (int i = 0; i < record.numParams; ++i)
        EXPECT_EQ(table.columns[static_cast<std::size_t>(i)], effect->parameterName(i)) << i;
    ASSERT_EQ(table.bank.programs.size(), static_cast<std::size_t>(record.numPrograms));
}

TEST(FactoryBank, ProgramsAreDistinctAndInRange) {
    const banks::BankTable table = factoryTable();
    std::set<std::string> names;
    for (const banks::BankProgram& program : table.bank.programs) {
        EXPECT_TRUE(names.insert(program.name).second) << "twice: " << program.name;
        for (std::size_t i = 0; i < program.values.size(); ++i) {
            const float v = program.values[i];
            EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << program.name << " " << table.columns[i];
            // Switches and modes as the plug-in stores them, so that what the
            // table says is what a user sees.
            const std::string& column = table.columns[i];
            if (column == "FiltTyp1" || column == "FiltTyp2" || column == "RedType") {
                EXPECT_TRUE(v == 0.0f || v == 1.0f) << program.name << " " << column;
            }
            if (column == "IPolType") {
                EXPECT_TRUE(v == 0.0f || v == 0.5f || v == 1.0f) << program.name;
            }
        }
    }
}

TEST(FactoryBank, BuiltFileHoldsTheTable) {
    const banks::BankTable table = factoryTable();
    const std::string contents = readFile(CRUMBLER_FACTORY_BANK);
    banks::Bank bank;
    std::string error;
    ASSERT_TRUE(banks::decodeBank(std::vector<unsigned char>(contents.begin(), contents.end()),
                                  bank, error))
        << error;
    EXPECT_EQ(contents.size(), 156u + 32u * 104u);
    ASSERT_EQ(bank.programs.size(), table.bank.programs.size());
    for (std::size_t i = 0; i < bank.programs.size(); ++i) {
        EXPECT_EQ(bank.programs[i].name, table.bank.programs[i].name);
        EXPECT_EQ(bank.programs[i].values, table.bank.programs[i].values);
    }
}

}  // namespace
