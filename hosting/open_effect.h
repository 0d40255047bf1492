// Loads a plug-in by path and starts one instance of it the way hosts do.
#pragma once

#include <memory>
#include <string>

#include "hosting/hosted_effect.h"

namespace host {

// Null with a one-line reason when the file, its entry or its effect is missing.
std::unique_ptr<HostedEffect> openEffect(const std::string& path, std::string& error,
                                         const HostSettings& settings = {});

}  // namespace host
