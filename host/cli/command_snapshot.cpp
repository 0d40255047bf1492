// crumbler-host snapshot PLUGIN OUT.png [--program N|NAME] [--set NAME=VALUE ...]
//                       [--scale S]
// Opens the editor in a window, lets it draw and writes the window's pixels;
// with --scale, as a host that scales editors by S.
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
#include "host/render/staged_file.h"
#include "hosting/open_effect.h"

namespace host {

namespace {

constexpr int kIdlesBeforeSnapshot = 5;
constexpr auto kIdleInterval = std::chrono::milliseconds(20);

constexpr const char* kUsage =
    "usage: crumbler-host snapshot PLUGIN OUT.png [--program N|NAME] [--set NAME=VALUE ...]\n"
    "                             [--scale S]\n";

struct SnapshotOptions {
    std::string plugin;
    std::string output;
    std::optional<std::string> program;
    std::vector<ParameterSetting> settings;
    std::optional<float> scale;
};

int fail(const std::string& message) {
    std::fprintf(stderr, "crumbler-host snapshot: %s\n", message.c_str());
    return 1;
}

// Null after printing the usage or the reason.
std::optional<SnapshotOptions> parse(Arguments args) {
    if (args.size() < 2) {
        std::fputs(kUsage, stderr);
        return std::nullopt;
    }
    SnapshotOptions options{args[0], args[1], std::nullopt, {}, std::nullopt};
    for (std::size_t i = 2; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (std::strcmp(args[i], "--program") == 0 && hasValue) {
            options.program = args[++i];
        } else if (std::strcmp(args[i], "--set") == 0 && hasValue) {
            std::string error;
            const std::optional<ParameterSetting> setting = parseSetting(args[++i], error);
            if (!setting) {
                std::fprintf(stderr, "crumbler-host snapshot: %s\n", error.c_str());
                return std::nullopt;
            }
            options.settings.push_back(*setting);
        } else if (std::strcmp(args[i], "--scale") == 0 && hasValue) {
            std::string error;
            options.scale = parseScale(args[++i], error);
            if (!options.scale) {
                std::fprintf(stderr, "crumbler-host snapshot: %s\n", error.c_str());
                return std::nullopt;
            }
        } else {
            std::fputs(kUsage, stderr);
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int runSnapshot(Arguments args) {
    const std::optional<SnapshotOptions> options = parse(args);
    if (!options) return 2;
    std::string error;
    StagedFile staged(options->output);
    if (!staged.claim(error)) return fail(error);
    std::unique_ptr<HostedEffect> effect = openEffect(options->plugin, error);
    if (!effect) return fail(error);
    noteMissingInstallation(*effect);
    if (options->program) {
        const std::optional<vst::Int32> program = findProgram(*effect, *options->program, error);
        if (!program) return fail(error);
        selectProgram(*effect, *program);
    }
    if (!applySettings(*effect, options->settings, error)) return fail(error);

    std::unique_ptr<EditorWindow> window =
        EditorWindow::open(*effect, options->plugin, error, options->scale);
    if (!window) return fail(error);
    for (int i = 0; i < kIdlesBeforeSnapshot; ++i) {
        if (!window->idle()) return fail("the window closed before the snapshot");
        std::this_thread::sleep_for(kIdleInterval);
    }
    if (!window->writePng(staged.writingPath(), error) || !staged.commit(error)) return fail(error);
    std::printf("%s: %dx%d\n", options->output.c_str(), window->width(), window->height());
    return 0;
}

}  // namespace host
