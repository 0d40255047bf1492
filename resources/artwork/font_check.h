// fontconfig quietly substitutes a missing family, which would change the
// checked-in artwork without a word; the generator refuses instead.
#pragma once

namespace artwork {

bool typefaceInstalled(const char* family);

}  // namespace artwork
