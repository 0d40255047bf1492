#include <windows.h>
#include <ole2.h>

#include "platform/editor_services.h"

namespace platform {

namespace {

// Initialisations of this thread that succeeded and are still owed a
// release. A host thread already in the multi-threaded apartment refuses
// OleInitialize (RPC_E_CHANGED_MODE); releasing it anyway would undo the
// host's own initialisation of that thread.
thread_local int owedReleases = 0;

}  // namespace

std::uint32_t tickCount() { return GetTickCount(); }

void initialiseEditorServices() {
    if (SUCCEEDED(OleInitialize(nullptr))) ++owedReleases;
}

void releaseEditorServices() {
    if (owedReleases == 0) return;
    --owedReleases;
    OleUninitialize();
}

}  // namespace platform
