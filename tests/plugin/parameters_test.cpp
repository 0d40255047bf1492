// Parameters through the record's entries and the dispatcher: quantisation
// read back, names and labels, and indices outside the table.
#include <gtest/gtest.h>

#include <cstring>

#include "parameters/parameters.h"
#include "harness/loaded_plugin.h"

namespace {

using namespace vst;

struct QuantisationCase {
    Int32 index;
    float sent;
    float stored;
    const char* display;
};

const QuantisationCase kQuantisationCases[] = {
    {kFiltTyp1, 0.99f, 0.0f, "LP"},
    {kFiltTyp1, 1.0f, 1.0f, "HP"},
    {kFiltTyp2, 0.7f, 0.0f, "LP"},
    {kRedType, 0.999f, 0.0f, "Redu"},
    {kRedType, 1.0f, 1.0f, "Hard"},
    {kIPolType, 0.49f, 0.0f, "Lin"},
    {kIPolType, 0.5f, 0.5f, "Spline"},
    {kIPolType, 0.99f, 0.5f, "Spline"},
    {kIPolType, 1.0f, 1.0f, "Sin"},
    {kCutoff1, 0.123f, 0.123f, "12"},
    // Nothing is clamped: values outside 0 to 1 are stored as sent.
    {kMix, 1.5f, 1.5f, nullptr},
    {kRezo1, -0.25f, -0.25f, nullptr},
    {kFiltTyp1, 2.7f, 2.0f, nullptr},
    {kIPolType, 1.7f, 1.5f, nullptr},
};

TEST(Parameters, QuantisedValuesReadBackThroughTheRecord) {
    auto effect = testing_support::startedEffect();
    for (const QuantisationCase& c : kQuantisationCases) {
        effect->setParameter(c.index, c.sent);
        EXPECT_EQ(effect->getParameter(c.index), c.stored) << c.index << " " << c.sent;
        if (c.display != nullptr) {
            EXPECT_EQ(effect->parameterDisplay(c.index), c.display);
        }
    }
}

TEST(Parameters, NamesAndLabels) {
    auto effect = testing_support::startedEffect();
    const char* names[] = {"Cutoff1", "Rezo1",    "Bits",     "Freq",     "Cutoff2",  "Rezo2",
                           "Mix",     "FiltTyp1", "FiltTyp2", "Interpol", "IPolType", "RedType"};
    const char* labels[] = {"%", "%", "Bits", "Hz", "%", "%", "", "", "", "%", "", ""};
    for (Int32 i = 0; i < kNumParams; ++i) {
        EXPECT_EQ(effect->parameterName(i), names[i]);
        EXPECT_EQ(effect->parameterLabel(i), labels[i]);
    }
}

TEST(Parameters, IndicesOutsideTheTable) {
    auto effect = testing_support::startedEffect();
    float before[kNumParams];
    for (Int32 i = 0; i < kNumParams; ++i) before[i] = effect->getParameter(i);
    for (Int32 index : {-1, 12, 100, static_cast<Int32>(0x80000000)}) {
        effect->setParameter(index, 0.25f);
        EXPECT_EQ(effect->getParameter(index), 0.0f);
        EXPECT_EQ(effect->parameterName(index), "Error");
        for (Int32 opcode : {effGetParamLabel, effGetParamDisplay}) {
            char text[16] = "untouched";
            effect->dispatch(opcode, index, 0, text);
            EXPECT_STREQ(text, "untouched") << "opcode " << opcode << " index " << index;
        }
    }
    for (Int32 i = 0; i < kNumParams; ++i) EXPECT_EQ(effect->getParameter(i), before[i]);
}

TEST(Parameters, DefaultsOfProgramZero) {
    auto effect = testing_support::startedEffect();
    const float defaults[] = {1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f,
                              1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    // Without a bank every program holds these.
    for (Int32 i = 0; i < kNumParams; ++i) EXPECT_EQ(effect->getParameter(i), defaults[i]) << i;
}

}  // namespace
