// Parameter events in both directions: the host's value events read as the
// core's changes, and the editor's changes written as the host's events.
// [any] No allocation.
#pragma once

#include <optional>

#include "clap/abi/clap_abi.h"
#include "clap/gesture_queue.h"
#include "core/timed_changes.h"

namespace clap_edition {

// The change a host's event asks for: a value event of the core space for a
// parameter of ours, with a value that is a number. Nothing for every other
// event (notes, gestures, modulation, unknown ids, NaN).
std::optional<core::TimedChange> changeOf(const clap::EventHeader* event);

// Pushes change to out at time 0 as the event of its kind; false when the
// host's list refuses it.
bool pushChange(const clap::OutputEvents& out, const EditorChange& change);

}  // namespace clap_edition
