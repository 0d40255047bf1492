/*
 * Keeps the editor and the host's control ports in step through one array of quantised values. A
 * port event updates the array and then the editor; a change in the editor updates the array, is
 * written to the host and then goes back to the editor. Parameter index and port number differ by
 * kFirstControlPort.
 */
#include "lv2/ui/lv2_ui.h"

#include <cstdint>

#include "editor/scale_choice.h"
#include "gui/frame.h"
#include "lv2/crumbler_lv2.h"
#include "parameters/parameter_model.h"

namespace crumbler_lv2 {

Lv2Ui::Lv2Ui(LV2UI_Write_Function writeFunction, LV2UI_Controller hostController,
             const HostFeatures& features)
    : write(writeFunction), controller(hostController), host(features), editor(*this) {
    // Defaults stand in until the host sends its port values.
    for (int index = 0; index < kNumParams; ++index)
        values[index] = parameters::kDefaultValues[index];
}

std::unique_ptr<Lv2Ui> Lv2Ui::open(LV2UI_Write_Function write, LV2UI_Controller controller,
                                   const HostFeatures& host) {
    if (host.parent == nullptr || write == nullptr) return nullptr;
    std::unique_ptr<Lv2Ui> ui(new Lv2Ui(write, controller, host));
    // The scale is set before the window opens, and the size is asked for afterwards, when it can
    // be passed on to a host that offers ui:resize.
    ui->editor.setScale(
        editor_scale::chooseEditorScale(host.options.scaleFactor, host.parent).scale);
    if (!ui->editor.open(host.parent)) return nullptr;
    if (host.resize != nullptr && host.resize->ui_resize != nullptr)
        host.resize->ui_resize(host.resize->handle, ui->editor.getWidth(), ui->editor.getHeight());
    return ui;
}

LV2UI_Widget Lv2Ui::widget() const {
    gui::CFrame* frame = editor.getFrame();
    return frame != nullptr ? frame->getPlatformFrame()->nativeWindow() : nullptr;
}

void Lv2Ui::portEvent(std::uint32_t port, std::uint32_t size, std::uint32_t protocol,
                      const void* buffer) {
    // Protocol 0 is LV2's plain float for a control port; other events are dropped before the
    // buffer is read.
    if (protocol != 0 || size != sizeof(float) || buffer == nullptr || !isControlPort(port)) return;
    const int index = static_cast<int>(port - kFirstControlPort);
    values[index] = parameters::quantise(index, *static_cast<const float*>(buffer));
    // Nothing is written back here, so a value from the host is not echoed to it.
    editor.setParameter(index, values[index]);
}

int Lv2Ui::idle() {
    editor.idle();
    return 0;
}

// The host gets the value the DSP will use, which for the switches is not
// where the handle was let go; the handle moves there.
void Lv2Ui::setParameterAutomated(int index, float value) {
    if (!parameters::isValidIndex(index)) return;
    // A filter type let go at 0.7 becomes 0, and both the host and the handle get that 0.
    values[index] = parameters::quantise(index, value);
    write(controller, kFirstControlPort + static_cast<std::uint32_t>(index), sizeof(float), 0,
          &values[index]);
    editor.setParameter(index, values[index]);
}

bool Lv2Ui::beginEdit(int index) { return touch(index, true); }

bool Lv2Ui::endEdit(int index) { return touch(index, false); }

// False tells the caller that the host was not informed, either because the index is invalid or
// because it offers no touch function.
bool Lv2Ui::touch(int index, bool grabbed) {
    if (!parameters::isValidIndex(index) || host.touch == nullptr || host.touch->touch == nullptr)
        return false;
    host.touch->touch(host.touch->handle, kFirstControlPort + static_cast<std::uint32_t>(index),
                      grabbed);
    return true;
}

float Lv2Ui::getParameter(int index) {
    return parameters::isValidIndex(index) ? values[index] : 0.0f;
}

float Lv2Ui::getSampleRate() { return host.options.sampleRate; }

// The host idles the UI itself: nothing to hand back.
void Lv2Ui::masterIdle() {}

}  // namespace crumbler_lv2
