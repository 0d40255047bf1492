#include "clap/parameter_events.h"

#include "clap/clap_parameters.h"

namespace clap_edition {

std::optional<core::TimedChange> changeOf(const clap::EventHeader* event) {
    if (event == nullptr || event->spaceId != clap::kCoreEventSpace ||
        event->type != clap::kEventParamValue || event->size < sizeof(clap::EventParamValue))
        return std::nullopt;
    const auto& valueEvent = *reinterpret_cast<const clap::EventParamValue*>(event);
    const std::optional<int> index = parameterOfId(valueEvent.paramId);
    if (!index) return std::nullopt;
    const std::optional<float> stored = storedValue(*index, valueEvent.value);
    if (!stored) return std::nullopt;
    return core::TimedChange{event->time, *index, *stored};
}

bool pushChange(const clap::OutputEvents& out, const EditorChange& change) {
    const auto id = static_cast<clap::Id>(change.index);
    if (change.kind == EditorChange::Kind::value) {
        clap::EventParamValue event{};
        event.header = {sizeof event, 0, clap::kCoreEventSpace, clap::kEventParamValue, 0};
        event.paramId = id;
        event.noteId = -1;
        event.portIndex = event.channel = event.key = -1;
        event.value = plainValue(change.index, change.value);
        return out.tryPush(&out, &event.header);
    }
    clap::EventParamGesture event{};
    const std::uint16_t type = change.kind == EditorChange::Kind::begin
                                   ? clap::kEventParamGestureBegin
                                   : clap::kEventParamGestureEnd;
    event.header = {sizeof event, 0, clap::kCoreEventSpace, type, 0};
    event.paramId = id;
    return out.tryPush(&out, &event.header);
}

}  // namespace clap_edition
