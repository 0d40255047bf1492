// Crumbler 2's load-error texts say what failed, not where the plug-in
// looked: after them the host adds a line of its own that does.
#pragma once

#include <string>

#include "hosting/hosted_effect.h"

namespace host {

// For Crumbler 2, when its registry value or the bank that value names
// cannot be read: which registry file and bank path it tried, and that
// scripts/install.sh installs them. Empty for every other plug-in and for an
// installed Crumbler 2.
std::string installationNote(const HostedEffect& effect);

// Writes that line, if any, to standard error.
void noteMissingInstallation(const HostedEffect& effect);

}  // namespace host
