// crumbler-render-raw PLUGIN FOLDER: renders every setting of the table
// through a fresh instance of PLUGIN into FOLDER/<setting>.f32 (interleaved
// little-endian float32). crumbler-render-raw --list names the settings.
#include <cstdio>
#include <string>

#include "hosting/box_routing.h"
#include "hosting/hosted_effect.h"
#include "host/raw/raw_render.h"

namespace {

bool writeFloats(const std::string& path, const std::vector<float>& samples) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written =
        std::fwrite(samples.data(), sizeof(float), samples.size(), file) == samples.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const host::RenderSetting& setting : host::renderSettings())
            std::printf("%s\n", setting.name);
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: crumbler-render-raw PLUGIN FOLDER | --list\n");
        return 2;
    }
    host::routeErrorBoxesToStandardError();
    // One load for every instance: the plug-in's process-wide noise table
    // then runs on from one setting to the next in the same way everywhere.
    std::string error;
    std::shared_ptr<host::PluginLibrary> library = host::PluginLibrary::open(argv[1], error);
    if (!library) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    for (const host::RenderSetting& setting : host::renderSettings()) {
        std::unique_ptr<host::HostedEffect> effect = host::HostedEffect::create(library, error);
        if (!effect) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        effect->start();
        const std::vector<float> render = host::renderSetting(*effect, setting, error);
        if (render.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        const std::string path = std::string(argv[2]) + "/" + setting.name + ".f32";
        if (!writeFloats(path, render)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
