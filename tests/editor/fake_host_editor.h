// The editor over the smallest host that serves it: the values live in an
// effect core, as in every edition, and what the editor tells the host is
// recorded in events.
#pragma once

#include "core/effect_core.h"
#include "core/parameter_listener.h"
#include "editor/editor_host.h"
#include "editor_driver.h"

namespace editor_test {

class FakeHostEditor : public EditorDriver, private EditorHost, private core::ParameterListener {
public:
    FakeHostEditor();
    ~FakeHostEditor() override;

    void setParameter(int index, float value) override { effect.setParameter(index, value); }
    // The editor's host and the test read the same stored value.
    float getParameter(int index) override { return effect.parameter(index); }
    bool open() override { return sdEditor.open(madeUpParent()); }
    void close() override { sdEditor.close(); }
    void idle() override { sdEditor.idle(); }
    SDEditor& editor() override { return sdEditor; }

    void selectProgram(int program) { effect.selectProgram(program); }
    void setSampleRate(float rate) { sampleRate = rate; }

private:
    void setParameterAutomated(int index, float value) override;
    bool beginEdit(int index) override;
    bool endEdit(int index) override;
    float getSampleRate() override { return sampleRate; }
    void masterIdle() override;
    void parameterStored(int index, float value) override { sdEditor.setParameter(index, value); }

    core::EffectCore effect;
    float sampleRate = 44100.0f;
    SDEditor sdEditor{*this};
};

}  // namespace editor_test
