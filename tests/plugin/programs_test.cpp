// The program store as the host sees it: selecting, naming and listing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "parameters/parameters.h"
#include "harness/loaded_plugin.h"

namespace {

using namespace vst;

void setProgram(host::HostedEffect& effect, IntPtr index) {
    effect.dispatch(effSetProgram, 0, index);
}

void setName(host::HostedEffect& effect, const char* name) {
    effect.dispatch(effSetProgramName, 0, 0, const_cast<char*>(name));
}

std::string indexedName(host::HostedEffect& effect, Int32 index, IntPtr* answer = nullptr) {
    char text[64] = "untouched";
    const IntPtr result = effect.dispatch(effGetProgramNameIndexed, index, 0, text);
    if (answer != nullptr) *answer = result;
    return text;
}

TEST(Programs, FreshInstanceNamesAndNumbersItsPrograms) {
    auto effect = testing_support::startedEffect();
    EXPECT_EQ(effect->dispatch(effGetProgram), 0);
    EXPECT_EQ(effect->text(effGetProgramName), "Default 1");
    setProgram(*effect, 5);
    EXPECT_EQ(effect->dispatch(effGetProgram), 5);
    EXPECT_EQ(effect->text(effGetProgramName), "Default 6");
    setProgram(*effect, 31);
    EXPECT_EQ(effect->text(effGetProgramName), "Default 32");
    IntPtr answer = 0;
    EXPECT_EQ(indexedName(*effect, 5, &answer), "Default");
    EXPECT_EQ(answer, 1);
}

TEST(Programs, IndicesOutsideTheStoreChangeNothing) {
    auto effect = testing_support::startedEffect();
    setProgram(*effect, 3);
    effect->setParameter(kCutoff1, 0.25f);
    std::vector<IntPtr> indices = {32, -1, 1000};
    // Where the value is 64 bits wide, one whose low half is a valid index.
    if constexpr (sizeof(IntPtr) == 8)
        indices.push_back(static_cast<IntPtr>(std::int64_t{1} << 32));
    for (IntPtr index : indices) {
        setProgram(*effect, index);
        EXPECT_EQ(effect->dispatch(effGetProgram), 3) << index;
        EXPECT_EQ(effect->getParameter(kCutoff1), 0.25f);
    }
    for (Int32 index : {32, -1}) {
        IntPtr answer = 1;
        EXPECT_EQ(indexedName(*effect, index, &answer), "untouched");
        EXPECT_EQ(answer, 0);
    }
}

TEST(Programs, EachProgramKeepsItsOwnValues) {
    auto effect = testing_support::startedEffect();
    for (IntPtr program = 0; program < 32; ++program) {
        setProgram(*effect, program);
        effect->setParameter(kMix, static_cast<float>(program) / 64.0f);
        effect->setParameter(kIPolType, program % 2 == 0 ? 0.5f : 1.0f);
    }
    for (IntPtr program = 31; program >= 0; --program) {
        setProgram(*effect, program);
        EXPECT_EQ(effect->getParameter(kMix), static_cast<float>(program) / 64.0f);
        EXPECT_EQ(effect->getParameter(kIPolType), program % 2 == 0 ? 0.5f : 1.0f);
        EXPECT_EQ(effect->getParameter(kCutoff1), 1.0f);
    }
    // Re-selecting the current program re-applies its values unchanged.
    setProgram(*effect, 0);
    setProgram(*effect, 0);
    EXPECT_EQ(effect->getParameter(kMix), 0.0f);
}

TEST(Programs, NamesAreStoredUpToTwentyFourCharacters) {
    struct NameCase {
        const char* set;
        const char* current;  // through effGetProgramName, program 3 current
        const char* listed;   // through effGetProgramNameIndexed
    };
    const NameCase cases[] = {
        {"Telephone", "Telephone", "Telephone"},
        {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwx", "abcdefghijklmnopqrstuvwx"},
        {"Default", "Default 4", "Default"},
        {"default", "default", "default"},
        {"Default ", "Default ", "Default "},
        {"", "", ""},
    };
    auto effect = testing_support::startedEffect();
    setProgram(*effect, 3);
    for (const NameCase& c : cases) {
        setName(*effect, c.set);
        EXPECT_EQ(effect->text(effGetProgramName), c.current) << c.set;
        EXPECT_EQ(indexedName(*effect, 3), c.listed) << c.set;
    }
    EXPECT_EQ(indexedName(*effect, 2), "Default");
}

}  // namespace
