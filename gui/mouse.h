// Mouse buttons and modifier keys as the toolkit reports them to views.
#pragma once

namespace gui {

using CButtonState = int;

enum : CButtonState {
    kLButton = 1 << 1,
    kMButton = 1 << 2,
    kRButton = 1 << 3,
    kShift = 1 << 4,
    kControl = 1 << 5,
    kAlt = 1 << 6,
};

// The modifier that divides drag movement for fine adjustment.
constexpr CButtonState kZoomModifier = kShift;
// The modifier whose click resets a control to its default value.
constexpr CButtonState kDefaultValueModifier = kControl;

enum class CMouseEventResult { handled, notHandled };

}  // namespace gui
