// bank-voicing TABLE.txt: the voicing check of a bank table through the built
// plug-in, for a sound designer trying a bank before it replaces the factory
// one. Prints the check's tables; exits with 1 when a program breaks a limit,
// and with 2, naming the package to install, when a recording is missing.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "tests/bank/voicing_check.h"
#include "harness/loaded_plugin.h"
#include "tests/support/isolated_environment.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: bank-voicing TABLE.txt\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    banks::BankTable table;
    std::string error;
    if (!in || !banks::parseBankTable(text, table, error)) {
        std::fprintf(stderr, "bank-voicing: %s: %s\n", argv[1],
                     error.empty() ? "cannot read" : error.c_str());
        return 2;
    }
    std::vector<std::string> missing;
    const std::vector<voicing::Material> materials = voicing::allMaterials(missing);
    for (const std::string& line : missing)
        std::fprintf(stderr, "bank-voicing: %s\n", line.c_str());
    if (!missing.empty()) return 2;
    // Nothing the user installed reaches the plug-in, and no box waits for a
    // click; each instance's word that nothing is installed is dropped.
    const testing_support::IsolatedEnvironment environment;
    testing_support::StderrCapture boxes;
    const std::vector<voicing::ProgramMeasure> measures =
        voicing::measureBank(table, materials, [] { return testing_support::startedEffect(); });
    boxes.finish();
    std::fputs(voicing::formatTable(measures, materials).c_str(), stdout);
    for (const voicing::ProgramMeasure& measure : measures)
        if (!voicing::brokenLimits(measure, materials).empty()) return 1;
    return 0;
}
