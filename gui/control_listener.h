// Who hears about the user's changes to a control.
#pragma once

#include "gui/mouse.h"

namespace gui {

class CControl;

class CControlListener {
public:
    virtual ~CControlListener() = default;
    // [editor] The user changed the control's value.
    virtual void valueChanged(CControl* control) = 0;
    // Answers non-zero when it handled the click itself.
    virtual int controlModifierClicked(CControl* /*control*/, CButtonState /*buttons*/) {
        return 0;
    }
    virtual void controlBeginEdit(CControl* /*control*/) {}
    virtual void controlEndEdit(CControl* /*control*/) {}
    virtual void controlTagWillChange(CControl* /*control*/) {}
    virtual void controlTagDidChange(CControl* /*control*/) {}
};

}  // namespace gui
