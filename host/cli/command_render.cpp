// crumbler-host render PLUGIN IN OUT [--program N|NAME] [--set NAME=VALUE ...]
//     [--block N] [--format float|pcm16|pcm24] [--plot FILE.png] [--small-plot FILE.png]
//     [--zoom-at SECONDS]
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "host/cli/commands.h"
#include "host/cli/effect_settings.h"
#include "host/cli/installation_note.h"
#include "host/cli/render_request.h"
#include "host/plot/render_plot.h"
#include "host/render/output_format.h"
#include "host/render/progress_bar.h"
#include "host/render/render_loop.h"
#include "host/render/sound_file.h"
#include "host/render/staged_file.h"
#include "hosting/plugin_library.h"

namespace host {

namespace {

constexpr int kArgumentError = 2;
constexpr int kFailure = 1;

int fail(const std::string& message, int status = kFailure) {
    std::fprintf(stderr, "crumbler-host render: %s\n", message.c_str());
    return status;
}

// By name and by identity, so that neither "./a.wav" for "a.wav" nor a hard
// or symbolic link slips past.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code failedA, failedB, ignored;
    const std::filesystem::path canonicalA = std::filesystem::weakly_canonical(a, failedA);
    const std::filesystem::path canonicalB = std::filesystem::weakly_canonical(b, failedB);
    if (!failedA && !failedB && canonicalA == canonicalB) return true;
    return std::filesystem::equivalent(a, b, ignored);
}

std::string channelsText(int channels) {
    return channels == 1   ? "mono"
           : channels == 2 ? "stereo"
                           : std::to_string(channels) + " channels";
}

// The plug-in's name as it gives it, else the file's.
std::string effectName(const HostedEffect& effect, const std::string& pluginPath) {
    std::string name = effect.text(vst::effGetEffectName);
    if (name.empty()) name = effect.text(vst::effGetProductString);
    if (name.empty()) name = std::filesystem::path(pluginPath).stem().string();
    return name;
}

// Sets up a fresh instance: rate and block size, then program and settings,
// all before resume, as hosts prepare an effect for a render.
std::unique_ptr<HostedEffect> prepareEffect(const RenderRequest& request, int sampleRate,
                                            std::string& error) {
    std::shared_ptr<PluginLibrary> library = PluginLibrary::open(request.plugin, error);
    if (!library) return nullptr;
    HostSettings settings;
    settings.sampleRate = static_cast<float>(sampleRate);
    settings.blockSize = request.blockSize;
    std::unique_ptr<HostedEffect> effect = HostedEffect::create(library, error, settings);
    if (!effect) return nullptr;
    noteMissingInstallation(*effect);
    const vst::AEffect& record = *effect->record();
    if ((record.flags & vst::effFlagsCanReplacing) == 0 || record.processReplacing == nullptr) {
        error = request.plugin + " offers no replacing 32-bit processing";
        return nullptr;
    }
    if (record.numOutputs < 1) {
        error = request.plugin + " has no audio outputs";
        return nullptr;
    }
    effect->dispatch(vst::effOpen);
    effect->setSampleRate(settings.sampleRate);
    effect->setBlockSize(settings.blockSize);
    if (request.program) {
        const std::optional<vst::Int32> program = findProgram(*effect, *request.program, error);
        if (!program) return nullptr;
        selectProgram(*effect, *program);
    }
    if (!applySettings(*effect, request.settings, error)) return nullptr;
    effect->dispatch(vst::effMainsChanged, 0, 1);
    return effect;
}

// A parameter's value as a host shows it: the display text, and the label
// after a number ("Off", not "Off Hz").
std::string shownValue(const HostedEffect& effect, vst::Int32 index) {
    std::string shown = effect.parameterDisplay(index);
    const std::string label = effect.parameterLabel(index);
    const bool number = !shown.empty() && (std::isdigit(static_cast<unsigned char>(shown[0])) ||
                                           shown[0] == '-' || shown[0] == '.');
    if (!label.empty() && number) shown += " " + label;
    return shown;
}

// The plug-in, its program and each setting with the text the plug-in shows
// for it, read after all are set: a later setting may change how an earlier
// one shows. Without settings, every parameter as the program has it.
PlotCaption describeSetup(const HostedEffect& effect, const RenderRequest& request) {
    PlotCaption caption;
    caption.title = effectName(effect, request.plugin);
    if (effect.record()->numPrograms > 0) {
        const auto program = static_cast<vst::Int32>(effect.dispatch(vst::effGetProgram));
        caption.title += " \xc2\xb7 program " + std::to_string(program) + " \"" +
                         effect.text(vst::effGetProgramName) + "\"";
    }
    std::string ignored;
    for (const ParameterSetting& setting : request.settings) {
        const vst::Int32 index = findParameter(effect, setting.name, ignored).value_or(0);
        char value[32];
        std::snprintf(value, sizeof value, "%g", static_cast<double>(setting.value));
        const std::string shown = shownValue(effect, index);
        caption.settings += (caption.settings.empty() ? "" : ", ") + effect.parameterName(index) +
                            "=" + value + (shown.empty() ? "" : " (" + shown + ")");
    }
    if (!request.settings.empty()) return caption;
    for (vst::Int32 index = 0; index < effect.record()->numParams; ++index) {
        const std::string shown = shownValue(effect, index);
        caption.settings += (caption.settings.empty() ? "" : ", ") + effect.parameterName(index) +
                            (shown.empty() ? "" : " " + shown);
    }
    if (caption.settings.empty()) caption.settings = "no parameters";
    return caption;
}

// Renders into the claimed temporary file of the output; the caller renames
// it into place once everything that goes with it is written.
bool renderToFile(HostedEffect& effect, SoundFile& source, const RenderRequest& request,
                  const OutputFormat& format, int outputChannels, const StagedFile& output,
                  std::string& error) {
    const SoundFileShape input = source.shape();
    std::unique_ptr<SoundFile> sink =
        SoundFile::create(output.writingPath(), format, outputChannels, input.sampleRate, error);
    if (!sink) return false;
    ProgressBar progress(input.frames, shouldShowProgress(input.frames, input.sampleRate));
    RenderCounts counts;
    const bool rendered =
        renderFile(effect, source, *sink, request.blockSize, progress, counts, error);
    effect.dispatch(vst::effMainsChanged, 0, 0);
    if (!rendered) return false;
    if (!sink->close()) {
        error = "writing " + request.output + " failed";
        return false;
    }
    if (counts.nonFiniteSamples > 0)
        std::fprintf(stderr,
                     "crumbler-host render: warning: %lld output samples are not finite numbers "
                     "(NaN or infinity)\n",
                     static_cast<long long>(counts.nonFiniteSamples));
    return true;
}

}  // namespace

int runRender(Arguments args) {
    std::string error;
    const std::optional<RenderRequest> parsed = parseRenderRequest(args, error);
    if (!parsed) return fail(error, kArgumentError);
    const RenderRequest& request = *parsed;

    if (!std::filesystem::exists(request.input))
        return fail("no such input file: " + request.input);
    if (std::filesystem::is_directory(request.input))
        return fail(request.input + " is a folder, not a sound file");
    std::unique_ptr<SoundFile> source = SoundFile::openForReading(request.input, error);
    if (!source) return fail(error);
    const SoundFileShape input = source->shape();
    if (input.channels != 1 && input.channels != 2)
        return fail(request.input + " has " + std::to_string(input.channels) +
                    " channels: only mono and stereo files can be rendered");

    std::string note;
    const std::optional<OutputFormat> format =
        chooseOutputFormat(request.output, request.encoding, note, error);
    if (!format) return fail(error, kArgumentError);
    if (sameFile(request.input, request.output))
        return fail("the output " + request.output + " is the input file: choose another name",
                    kArgumentError);
    for (const std::string& plot : {request.plot, request.smallPlot})
        if (!plot.empty() && (sameFile(plot, request.input) || sameFile(plot, request.output)))
            return fail("the plot " + plot + " would replace the input or the output",
                        kArgumentError);

    // Every output is claimed before any work, so that a refused render
    // leaves nothing behind.
    StagedFile output(request.output);
    if (!output.claim(error)) return fail(error);
    struct Plot {
        const std::string& path;
        bool small;
        std::optional<StagedFile> file;
    };
    Plot plots[] = {{request.plot, false, {}}, {request.smallPlot, true, {}}};
    for (Plot& plot : plots)
        if (!plot.path.empty() && !plot.file.emplace(plot.path).claim(error)) return fail(error);

    std::unique_ptr<HostedEffect> effect = prepareEffect(request, input.sampleRate, error);
    if (!effect) return fail(error);
    if (!note.empty()) std::fprintf(stderr, "crumbler-host render: %s\n", note.c_str());

    const int outputChannels = effect->record()->numOutputs >= 2 ? 2 : 1;
    if (!renderToFile(*effect, *source, request, *format, outputChannels, output, error))
        return fail(error);
    PlotCaption caption = describeSetup(*effect, request);
    caption.subtitle = std::filesystem::path(request.input).filename().string() + " \xe2\x86\x92 " +
                       std::filesystem::path(request.output).filename().string() + " \xc2\xb7 " +
                       std::to_string(input.sampleRate) + " Hz \xc2\xb7 " +
                       channelsText(input.channels) + " in \xc2\xb7 block " +
                       std::to_string(request.blockSize) + " \xc2\xb7 " + describe(*format);
    for (const Plot& plot : plots)
        if (plot.file &&
            !drawRenderPlot(request.input, output.writingPath(),
                            {plot.file->writingPath(), plot.small, request.zoomAt}, caption, error))
            return fail(error);
    if (!output.commit(error)) return fail(error);
    for (Plot& plot : plots)
        if (plot.file && !plot.file->commit(error)) return fail(error);
    std::printf("%s: %.2f s, %d Hz, %s in, %s out, %s\n", request.output.c_str(),
                static_cast<double>(input.frames) / input.sampleRate, input.sampleRate,
                channelsText(input.channels).c_str(), channelsText(outputChannels).c_str(),
                describe(*format).c_str());
    for (const Plot& plot : plots)
        if (plot.file)
            std::printf("%s: %s\n", plot.path.c_str(), plot.small ? "small plot" : "plot");
    return 0;
}

}  // namespace host
