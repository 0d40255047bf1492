// same-samples A B: whether two sound files hold the same samples, bit for
// bit, whatever else their headers carry. Prints the first difference.
// A side may be several files of the same length joined by '+'
// (LEFT.wav+RIGHT.wav), their channels taken in that order, as hosts that
// keep each channel in a file of its own write them.
#include <sndfile.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool readFile(const std::string& path, SF_INFO& info, std::vector<float>& samples) {
    info = {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        std::fprintf(stderr, "same-samples: cannot read %s: %s\n", path.c_str(),
                     sf_strerror(nullptr));
        return false;
    }
    samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t got = sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    return got == info.frames;
}

// The files of one side, their channels side by side.
bool readAll(const std::string& paths, SF_INFO& info, std::vector<float>& samples) {
    std::vector<std::vector<float>> files;
    std::vector<int> channels;
    info = {};
    for (std::size_t start = 0; start <= paths.size();) {
        std::size_t end = paths.find('+', start);
        if (end == std::string::npos) end = paths.size();
        SF_INFO one{};
        files.emplace_back();
        if (!readFile(paths.substr(start, end - start), one, files.back())) return false;
        if (files.size() > 1 && one.frames != info.frames) {
            std::fprintf(stderr, "same-samples: the files of %s differ in length\n", paths.c_str());
            return false;
        }
        info.frames = one.frames;
        info.channels += one.channels;
        channels.push_back(one.channels);
        start = end + 1;
    }
    samples.clear();
    for (sf_count_t frame = 0; frame < info.frames; ++frame)
        for (std::size_t f = 0; f < files.size(); ++f)
            for (int c = 0; c < channels[f]; ++c)
                samples.push_back(files[f][static_cast<std::size_t>(frame * channels[f] + c)]);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: same-samples A B\n", stderr);
        return 2;
    }
    SF_INFO a{}, b{};
    std::vector<float> first, second;
    if (!readAll(argv[1], a, first) || !readAll(argv[2], b, second)) return 2;
    if (a.channels != b.channels || a.frames != b.frames) {
        std::printf("%s has %lld frames of %d channels, %s %lld of %d\n", argv[1],
                    static_cast<long long>(a.frames), a.channels, argv[2],
                    static_cast<long long>(b.frames), b.channels);
        return 1;
    }
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (std::memcmp(&first[i], &second[i], sizeof(float)) != 0) {
            std::printf("frame %zu, channel %zu: %.9g against %.9g\n",
                        i / static_cast<std::size_t>(a.channels),
                        i % static_cast<std::size_t>(a.channels), static_cast<double>(first[i]),
                        static_cast<double>(second[i]));
            return 1;
        }
    }
    std::printf("%lld frames of %d channels, the same bits\n", static_cast<long long>(a.frames),
                a.channels);
    return 0;
}
