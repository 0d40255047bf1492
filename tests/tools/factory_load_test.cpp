// The effect's construction with and without an installed configuration:
// the boxes it shows, in order, and the programs it ends with.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "parameters/parameter_model.h"
#include "plugin/crumbler.h"
#include "core/program_record.h"
#include "tests/support/bank_builder.h"
#include "tests/support/box_recorder.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/temporary_hive.h"

namespace {

using testing_support::BoxRecorder;
using testing_support::ShownBox;
using testing_support::TemporaryFolder;
using testing_support::TemporaryHive;

constexpr const char* kKey = "SOFTWARE\\quillmoor\\Crumbler2";
constexpr const char* kCaption = "Crumbler 2.1: Load Error";

// The bare file name is looked up in the current folder: make it one
// without a bank in it.
class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const std::filesystem::path& folder)
        : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~ScopedCurrentFolder() { std::filesystem::current_path(previous); }
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    std::filesystem::path previous;
};

std::string programName(Crumbler& effect, int index) {
    char name[vst::kMaxProgNameLen + 1] = {};
    effect.getProgramNameIndexed(0, index, name);
    return name;
}

void expectDefaultPrograms(Crumbler& effect) {
    EXPECT_EQ(effect.getProgram(), 0);
    for (int p = 0; p < kNumPrograms; ++p) EXPECT_EQ(programName(effect, p), "Default") << p;
    const core::ProgramRecord defaults = core::defaultProgram();
    for (int i = 0; i < kNumParams; ++i)
        EXPECT_EQ(effect.getParameter(i), defaults.values[parameters::kDescriptors[i].slot]) << i;
}

TEST(FactoryLoad, WithoutConfigurationTwoBoxesThenDefaults) {
    TemporaryHive hive;
    TemporaryFolder empty;
    ScopedCurrentFolder here(empty.path());
    BoxRecorder recorder;

    Crumbler effect(nullptr);

    const std::vector<ShownBox> expected = {
        {kCaption, "Registry key could not be opened.\nPlease backup your settings and reinstall."},
        {kCaption,
         "Preset file 'Crumbler2.fxb' could not be opened.\nPlease backup your settings and "
         "reinstall."},
    };
    EXPECT_EQ(recorder.boxes, expected);
    expectDefaultPrograms(effect);
}

TEST(FactoryLoad, AKeyNamingAFolderWithoutTheBankShowsTheBankBoxWithItsPath) {
    TemporaryHive hive;
    TemporaryFolder install;
    hive.writeValue(kKey, "path", install.path().string() + '\0');
    BoxRecorder recorder;

    Crumbler effect(nullptr);

    const std::string bank = install.path().string() + "\\Crumbler2.fxb";
    EXPECT_EQ(recorder.boxes,
              (std::vector<ShownBox>{{kCaption, "Preset file '" + bank +
                                                    "' could not be opened.\nPlease backup your "
                                                    "settings and reinstall."}}));
    expectDefaultPrograms(effect);
}

TEST(FactoryLoad, TheInstalledBankBecomesThePrograms) {
    TemporaryHive hive;
    TemporaryFolder install;
    testing_support::BankFile bank = testing_support::numberedBank(kNumPrograms);
    // Program 0: switches between steps are quantised, other values pass
    // unclamped.
    bank.programs[0].values[kFiltTyp1] = 0.7f;
    bank.programs[0].values[kIPolType] = 0.74f;
    bank.programs[0].values[kMix] = 1.5f;
    bank.programs[0].values[kRezo1] = -0.25f;
    install.writeFile("Crumbler2.fxb", testing_support::writeBank(bank));
    hive.writeValue(kKey, "path", install.path().string() + '\0');
    BoxRecorder recorder;

    Crumbler effect(nullptr);

    EXPECT_TRUE(recorder.boxes.empty());
    EXPECT_EQ(effect.getProgram(), 0);
    for (int p = 0; p < kNumPrograms; ++p)
        EXPECT_EQ(programName(effect, p), bank.programs[static_cast<std::size_t>(p)].name) << p;
    EXPECT_EQ(effect.getParameter(kFiltTyp1), 0.0f);
    EXPECT_EQ(effect.getParameter(kIPolType), 0.5f);
    EXPECT_EQ(effect.getParameter(kMix), 1.5f);
    EXPECT_EQ(effect.getParameter(kRezo1), -0.25f);
    EXPECT_EQ(effect.getParameter(kCutoff1), bank.programs[0].values[kCutoff1]);
    effect.setProgram(31);
    EXPECT_EQ(effect.getParameter(kBits), bank.programs[31].values[kBits]);
}

}  // namespace
