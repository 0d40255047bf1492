// The built VST3 controller: the parameters hosts list, their texts both
// ways, the programs by name, and a program chosen telling the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/factory_programs.h"
#include "harness/loaded_vst3.h"
#include "parameters/parameter_model.h"
#include "parameters/parameter_text.h"
#include "parameters/parameters.h"
#include "tests/vst3/automation_render.h"
#include "vst3/abi/vst3_text.h"

namespace {

using vst3::ParameterInfo;

std::string text(vst3::IEditController& controller, vst3::ParamID id, double value) {
    vst3::String128 shown = {};
    EXPECT_EQ(controller.getParamStringByValue(id, value, shown), vst3::kResultOk) << id;
    return vst3::toUtf8(shown);
}

bool read(vst3::IEditController& controller, vst3::ParamID id, const std::string& typed,
          double& value) {
    vst3::String128 string = {};
    vst3::copyToUtf16(string, vst3::kString128Length, typed.c_str());
    return controller.getParamValueByString(id, string, value) == vst3::kResultOk;
}

// What a double becomes stored as the effect's single-precision value.
double asStored(double value) { return static_cast<float>(value); }

int stepsOf(int index) {
    switch (parameters::kDescriptors[index].quantisation) {
        case parameters::Quantisation::wholePart: return 1;
        case parameters::Quantisation::halfSteps: return 2;
        case parameters::Quantisation::none: return 0;
    }
    return 0;
}

TEST(Vst3Controller, ListsTheTwelveParametersThenTheProgramAndTheBypass) {
    std::unique_ptr<host::Vst3Instance> instance = testing_support::vst3Instance();
    const std::vector<ParameterInfo>& list = instance->parameters();
    ASSERT_EQ(list.size(), static_cast<std::size_t>(kNumParams + 2));
    for (int index = 0; index < kNumParams; ++index) {
        const ParameterInfo& info = list[static_cast<std::size_t>(index)];
        const parameters::Descriptor& parameter = parameters::kDescriptors[index];
        EXPECT_EQ(info.id, static_cast<vst3::ParamID>(index));
        EXPECT_EQ(vst3::toUtf8(info.title), parameter.name);
        EXPECT_EQ(vst3::toUtf8(info.units), parameter.label);
        EXPECT_EQ(info.stepCount, stepsOf(index)) << parameter.name;
        // A new instance's values: program 0's.
        EXPECT_EQ(info.defaultNormalizedValue, core::factoryPrograms()[0].values[index]);
        EXPECT_EQ(instance->controller()->getParamNormalized(info.id), info.defaultNormalizedValue);
        EXPECT_EQ(info.flags,
                  ParameterInfo::kCanAutomate | (info.stepCount > 0 ? ParameterInfo::kIsList : 0));
        EXPECT_EQ(info.unitId, vst3::kRootUnitId);
    }
    const ParameterInfo& program = list[kNumParams];
    EXPECT_EQ(program.id, vst3_test::kProgramId);
    EXPECT_EQ(program.stepCount, kNumPrograms - 1);
    EXPECT_EQ(program.flags, ParameterInfo::kIsProgramChange | ParameterInfo::kIsList);
    const ParameterInfo& bypass = list[kNumParams + 1];
    EXPECT_EQ(bypass.id, vst3_test::kBypassId);
    EXPECT_EQ(bypass.stepCount, 1);
    EXPECT_EQ(bypass.flags, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass);
}

// Every parameter's texts are the VST 2.4 edition's, and each reads back as
// a value that shows the same: at the rate the processor was set up with.
TEST(Vst3Controller, ShowsTheEffectsTextsAndReadsThemBack) {
    for (const double rate : {44100.0, 96000.0}) {
        std::unique_ptr<host::Vst3Instance> instance = testing_support::vst3Instance();
        ASSERT_TRUE(instance->setup(rate, 512));
        vst3::IEditController& controller = *instance->controller();
        for (int index = 0; index < kNumParams; ++index) {
            const auto id = static_cast<vst3::ParamID>(index);
            const int steps = stepsOf(index);
            std::vector<double> values;
            if (steps > 0)
                for (int step = 0; step <= steps; ++step) values.push_back(double(step) / steps);
            else
                values = {0.0, 0.013, 0.25, 0.5, 0.6180339, 0.999, 1.0};
            for (const double value : values) {
                char expected[parameters::kMaxTextLength + 1] = {};
                parameters::formatText(index, static_cast<float>(value), static_cast<float>(rate),
                                       expected, false);
                const std::string shown = text(controller, id, value);
                EXPECT_EQ(shown, expected) << parameters::kDescriptors[index].name << " " << value;
                double readBack = -1.0;
                ASSERT_TRUE(read(controller, id, shown, readBack)) << shown;
                EXPECT_EQ(text(controller, id, readBack), shown);
            }
            double untouched = 0.5;
            EXPECT_FALSE(read(controller, id, "no such value", untouched));
            EXPECT_EQ(untouched, 0.5);
        }
    }
}

TEST(Vst3Controller, SwitchesTakeTheStepTheirValueFallsIn) {
    std::unique_ptr<host::Vst3Instance> instance = testing_support::vst3Instance();
    vst3::IEditController& controller = *instance->controller();
    struct Case {
        int index;
        double value, stored, plain;
    };
    const Case cases[] = {
        {kFiltTyp1, 0.49, 0.0, 0.0}, {kFiltTyp1, 0.5, 1.0, 1.0},  {kRedType, 1.7, 1.0, 1.0},
        {kIPolType, 0.3, 0.0, 0.0},  {kIPolType, 0.34, 0.5, 1.0}, {kIPolType, 0.7, 1.0, 2.0},
        {kCutoff1, 0.3, 0.3, 0.3},   {kCutoff1, -2.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        const auto id = static_cast<vst3::ParamID>(c.index);
        ASSERT_EQ(controller.setParamNormalized(id, c.value), vst3::kResultOk);
        EXPECT_EQ(controller.getParamNormalized(id), asStored(c.stored))
            << c.index << " " << c.value;
        EXPECT_EQ(controller.normalizedParamToPlain(id, c.value), asStored(c.plain));
        EXPECT_EQ(controller.plainParamToNormalized(id, c.plain),
                  c.plain == 0.3 ? c.plain : c.stored);
    }
    EXPECT_EQ(controller.setParamNormalized(99, 0.5), vst3::kInvalidArgument);
}

// Hosts show the programs by name from the root unit's list; choosing one
// through the program parameter sets the twelve values and tells the host of
// each it changed, as an edit.
TEST(Vst3Controller, ListsTheFactoryProgramsAndChoosingOneTellsTheHost) {
    std::vector<host::ControllerEvent> heard;
    std::unique_ptr<host::Vst3Instance> instance = testing_support::vst3Instance(
        [&heard](const host::ControllerEvent& event) { heard.push_back(event); });
    auto units = host::queryOf<vst3::IUnitInfo>(instance->controller());
    ASSERT_TRUE(units);
    vst3::UnitInfo unit{};
    ASSERT_EQ(units->getUnitInfo(0, unit), vst3::kResultOk);
    vst3::ProgramListInfo list{};
    ASSERT_EQ(units->getProgramListInfo(0, list), vst3::kResultOk);
    EXPECT_EQ(unit.programListId, list.id);
    ASSERT_EQ(list.programCount, kNumPrograms);
    const auto programs = core::factoryPrograms();
    for (int program = 0; program < kNumPrograms; ++program) {
        vst3::String128 name = {};
        ASSERT_EQ(units->getProgramName(list.id, program, name), vst3::kResultOk);
        EXPECT_EQ(vst3::toUtf8(name), programs[program].name);
        EXPECT_EQ(text(*instance->controller(), vst3_test::kProgramId, program / 31.0),
                  programs[program].name);
    }

    ASSERT_EQ(instance->controller()->setParamNormalized(vst3_test::kProgramId, 21.0 / 31.0),
              vst3::kResultOk);
    std::vector<host::ControllerEvent> expected;
    for (int index = 0; index < kNumParams; ++index) {
        const auto id = static_cast<vst3::ParamID>(index);
        const float value = programs[21].values[index];
        EXPECT_EQ(instance->controller()->getParamNormalized(id), value) << index;
        if (value == programs[0].values[index]) continue;
        expected.push_back({host::ControllerEvent::Kind::beginEdit, id, 0.0});
        expected.push_back({host::ControllerEvent::Kind::performEdit, id, value});
        expected.push_back({host::ControllerEvent::Kind::endEdit, id, 0.0});
    }
    ASSERT_EQ(heard.size(), expected.size());
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].kind, expected[i].kind) << i;
        EXPECT_EQ(heard[i].id, expected[i].id) << i;
        EXPECT_EQ(heard[i].value, expected[i].value) << i;
    }
}

}  // namespace
