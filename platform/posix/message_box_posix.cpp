// Where a box goes on POSIX: to a test's sink when one is set; to standard
// error when CRUMBLER_ERROR_BOX=stderr asks for it (scans and tests must
// never wait for a click) or when there is no display; else to the screen.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/message_box.h"
#include "platform/posix/x11_error_box.h"

namespace platform {

namespace {

ErrorBoxSink testSink = nullptr;
void* testSinkContext = nullptr;

bool stderrRequested() {
    const char* mode = std::getenv("CRUMBLER_ERROR_BOX");
    return mode != nullptr && std::strcmp(mode, "stderr") == 0;
}

// One line, so that a log shows one box per line.
void writeErrorLine(const char* caption, const char* text) {
    std::string line = std::string(caption) + ": " + text;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    line += '\n';
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace

void setErrorBoxSinkForTesting(ErrorBoxSink sink, void* context) {
    testSink = sink;
    testSinkContext = context;
}

void showErrorBox(const char* caption, const char* text) {
    if (caption == nullptr) caption = "";
    if (text == nullptr) text = "";
    if (testSink != nullptr) {
        testSink(testSinkContext, caption, text);
        return;
    }
    if (stderrRequested() || !posix::showX11ErrorBox(caption, text)) writeErrorLine(caption, text);
}

}  // namespace platform
