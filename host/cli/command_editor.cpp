// crumbler-host editor PLUGIN [--scale S]
// Shows the plug-in's editor in a window and idles it until the window is
// closed, printing each change and edit gesture as it reaches the host; with
// --scale, as a host that scales editors by S.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/cli/commands.h"
#include "host/cli/effect_settings.h"
#include "host/cli/installation_note.h"
#include "host/cli/x11/editor_window.h"
#include "hosting/open_effect.h"

namespace host {

namespace {

constexpr auto kIdleInterval = std::chrono::milliseconds(30);

void printEvent(const HostEvent& event, const std::vector<std::string>& names) {
    const char* name = event.index >= 0 && static_cast<std::size_t>(event.index) < names.size()
                           ? names[static_cast<std::size_t>(event.index)].c_str()
                           : "?";
    switch (event.kind) {
        case HostEvent::Kind::automate:
            std::printf("automate %d %s %.6f\n", event.index, name,
                        static_cast<double>(event.value));
            break;
        case HostEvent::Kind::beginEdit:
            std::printf("begin-edit %d %s\n", event.index, name);
            break;
        case HostEvent::Kind::endEdit: std::printf("end-edit %d %s\n", event.index, name); break;
        case HostEvent::Kind::idle: return;
    }
    std::fflush(stdout);
}

}  // namespace

int runEditor(Arguments args) {
    const bool scaled = args.size() == 3 && std::strcmp(args[1], "--scale") == 0;
    if (args.size() != 1 && !scaled) {
        std::fputs("usage: crumbler-host editor PLUGIN [--scale S]\n", stderr);
        return 2;
    }
    std::string error;
    std::optional<float> scale;
    if (scaled) {
        scale = parseScale(args[2], error);
        if (!scale) {
            std::fprintf(stderr, "crumbler-host editor: %s\n", error.c_str());
            return 2;
        }
    }
    std::unique_ptr<HostedEffect> effect = openEffect(args[0], error);
    if (!effect) {
        std::fprintf(stderr, "crumbler-host: %s\n", error.c_str());
        return 1;
    }
    noteMissingInstallation(*effect);
    std::vector<std::string> names;
    for (vst::Int32 i = 0; i < effect->record()->numParams; ++i)
        names.push_back(effect->parameterName(i));
    effect->onEvent([&names](const HostEvent& event) { printEvent(event, names); });

    std::unique_ptr<EditorWindow> window = EditorWindow::open(*effect, args[0], error, scale);
    if (!window) {
        std::fprintf(stderr, "crumbler-host: %s\n", error.c_str());
        return 1;
    }
    std::printf("editor open %dx%d\n", window->width(), window->height());
    std::fflush(stdout);
    while (window->idle()) {
        effect->takeEvents();  // printed as they came; nothing to keep
        std::this_thread::sleep_for(kIdleInterval);
    }
    window.reset();
    std::puts("editor closed");
    return 0;
}

}  // namespace host
