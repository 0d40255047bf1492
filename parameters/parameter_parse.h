// Parameter texts read back into values: what a host sends when the user
// types a value into its generic view (VST3's getParamValueByString, CLAP's
// text_to_value). It reads the long and the short form of formatText, with
// or without the unit label, in any case and locale, and picks a value whose
// text is the one typed, so that a value typed shows as typed.
#pragma once

namespace parameters {

// False, and value untouched, when text is no value of parameter index (or
// index is outside 0-11). The value is normalized: numbers beyond the
// parameter's range give its end. sampleRate is the host's current rate,
// which only the Freq text uses.
bool parseText(int index, const char* text, float sampleRate, float& value);

}  // namespace parameters
