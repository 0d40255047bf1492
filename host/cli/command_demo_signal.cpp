// crumbler-host demo-signal OUT [--seconds S] [--rate R]
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/cli/commands.h"
#include "host/render/demo_signal.h"
#include "host/cli/number_text.h"
#include "host/render/output_format.h"
#include "host/render/sound_file.h"
#include "host/render/staged_file.h"

namespace host {

namespace {

constexpr double kShortest = 0.1, kLongest = 600.0;
constexpr long kLowestRate = 8000, kHighestRate = 384000;

int fail(const std::string& message, int status) {
    std::fprintf(stderr, "crumbler-host demo-signal: %s\n", message.c_str());
    return status;
}

}  // namespace

int runDemoSignal(Arguments args) {
    std::string path;
    double seconds = 6.0;
    long rate = 44100;
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string_view arg = args[at];
        if ((arg == "--seconds" || arg == "--rate") && at + 1 < args.size()) {
            const std::string_view value = args[++at];
            if (arg == "--seconds") {
                const std::optional<double> parsed = parseDecimal(value);
                if (!parsed || *parsed < kShortest || *parsed > kLongest)
                    return fail("--seconds " + std::string(value) + ": give 0.1 to 600", 2);
                seconds = *parsed;
            } else {
                const std::optional<long> parsed = parseWholeNumber(value);
                if (!parsed || *parsed < kLowestRate || *parsed > kHighestRate)
                    return fail("--rate " + std::string(value) + ": give 8000 to 384000 Hz", 2);
                rate = *parsed;
            }
        } else if (path.empty() && !arg.starts_with("--")) {
            path = arg;
        } else {
            return fail("unexpected argument '" + std::string(arg) + "'", 2);
        }
    }
    if (path.empty())
        return fail("usage: crumbler-host demo-signal OUT [--seconds S] [--rate R]", 2);

    std::string note, error;
    const std::optional<OutputFormat> format = chooseOutputFormat(path, std::nullopt, note, error);
    if (!format) return fail(error, 2);
    StagedFile staged(path);
    if (!staged.claim(error)) return fail(error, 1);
    if (!note.empty()) std::fprintf(stderr, "crumbler-host demo-signal: %s\n", note.c_str());

    const DemoSignal signal = makeDemoSignal(seconds, static_cast<int>(rate));
    std::vector<float> interleaved(signal.left.size() * 2);
    for (std::size_t n = 0; n < signal.left.size(); ++n) {
        interleaved[2 * n] = signal.left[n];
        interleaved[2 * n + 1] = signal.right[n];
    }
    std::unique_ptr<SoundFile> file =
        SoundFile::create(staged.writingPath(), *format, 2, static_cast<int>(rate), error);
    if (!file) return fail(error, 1);
    if (!file->write(interleaved.data(), static_cast<std::int64_t>(signal.left.size())) ||
        !file->close())
        return fail("writing " + path + " failed", 1);
    if (!staged.commit(error)) return fail(error, 1);
    std::printf("%s: %.2f s, %ld Hz, stereo, %s\n", path.c_str(), seconds, rate,
                describe(*format).c_str());
    return 0;
}

}  // namespace host
