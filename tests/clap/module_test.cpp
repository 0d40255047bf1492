// The module as a host finds it: one export, init and deinit counted, the
// factories, the one plug-in's descriptor and the extensions it answers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/identity.h"
#include "harness/clap_plugin.h"

namespace {

const clap::PluginEntry& entry() { return testing_support::builtClapModule()->entry(); }

TEST(ClapModule, InitAndDeinitAreCountedAndTheFactoriesAnswerOnlyWhileInitialised) {
    // The module holds one init of its own (ClapModule); a host or a wrapper
    // inside it may add more, and the factories stay until the last deinit.
    ASSERT_TRUE(entry().init("any path"));
    entry().deinit();
    EXPECT_NE(entry().getFactory(clap::kPluginFactoryId), nullptr);
    entry().deinit();  // the module's own: now none is left
    EXPECT_EQ(entry().getFactory(clap::kPluginFactoryId), nullptr);
    EXPECT_EQ(entry().getFactory(clap::kPresetDiscoveryFactoryId), nullptr);
    entry().deinit();  // one too many changes nothing
    ASSERT_TRUE(entry().init("any path"));
    EXPECT_NE(entry().getFactory(clap::kPluginFactoryId), nullptr);
    EXPECT_NE(entry().getFactory(clap::kPresetDiscoveryFactoryId), nullptr);
    EXPECT_NE(entry().getFactory(clap::kPresetDiscoveryFactoryIdCompat), nullptr);
    EXPECT_EQ(entry().getFactory("clap.unknown-factory"), nullptr);
    EXPECT_EQ(entry().getFactory(nullptr), nullptr);
}

TEST(ClapModule, OnePluginDescribedFromTheCoresIdentity) {
    const clap::PluginFactory& factory = testing_support::builtClapModule()->factory();
    ASSERT_EQ(factory.getPluginCount(&factory), 1u);
    EXPECT_EQ(factory.getPluginDescriptor(&factory, 1), nullptr);
    const clap::PluginDescriptor& descriptor = *factory.getPluginDescriptor(&factory, 0);
    EXPECT_TRUE(clap::isCompatible(descriptor.clapVersion));
    EXPECT_STREQ(descriptor.id, core::kClapId);
    EXPECT_STREQ(descriptor.name, core::kEffectName);
    EXPECT_STREQ(descriptor.vendor, core::kVendor);
    EXPECT_STREQ(descriptor.version, core::kVersionText);
    std::vector<std::string> features;
    for (const char* const* feature = descriptor.features; *feature != nullptr; ++feature)
        features.emplace_back(*feature);
    EXPECT_EQ(features, (std::vector<std::string>{"audio-effect", "distortion", "stereo"}));

    clap::Host host{};
    host.clapVersion = clap::kVersion;
    EXPECT_EQ(factory.createPlugin(&factory, &host, "com.quillmoor.other"), nullptr);
    EXPECT_EQ(factory.createPlugin(&factory, &host, nullptr), nullptr);
    EXPECT_EQ(factory.createPlugin(&factory, nullptr, core::kClapId), nullptr);
    host.clapVersion = {0, 9, 0};
    EXPECT_EQ(factory.createPlugin(&factory, &host, core::kClapId), nullptr);
}

TEST(ClapModule, AnswersItsExtensionsAndNoOthers) {
    auto instance = testing_support::clapInstance();
    for (const char* id :
         {clap::kExtAudioPorts, clap::kExtParams, clap::kExtState, clap::kExtLatency, clap::kExtGui,
          clap::kExtTimerSupport, clap::kExtPosixFdSupport, clap::kExtPresetLoad,
          clap::kExtPresetLoadCompat})
        EXPECT_NE(instance->extension<void>(id), nullptr) << id;
    for (const char* id : {"clap.note-ports", "clap.render", "clap.unknown", ""})
        EXPECT_EQ(instance->extension<void>(id), nullptr) << id;
    EXPECT_EQ(instance->extension<void>(nullptr), nullptr);

    const auto* latency = instance->extension<clap::PluginLatency>(clap::kExtLatency);
    EXPECT_EQ(latency->get(&instance->plugin()), 0u);
}

TEST(ClapModule, OneStereoMainPortEachWayThatMayShareItsBuffers) {
    auto instance = testing_support::clapInstance();
    const auto* ports = instance->extension<clap::PluginAudioPorts>(clap::kExtAudioPorts);
    for (const bool input : {true, false}) {
        ASSERT_EQ(ports->count(&instance->plugin(), input), 1u);
        clap::AudioPortInfo info{};
        ASSERT_TRUE(ports->get(&instance->plugin(), 0, input, &info));
        EXPECT_EQ(info.channelCount, 2u);
        EXPECT_EQ(info.flags, clap::kAudioPortIsMain);
        EXPECT_STREQ(info.portType, clap::kPortStereo);
        EXPECT_EQ(info.inPlacePair, info.id);
        EXPECT_FALSE(ports->get(&instance->plugin(), 1, input, &info));
        EXPECT_FALSE(ports->get(&instance->plugin(), 0, input, nullptr));
    }
}

// A host's lifecycle in the orders hosts use: activate again at another
// rate, processing stopped and started, reset, deactivated while processing
// was never stopped, and destroyed while active.
TEST(ClapModule, LifecycleInTheOrdersHostsUse) {
    std::vector<float> left(256, 0.25f), right(256, -0.25f);
    float* channels[2] = {left.data(), right.data()};
    auto instance = testing_support::clapInstance();
    EXPECT_FALSE(instance->plugin().activate(&instance->plugin(), 0.0, 1, 256));
    EXPECT_EQ(instance->process(channels, channels, 256), clap::kProcessError);  // not active
    for (const double rate : {44100.0, 96000.0}) {
        ASSERT_TRUE(instance->activate(rate, 256));
        EXPECT_EQ(instance->process(channels, channels, 256), clap::kProcessContinue);
        instance->plugin().reset(&instance->plugin());
        EXPECT_EQ(instance->process(channels, channels, 0), clap::kProcessContinue);
        instance->stopProcessing();
        EXPECT_EQ(instance->process(channels, channels, 17), clap::kProcessContinue);
        instance->deactivate();
    }
    ASSERT_TRUE(instance->activate(48000.0, 256));
    EXPECT_EQ(instance->process(channels, channels, 256), clap::kProcessContinue);
    for (const float sample : left) ASSERT_TRUE(std::isfinite(sample));
}

}  // namespace
