// After install.cmd: the installed DLL, loaded as a host loads it, finds the
// factory bank through the machine's own registry, without a box. Run by
// scripts/test-windows.sh, not by ctest, with
//   CRUMBLER_INSTALLED_PLUGIN  the installed DLL
//   CRUMBLER_INSTALLED_BANK    the bank file the installer placed
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "banks/fxb_bank.h"
#include "hosting/hosted_effect.h"
#include "tests/support/redirected_machine_key.h"
#include "harness/stderr_capture.h"

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

TEST(Installed, TheHostFindsTheFactoryProgramsWithoutABox) {
    const std::string pluginPath = variable("CRUMBLER_INSTALLED_PLUGIN");
    const std::string bankPath = variable("CRUMBLER_INSTALLED_BANK");
    ASSERT_FALSE(pluginPath.empty() || bankPath.empty())
        << "set CRUMBLER_INSTALLED_PLUGIN and CRUMBLER_INSTALLED_BANK";
    // What the installer wrote, not the test's own empty registry.
    const testing_support::RedirectedMachineKey machine(
        testing_support::RedirectedMachineKey::Target::machinesOwnKey);

    std::ifstream file(bankPath, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                           std::istreambuf_iterator<char>()};
    banks::Bank bank;
    std::string error;
    ASSERT_TRUE(banks::decodeBank(bytes, bank, error)) << bankPath << ": " << error;

    const std::shared_ptr<host::PluginLibrary> library =
        host::PluginLibrary::open(pluginPath, error);
    ASSERT_NE(library, nullptr) << error;
    testing_support::StderrCapture capture;
    const std::unique_ptr<host::HostedEffect> effect = host::HostedEffect::create(library, error);
    ASSERT_NE(effect, nullptr) << error;
    effect->start();
    EXPECT_EQ(capture.finish(), "") << "no box";

    // The factory values are all at the switches' steps (FactoryBank tests),
    // so the effect reads back each one as the bank holds it.
    ASSERT_EQ(bank.programs.size(), static_cast<std::size_t>(effect->record()->numPrograms));
    EXPECT_EQ(effect->dispatch(vst::effGetProgram), 0);
    for (std::size_t p = 0; p < bank.programs.size(); ++p) {
        const auto program = static_cast<vst::Int32>(p);
        EXPECT_EQ(effect->programName(program),
                  bank.programs[p].name.substr(0, vst::kMaxProgNameLen));
        effect->dispatch(vst::effSetProgram, 0, program);
        for (std::size_t i = 0; i < bank.programs[p].values.size(); ++i)
            EXPECT_EQ(effect->getParameter(static_cast<vst::Int32>(i)), bank.programs[p].values[i])
                << bank.programs[p].name << ", parameter " << i;
    }
}

}  // namespace
