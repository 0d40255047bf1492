// What the editor needs from whoever runs it, and all it knows of them: the
// VST 2.4 effect today (plugin/aeff_gui_editor.h), an LV2 UI's port writes
// and touch notifications as well. The editor keeps no parameter values of
// its own; indices and texts come from the parameter model (parameters/).
//
// Every call comes on the editor thread.
#pragma once

class EditorHost {
public:
    // The user moved parameter index to value (unquantised). The host stores
    // it as any change of the parameter, reports it for automation, and shows
    // the stored value through SDEditor::setParameter, so that a switch's
    // handle moves to its quantised place.
    virtual void setParameterAutomated(int index, float value) = 0;
    // The user starts and ends changing parameter index (a drag of its
    // slider). True when the host took note.
    virtual bool beginEdit(int index) = 0;
    virtual bool endEdit(int index) = 0;
    // The value the parameter has now; the editor shows it when it opens.
    virtual float getParameter(int index) = 0;
    // The host's current sample rate, which the Freq text is computed at.
    virtual float getSampleRate() = 0;
    // Idle time for the host while the toolkit runs a loop of its own.
    virtual void masterIdle() = 0;

protected:
    ~EditorHost() = default;
};
