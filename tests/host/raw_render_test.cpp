// The raw render finds each parameter of its table by the name the plug-in
// gives it, and refuses a plug-in whose parameters are not the table's.
#include <gtest/gtest.h>

#include "host/raw/raw_render.h"

namespace {

std::unique_ptr<host::HostedEffect> startedInstance(const char* path) {
    std::string error;
    std::shared_ptr<host::PluginLibrary> library = host::PluginLibrary::open(path, error);
    EXPECT_TRUE(library) << error;
    if (!library) return nullptr;
    std::unique_ptr<host::HostedEffect> effect = host::HostedEffect::create(library, error);
    EXPECT_TRUE(effect) << error;
    if (effect) effect->start();
    return effect;
}

TEST(RawRender, SetsThePluginsParametersByName) {
    auto effect = startedInstance(CRUMBLER_PLUGIN_PATH);
    ASSERT_TRUE(effect);
    const host::RenderSetting& setting = host::renderSettings()[1];
    std::string error;
    EXPECT_FALSE(host::renderSetting(*effect, setting, error).empty()) << error;
    for (vst::Int32 index = 0; index < effect->record()->numParams; ++index) {
        const std::string name = effect->parameterName(index);
        if (name == "Cutoff1") {
            EXPECT_EQ(effect->getParameter(index), setting.values[0]);
        }
        if (name == "Mix") {
            EXPECT_EQ(effect->getParameter(index), setting.values[6]);
        }
    }
}

TEST(RawRender, RefusesAPluginWithOtherParameters) {
    auto probe = startedInstance(RENDER_PROBE_PLUGIN_PATH);
    ASSERT_TRUE(probe);
    std::string error;
    EXPECT_TRUE(host::renderSetting(*probe, host::renderSettings()[0], error).empty());
    EXPECT_EQ(error, "the plug-in's parameter 'Faults' has no column in the render table");
}

}  // namespace
