// The plots' text comes out in the family they name, from a package that the
// main job installs: fontconfig quietly puts another in place of a family
// that is missing, and the first plots a newcomer draws, before the test
// packages arrive, would look unlike every later one.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/plot/plot_font.h"
#include "tests/plugin/host_run.h"

namespace {

std::vector<std::string> strings(FcPattern* pattern, const char* object) {
    std::vector<std::string> values;
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i)
        values.emplace_back(reinterpret_cast<const char*>(value));
    return values;
}

// The words between `name="` and the closing quote in the set-up script.
std::string packageList(const std::string& script, const std::string& name) {
    std::ifstream in(script);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const std::size_t start = all.find(name + "=\"");
    if (start == std::string::npos) return {};
    const std::size_t open = start + name.size() + 2;
    // Blank-bounded, so that a package is found as " name ".
    std::string words(1, ' ');
    words.append(all, open, all.find('"', open) - open);
    words += ' ';
    std::replace(words.begin(), words.end(), '\n', ' ');
    return words;
}

TEST(PlotFont, FontconfigGivesTheFamilyThePlotsName) {
    for (int weight : {FC_WEIGHT_REGULAR, FC_WEIGHT_BOLD}) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(host::kPlotFontFamily));
        FcPatternAddInteger(pattern, FC_WEIGHT, weight);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        ASSERT_NE(match, nullptr);
        const std::vector<std::string> families = strings(match, FC_FAMILY);
        const bool named =
            std::any_of(families.begin(), families.end(), [](const std::string& family) {
                return strcasecmp(family.c_str(), host::kPlotFontFamily) == 0;
            });
        int matchedWeight = -1;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight);
        EXPECT_TRUE(named) << "asked for " << host::kPlotFontFamily << ", got "
                           << strings(match, FC_FILE).front();
        EXPECT_EQ(matchedWeight, weight) << strings(match, FC_FILE).front();
        FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
}

// The files fontconfig holds of that family.
std::vector<std::string> filesOfFamily(const char* family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    std::vector<std::string> files;
    for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i)
        for (const std::string& file : strings(fonts->fonts[i], FC_FILE)) files.push_back(file);
    if (fonts != nullptr) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return files;
}

TEST(PlotFont, ComesWithThePackagesOfTheMainJob) {
    if (testing_support::runCommand("dpkg --version").status != 0)
        GTEST_SKIP() << "not a Debian system: no dpkg to say which package a font is from";
    const std::string mainJob =
        packageList(CRUMBLER_SOURCE_DIR "/scripts/setup-debian.sh", "build_packages");
    ASSERT_FALSE(mainJob.empty()) << "no build_packages in scripts/setup-debian.sh";
    std::string owners;
    bool fromMainJob = false;
    for (const std::string& file : filesOfFamily(host::kPlotFontFamily)) {
        // "fonts-liberation: /usr/share/fonts/truetype/liberation/..."
        const auto owner = testing_support::runCommand("dpkg -S '" + file + "'");
        const std::string package = owner.output.substr(0, owner.output.find(':'));
        owners += " " + package;
        fromMainJob |= owner.status == 0 && mainJob.find(" " + package + " ") != std::string::npos;
    }
    EXPECT_TRUE(fromMainJob) << host::kPlotFontFamily << " comes only from:" << owners
                             << "\nthe main job installs:" << mainJob;
}

}  // namespace
