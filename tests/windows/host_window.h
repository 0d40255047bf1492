// A Windows host's side of an open editor, for the cases that open one: its
// top-level window, its message loop and idle, and the sizes it sees.
#pragma once

#include <windows.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "hosting/hosted_effect.h"

namespace windows_test {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Size& size) {
    return out << size.width << "x" << size.height;
}

void pumpMessages();
// As hosts do: messages, then the editor's idle, times times.
void idleEditor(host::HostedEffect& effect, int times);

// A visible top-level window whose client area holds the editor at its
// largest scale; null when Wine has no display to make it on.
HWND makeHostWindow();

// The size the editor tells the host (effEditGetRect); 0 x 0 when it tells none.
Size editorRectSize(host::HostedEffect& effect);
// The client size of the editor's frame, the host window's child; 0 x 0
// when there is none.
Size frameSize(HWND host);

// The pixels window shows, rows top-down, as 0xRRGGBB.
std::vector<std::uint32_t> windowPixels(HWND window, int width, int height);

}  // namespace windows_test
