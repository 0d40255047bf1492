// The plug-in record and the extension tables a host reaches the effect
// through: every entry a noexcept trampoline that finds the effect behind the
// record, checks the host's arguments, forwards the call and answers
// neutrally (false, 0, nothing) on a bad record, bad arguments or an
// exception.
#pragma once

#include "clap/abi/clap_abi.h"

namespace clap_edition {

// [main] A new effect for host, its record filled in; null when it cannot
// be made. The host destroys it through the record.
const clap::Plugin* createEffect(const clap::Host* host);

}  // namespace clap_edition
