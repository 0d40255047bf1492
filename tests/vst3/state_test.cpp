// The built VST3 module's state through a host's stream: what the component
// saved comes back to both parts, and a stream that is not one of its
// states changes nothing.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "harness/loaded_vst3.h"
#include "hosting/vst3/parameter_changes.h"
#include "parameters/parameters.h"
#include "tests/vst3/automation_render.h"

namespace {

using State = std::vector<std::uint8_t>;

// An instance whose program, values and bypass are not a new one's.
std::unique_ptr<host::Vst3Instance> changedInstance() {
    std::unique_ptr<host::Vst3Instance> instance = testing_support::startedVst3Instance();
    host::ParameterChanges changes(4, 4);
    changes.add(vst3_test::kProgramId, 0, 9.0 / 31.0);
    changes.add(kCutoff2, 1, 0.3);
    changes.add(kIPolType, 1, 0.5);
    changes.add(vst3_test::kBypassId, 1, 1.0);
    instance->process(nullptr, nullptr, 0, &changes);
    return instance;
}

std::vector<double> controllerValues(host::Vst3Instance& instance) {
    std::vector<double> values;
    for (const vst3::ParameterInfo& info : instance.parameters())
        values.push_back(instance.controller()->getParamNormalized(info.id));
    return values;
}

TEST(Vst3State, ASavedStateComesBackToTheProcessorAndTheController) {
    const State saved = changedInstance()->componentState();
    ASSERT_EQ(saved.size(), 64u);
    std::unique_ptr<host::Vst3Instance> restored = testing_support::vst3Instance();
    ASSERT_EQ(restored->restoreState(saved), vst3::kResultOk);
    EXPECT_EQ(restored->componentState(), saved);
    vst3::IEditController& controller = *restored->controller();
    EXPECT_EQ(controller.getParamNormalized(vst3_test::kProgramId), 9.0 / 31.0);
    EXPECT_EQ(controller.getParamNormalized(kCutoff2), static_cast<double>(0.3f));
    EXPECT_EQ(controller.getParamNormalized(kIPolType), 0.5);
    EXPECT_EQ(controller.getParamNormalized(vst3_test::kBypassId), 1.0);
}

void putWord(State& state, std::size_t at, std::uint32_t word) {
    for (int byte = 0; byte < 4; ++byte)
        state[at + static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(word >> (8 * byte));
}

TEST(Vst3State, RefusesAStreamThatIsNotOneOfItsStatesAndChangesNothing) {
    const State good = changedInstance()->componentState();
    const auto edited = [&](std::size_t at, std::uint32_t word) {
        State state = good;
        putWord(state, at, word);
        return state;
    };
    State random(64);
    std::uint32_t draw = 99;
    for (std::uint8_t& byte : random)
        byte = static_cast<std::uint8_t>((draw = draw * 69069u + 1u) >> 24);
    struct Case {
        const char* name;
        State stream;
    };
    const Case cases[] = {
        {"empty", {}},
        {"cut after the tag", State(good.begin(), good.begin() + 4)},
        {"cut before the bypass", State(good.begin(), good.begin() + 60)},
        {"one byte short", State(good.begin(), good.end() - 1)},
        {"one byte more",
         [&] {
             State s = good;
             s.push_back(0);
             return s;
         }()},
        {"random bytes", random},
        {"another tag", edited(0, 0x53324358)},
        {"a later version", edited(4, 2)},
        {"program 32", edited(8, 32)},
        {"a value not a number",
         edited(12, std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN()))},
        {"a value beyond 1", edited(16, std::bit_cast<std::uint32_t>(1.5f))},
        {"bypass 2", edited(60, 2)},
    };
    for (const Case& c : cases) {
        std::unique_ptr<host::Vst3Instance> instance = testing_support::vst3Instance();
        const State before = instance->componentState();
        const std::vector<double> shown = controllerValues(*instance);
        EXPECT_EQ(instance->restoreState(c.stream), vst3::kResultFalse) << c.name;
        EXPECT_EQ(instance->componentState(), before) << c.name;
        // The controller refuses it on its own too.
        auto stream = host::Held<host::MemoryStream>(new host::MemoryStream(c.stream));
        EXPECT_EQ(instance->controller()->setComponentState(stream.get()), vst3::kResultFalse)
            << c.name;
        EXPECT_EQ(controllerValues(*instance), shown) << c.name;
    }
}

}  // namespace
