#include "gui/win32/gdiplus_session.h"

#include <windows.h>
#include <gdiplus.h>

namespace gui {

namespace {

// [editor] Images and frames are made and destroyed on the editor thread only.
int users = 0;
ULONG_PTR token = 0;
bool startedOnce = false;

}  // namespace

GdiplusSession::GdiplusSession() {
    if (users == 0) {
        Gdiplus::GdiplusStartupInput input;
        startedOnce = Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }
    ++users;
    running = startedOnce;
}

GdiplusSession::~GdiplusSession() {
    if (--users == 0 && startedOnce) {
        Gdiplus::GdiplusShutdown(token);
        startedOnce = false;
    }
}

}  // namespace gui
