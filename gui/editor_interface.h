// What the frame and its controls ask of the editor that hosts them.
#pragma once

namespace gui {

class CFrame;

class VSTGUIEditorInterface {
public:
    virtual ~VSTGUIEditorInterface() = default;
    // [editor] Idle time from inside the toolkit's own loops.
    virtual void doIdleStuff() = 0;
    virtual int getKnobMode() const = 0;
    // [editor] The user starts and ends changing the parameter tag.
    virtual bool beginEdit(int tag) = 0;
    virtual bool endEdit(int tag) = 0;
    virtual bool beforeSizeChange(int /*width*/, int /*height*/) { return true; }
    virtual CFrame* getFrame() const = 0;
};

}  // namespace gui
