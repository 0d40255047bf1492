#include "resources/artwork/font_check.h"

#include <strings.h>

#include <fontconfig/fontconfig.h>

namespace artwork {

bool typefaceInstalled(const char* family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    bool installed = false;
    FcChar8* matched = nullptr;
    // A font may answer to several family names; any of them will do.
    for (int i = 0; match != nullptr && !installed &&
                    FcPatternGetString(match, FC_FAMILY, i, &matched) == FcResultMatch;
         ++i)
        installed = strcasecmp(reinterpret_cast<const char*>(matched), family) == 0;
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return installed;
}

}  // namespace artwork
