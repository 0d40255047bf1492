// The host runs plug-ins where nobody may be watching (scripts, scans,
// terminals over ssh): a plug-in's modal error box must not stop it.
#pragma once

namespace host {

// Asks plug-ins that know the switch (ours: CRUMBLER_ERROR_BOX) to write their
// error boxes to standard error, unless the user has set it already.
void routeErrorBoxesToStandardError();

}  // namespace host
