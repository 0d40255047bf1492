// crumbler-host snapshot PLUGIN.so OUT.png [--program N] [--set NAME=VALUE ...]
// Opens the editor in a window, lets it draw and writes the window's pixels.
#include <strings.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "host/commands.h"
#include "host/open_effect.h"
#include "host/x11/editor_window.h"

namespace host {

namespace {

constexpr int kIdlesBeforeSnapshot = 5;
constexpr auto kIdleInterval = std::chrono::milliseconds(20);

constexpr const char* kUsage =
    "usage: crumbler-host snapshot PLUGIN.so OUT.png [--program N] [--set NAME=VALUE ...]\n";

struct Setting {
    std::string name;
    float value;
};

struct SnapshotOptions {
    std::string plugin;
    std::string output;
    int program = -1;
    std::vector<Setting> settings;
};

template <typename Number>
bool parseNumber(const char* text, Number& out) {
    const char* end = text + std::strlen(text);
    const auto result = std::from_chars(text, end, out);
    return result.ec == std::errc() && result.ptr == end;
}

bool parse(Arguments args, SnapshotOptions& options) {
    if (args.size() < 2) return false;
    options.plugin = args[0];
    options.output = args[1];
    for (std::size_t i = 2; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (std::strcmp(args[i], "--program") == 0 && hasValue) {
            if (!parseNumber(args[++i], options.program)) return false;
        } else if (std::strcmp(args[i], "--set") == 0 && hasValue) {
            const std::string setting = args[++i];
            const std::size_t equals = setting.find('=');
            if (equals == std::string::npos) return false;
            Setting parsed{setting.substr(0, equals), 0.0f};
            if (!parseNumber(setting.c_str() + equals + 1, parsed.value)) return false;
            options.settings.push_back(parsed);
        } else {
            return false;
        }
    }
    return true;
}

// The parameter's index by its name, without regard to case; -1 if none.
vst::Int32 findParameter(const HostedEffect& effect, const std::string& name) {
    for (vst::Int32 i = 0; i < effect.record()->numParams; ++i) {
        if (strcasecmp(effect.parameterName(i).c_str(), name.c_str()) == 0) return i;
    }
    return -1;
}

}  // namespace

int runSnapshot(Arguments args) {
    SnapshotOptions options;
    if (!parse(args, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string error;
    std::unique_ptr<HostedEffect> effect = openEffect(options.plugin, error);
    if (!effect) {
        std::fprintf(stderr, "crumbler-host: %s\n", error.c_str());
        return 1;
    }
    if (options.program >= 0) {
        if (options.program >= effect->record()->numPrograms) {
            std::fprintf(stderr, "crumbler-host: no program %d\n", options.program);
            return 1;
        }
        effect->dispatch(vst::effSetProgram, 0, options.program);
    }
    for (const Setting& setting : options.settings) {
        const vst::Int32 index = findParameter(*effect, setting.name);
        if (index < 0) {
            std::fprintf(stderr, "crumbler-host: no parameter named %s\n", setting.name.c_str());
            return 1;
        }
        effect->setParameter(index, setting.value);
    }

    std::unique_ptr<EditorWindow> window = EditorWindow::open(*effect, options.plugin, error);
    if (!window) {
        std::fprintf(stderr, "crumbler-host: %s\n", error.c_str());
        return 1;
    }
    for (int i = 0; i < kIdlesBeforeSnapshot; ++i) {
        if (!window->idle()) {
            std::fputs("crumbler-host: the window closed before the snapshot\n", stderr);
            return 1;
        }
        std::this_thread::sleep_for(kIdleInterval);
    }
    if (!window->writePng(options.output, error)) {
        std::fprintf(stderr, "crumbler-host: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %dx%d\n", options.output.c_str(), window->width(), window->height());
    return 0;
}

}  // namespace host
