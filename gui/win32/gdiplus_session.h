// GDI+ is started while anything of the toolkit uses it (a decoded image or
// an open frame) and shut down after the last, never from the library
// entry routine, where starting it is not allowed.
#pragma once

namespace gui {

class GdiplusSession {
public:
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

    bool started() const { return running; }

private:
    bool running = false;
};

}  // namespace gui
