// The colours and typefaces of the unit, shared by the faceplate and the
// handle so that the handle's rounded corners match the plate it slides on.
#pragma once

#include <array>

#include "resources/artwork/artwork_paint.h"

namespace artwork::palette {

constexpr const char* kSans = "Liberation Sans";
constexpr const char* kNarrow = "Liberation Sans Narrow";
constexpr const char* kSerif = "Liberation Serif";
constexpr std::array<const char*, 3> kTypefaces = {kSans, kNarrow, kSerif};

constexpr Color kChassis = {34, 38, 46};
constexpr Color kHeaderFace = {28, 31, 38};
constexpr Color kPlateFace = {72, 80, 97};
constexpr Color kSilkScreen = {222, 226, 232};
constexpr Color kSilkMuted = {150, 158, 174};
constexpr Color kAccent = {236, 138, 52};
constexpr Color kSlot = {16, 18, 22};

}  // namespace artwork::palette
