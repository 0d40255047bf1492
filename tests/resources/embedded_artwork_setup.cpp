// Every test of this program looks its resources up in the artwork compiled
// into the module, as the Linux module hands it over when it is loaded.
#include <gtest/gtest.h>

#include "platform/embedded_resources.h"
#include "resources/embedded_artwork.h"

namespace {

class EmbeddedArtwork : public ::testing::Environment {
public:
    void SetUp() override { platform::useEmbeddedResources(&resources::embeddedArtwork); }
};

[[maybe_unused]] const ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new EmbeddedArtwork);

}  // namespace
