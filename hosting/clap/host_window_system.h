// What the CLAP host's side differs in from system to system, one source for
// each picked by the build: the window API it embeds editors with, and how
// its loop finds the plug-in's descriptors that have events waiting.
#pragma once

#include <set>
#include <vector>

#include "clap/abi/clap_abi.h"

namespace host {

// "x11" or "win32".
extern const char* const kEditorWindowApi;

// The host's window as the gui extension takes it: parent is an X11 Window id
// or an HWND.
clap::Window editorWindow(void* parent);

// Which of watched are readable within timeoutMs; none where the system has
// no descriptors for window events.
std::vector<int> readableDescriptors(const std::set<int>& watched, int timeoutMs);

}  // namespace host
