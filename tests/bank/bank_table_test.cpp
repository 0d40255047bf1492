// The text table people edit, and the reasons it is refused.
#include <gtest/gtest.h>

#include "banks/bank_table.h"

namespace {

TEST(BankTable, ReadsSettingsHeaderAndPrograms) {
    const std::string text =
        "# a comment\n"
        "unique-id  QMCR\n"
        "version 3\n"
        "\n"
        "name            | A    B\n"
        "Two Words Here  | 0.5  1\n"
        "  Indented      | -1e-3 0.25  \n";
    banks::BankTable table;
    std::string error;
    ASSERT_TRUE(banks::parseBankTable(text, table, error)) << error;
    EXPECT_EQ(table.bank.uniqueId, 0x514d4352);
    EXPECT_EQ(table.bank.effectVersion, 3);
    EXPECT_EQ(table.columns, (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(table.bank.programs.size(), 2u);
    EXPECT_EQ(table.bank.programs[0].name, "Two Words Here");
    EXPECT_EQ(table.bank.programs[1].values, (std::vector<float>{-1e-3f, 0.25f}));
}

TEST(BankTable, RefusesWhatIsNotATable) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"unique-id QMCR\nname | A\nP | 0.5 0.5\n", "line 3: 'P' has 2 values for 1 columns"},
        {"unique-id QMCR\nname | A\nP | half\n", "line 3: 'half' for A is not a number"},
        {"unique-id QMCR\nname | A\nP | 0.5x\n", "is not a number"},
        {"unique-id QMCR\nname | A\nabcdefghijklmnopqrstuvwxy | 1\n", "1 to 24 characters"},
        {"unique-id QMCR\nname | A\n | 1\n", "1 to 24 characters"},
        {"unique-id QMCR\nP | 1\n", "line 2: the first row must be the header"},
        {"name | A\nP | 1\n", "no 'unique-id' line"},
        {"unique-id QMCR\n", "no header row"},
        {"unique-id QMCR\nbogus line\n", "line 2: expected"},
        {"unique-id 12345678901234\nname | A\n", "line 1: expected"},
    };
    for (const Case& c : cases) {
        banks::BankTable table;
        std::string error;
        EXPECT_FALSE(banks::parseBankTable(c.text, table, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
    }
}

}  // namespace
