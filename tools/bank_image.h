// A VST 2 bank of programs with parameter values, laid out as
// vst/fxb_format.h says, applied to an effect through its own program and
// parameter operations, so that values are quantised and stored as the
// host's are.
#pragma once

#include <cstdint>

namespace vst {
class AudioEffect;
}

namespace bank {

// Checks the image's header and applies its entries in file order, entry i
// to program i. Words are converted in place to this machine's order when
// swapNeeded. False as soon as the image is malformed, with the entries
// before that point applied (and the malformed entry too when only its
// length was wrong). Reads nothing outside the size bytes of image.
bool applyBankImage(unsigned char* image, std::uint64_t size, bool swapNeeded,
                    vst::AudioEffect& effect);

}  // namespace bank
