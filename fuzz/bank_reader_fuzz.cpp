// Feeds arbitrary bytes to the bank reader as a bank image, in both byte
// orders. The reader must stay within the image, select no program the
// effect lacks, and never crash whatever the bytes claim.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tests/support/fake_effect.h"
#include "tools/bank_image.h"

namespace {

// Exactly the input's size, so that any read past it is caught.
void applyCopy(const std::uint8_t* data, std::size_t size, bool swapNeeded) {
    std::vector<unsigned char> image(data, data + size);
    testing_support::FakeEffect effect;
    bank::applyBankImage(image.data(), image.size(), swapNeeded, effect);
    if (effect.programSelections > testing_support::FakeEffect::kPrograms) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    applyCopy(data, size, true);
    applyCopy(data, size, false);
    return 0;
}
