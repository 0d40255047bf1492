// Parameter values as text: the long form the host shows and the short form
// of the editor's displays. Locale-independent, at most 8 characters and a NUL.
#pragma once

namespace parameters {

constexpr int kMaxTextLength = 8;

// An index outside 0-11 leaves text as it was. sampleRate is the host's
// current rate, which only the Freq text uses.
void formatText(int index, float value, float sampleRate, char* text, bool shortForm);

}  // namespace parameters
