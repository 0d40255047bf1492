// The artwork compiled into the module on systems without a resource
// section, as the table the platform layer searches. The table itself is
// generated from the PNGs (embed_resources.cmake).
#pragma once

#include <span>

#include "platform/embedded_resources.h"

namespace resources {

std::span<const platform::EmbeddedResource> embeddedArtwork();

}  // namespace resources
