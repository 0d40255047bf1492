// A key as the editor sees it, whichever host or window system sent it:
// each edition translates its format's key record into this one.
#pragma once

namespace gui {

enum class KeyName : unsigned char { other, left, up, right, down };

struct KeyPress {
    int character = 0;  // the character typed, 0 when name tells the key
    KeyName name = KeyName::other;
    bool shift = false;
};

}  // namespace gui
