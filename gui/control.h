// A view with one value in 0..1, a tag and an optional listener. Values set
// from code are clamped and mark the control dirty; only the user's changes
// reach the listener.
#pragma once

#include "gui/view.h"

namespace gui {

class CControlListener;

class CControl : public CView {
public:
    CControl(const CRect& size, CControlListener* listener = nullptr, int tag = -1,
             CBitmap* background = nullptr);

    // Never calls the listener back.
    virtual void setValue(float value);
    float getValue() const { return value; }
    int getTag() const { return tag; }
    CControlListener* getListener() const { return listener; }

    float getMin() const { return 0.0f; }
    float getMax() const { return 1.0f; }
    float getDefaultValue() const { return defaultValue; }
    float getWheelInc() const { return wheelInc; }

protected:
    // A user's change: stores the value and tells the listener when it differs.
    void changeByUser(float newValue);
    // Edit gestures: the listener first, then the host through the editor.
    void beginEdit();
    void endEdit();

    float value = 0.0f;
    float defaultValue = 0.5f;
    float wheelInc = 0.1f;
    CControlListener* listener;
    int tag;
};

}  // namespace gui
