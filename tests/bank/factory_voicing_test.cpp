// The voicing check on the factory bank, and on a few programs made to break
// it: every factory program must keep every limit on every material, and the
// check must name each limit a faulty program breaks. The factory tables are
// printed, for the sound designer who changes them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "tests/bank/voicing_check.h"
#include "harness/loaded_plugin.h"

namespace {

std::vector<voicing::ProgramMeasure> measureQuietly(
    const banks::BankTable& table, const std::vector<voicing::Material>& materials) {
    // Each instance says on standard error that nothing is installed here.
    testing_support::StderrCapture boxes;
    return voicing::measureBank(table, materials, [] { return testing_support::startedEffect(); });
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : ", ") + word;
    return text;
}

TEST(FactoryVoicing, EveryProgramKeepsEveryLimitOnEveryMaterial) {
    std::ifstream in(CRUMBLER_FACTORY_TABLE, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    banks::BankTable table;
    std::string error;
    ASSERT_TRUE(banks::parseBankTable(text, table, error)) << error;

    // A missing recording fails the check, which still holds the bank on the rest.
    std::vector<std::string> missing;
    const std::vector<voicing::Material> materials = voicing::allMaterials(missing);
    for (const std::string& line : missing) ADD_FAILURE() << line;

    const std::vector<voicing::ProgramMeasure> measures = measureQuietly(table, materials);
    std::fputs(voicing::formatTable(measures, materials).c_str(), stdout);
    for (const voicing::ProgramMeasure& measure : measures)
        EXPECT_EQ(joined(voicing::brokenLimits(measure, materials)), "") << measure.name;
}

TEST(VoicingCheck, NamesTheLimitsAFaultyProgramBreaks) {
    struct Case {
        const char* name;
        std::vector<float> values;  // Cutoff1 Rezo1 Bits Freq Cutoff2 Rezo2 Mix FiltTyp1 FiltTyp2
                                    // Interpol IPolType RedType
        const char* broken;
    };
    const Case cases[] = {
        {"Clean Slate", {1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0}, "nearest"},
        // Hardly different from the neutral program.
        {"Nearly Clean", {1, 0, 1, 1, 0.97f, 0, 1, 0, 0, 0, 0, 0}, "nearest"},
        // Rounding down after a high-pass: the offset that keeps the filters
        // out of subnormal numbers swings around zero, and every swing below
        // it becomes a whole step. The loudness hardly changes: the step is
        // mostly DC, which the ear and the K-weighting leave out.
        {"Buzz", {0.3f, 0, 0.05f, 1, 1, 0, 1, 1, 0, 0, 0, 1}, "silence, quiet, DC"},
        {"Muffled", {0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0}, "speech, music"},
        // Full resonance on both filters: they sing on after the signal stops.
        {"Screaming",
         {0.5f, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0},
         "speech, music, silence, quiet, clip"},
    };
    banks::BankTable table;
    for (const Case& c : cases) table.bank.programs.push_back({c.name, c.values});
    const std::vector<voicing::Material> materials = voicing::syntheticMaterials();
    const std::vector<voicing::ProgramMeasure> measures = measureQuietly(table, materials);
    ASSERT_EQ(measures.size(), std::size(cases));
    for (std::size_t i = 0; i < measures.size(); ++i)
        EXPECT_EQ(joined(voicing::brokenLimits(measures[i], materials)), cases[i].broken)
            << cases[i].name;
}

}  // namespace
