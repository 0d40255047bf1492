#include "hosting/lv2/lv2_plugin.h"

#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/presets/presets.h>
#include <lv2/ui/ui.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "hosting/lv2/bridged_effect.h"

namespace host {

namespace {

constexpr const char* kRdfsLabel = "http://www.w3.org/2000/01/rdf-schema#label";

// A lilv node the caller owns, freed when it goes.
struct Node {
    LilvNode* node;
    explicit Node(LilvNode* owned) : node(owned) {}
    ~Node() { lilv_node_free(node); }
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    std::string text() const { return node != nullptr ? lilv_node_as_string(node) : ""; }
};

std::string filePath(const LilvNode* fileUri) {
    if (fileUri == nullptr) return {};
    char* path = lilv_file_uri_parse(lilv_node_as_uri(fileUri), nullptr);
    std::string result = path != nullptr ? path : "";
    lilv_free(path);
    return result;
}

bool looksLikeUri(const std::string& text) {
    const std::size_t colon = text.find(':');
    return colon != std::string::npos && colon > 0 &&
           std::all_of(
               text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon),
               [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
}

// The plug-in whose bundle is folder, loading only that bundle.
const LilvPlugin* pluginInBundle(LilvWorld* world, const std::string& folder, std::string& error) {
    std::error_code ignored;
    std::string path = std::filesystem::absolute(folder, ignored).lexically_normal().string();
    if (path.empty() || path.back() != '/') path += '/';
    if (!std::filesystem::exists(path + "manifest.ttl")) {
        error = folder + " is a folder but no LV2 bundle: it has no manifest.ttl";
        return nullptr;
    }
    Node bundle(lilv_new_file_uri(world, nullptr, path.c_str()));
    lilv_world_load_bundle(world, bundle.node);
    const LilvPlugins* all = lilv_world_get_all_plugins(world);
    std::vector<const LilvPlugin*> found;
    LILV_FOREACH(plugins, i, all) {
        const LilvPlugin* candidate = lilv_plugins_get(all, i);
        if (lilv_node_equals(lilv_plugin_get_bundle_uri(candidate), bundle.node))
            found.push_back(candidate);
    }
    if (found.size() == 1) return found.front();
    if (found.empty()) {
        error = "the LV2 bundle " + folder + " describes no plug-in";
    } else {
        error = "the LV2 bundle " + folder + " holds " + std::to_string(found.size()) +
                " plug-ins; name one by its URI:";
        for (std::size_t i = 0; i < found.size(); ++i)
            error +=
                std::string(i == 0 ? " " : ", ") + lilv_node_as_uri(lilv_plugin_get_uri(found[i]));
    }
    return nullptr;
}

const LilvPlugin* installedPlugin(LilvWorld* world, const std::string& uri, std::string& error) {
    lilv_world_load_all(world);
    Node node(lilv_new_uri(world, uri.c_str()));
    const LilvPlugin* plugin =
        node.node != nullptr ? lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), node.node)
                             : nullptr;
    if (plugin == nullptr) {
        const char* path = std::getenv("LV2_PATH");
        error = "no LV2 plug-in <" + uri + "> is installed (searched " +
                (path != nullptr ? std::string("LV2_PATH=") + path
                                 : std::string("the default LV2_PATH")) +
                ")";
    }
    return plugin;
}

}  // namespace

bool Lv2Plugin::isLv2Reference(const std::string& reference) {
    std::error_code ignored;
    if (std::filesystem::is_directory(reference, ignored)) return true;
    return !std::filesystem::exists(reference, ignored) && looksLikeUri(reference);
}

std::shared_ptr<Lv2Plugin> Lv2Plugin::open(const std::string& reference, std::string& error) {
    LilvWorld* world = lilv_world_new();
    std::error_code ignored;
    const LilvPlugin* plugin = std::filesystem::is_directory(reference, ignored)
                                   ? pluginInBundle(world, reference, error)
                                   : installedPlugin(world, reference, error);
    if (plugin == nullptr) {
        lilv_world_free(world);
        return nullptr;
    }
    std::shared_ptr<Lv2Plugin> opened(new Lv2Plugin(world, plugin));
    if (!opened->describe(error)) return nullptr;
    return opened;
}

Lv2Plugin::Lv2Plugin(LilvWorld* lilvWorld, const LilvPlugin* lilvPlugin)
    : world(lilvWorld),
      plugin(lilvPlugin),
      mapFeature{LV2_URID__map, uridMap.mapFeatureData()},
      unmapFeature{LV2_URID__unmap, uridMap.unmapFeatureData()},
      features{&mapFeature, &unmapFeature, nullptr} {}

Lv2Plugin::~Lv2Plugin() { lilv_world_free(world); }

bool Lv2Plugin::describe(std::string& error) {
    pluginUri = lilv_node_as_uri(lilv_plugin_get_uri(plugin));
    bundle = filePath(lilv_plugin_get_bundle_uri(plugin));
    pluginName = Node(lilv_plugin_get_name(plugin)).text();
    authorName = Node(lilv_plugin_get_author_name(plugin)).text();
    const Node minorNode(lilv_world_get(world, lilv_plugin_get_uri(plugin),
                                        Node(lilv_new_uri(world, LV2_CORE__minorVersion)).node,
                                        nullptr));
    const Node microNode(lilv_world_get(world, lilv_plugin_get_uri(plugin),
                                        Node(lilv_new_uri(world, LV2_CORE__microVersion)).node,
                                        nullptr));
    if (minorNode.node != nullptr) minor = lilv_node_as_int(minorNode.node);
    if (microNode.node != nullptr) micro = lilv_node_as_int(microNode.node);

    const Node inputClass(lilv_new_uri(world, LV2_CORE__InputPort));
    const Node outputClass(lilv_new_uri(world, LV2_CORE__OutputPort));
    const Node audioClass(lilv_new_uri(world, LV2_CORE__AudioPort));
    const Node controlClass(lilv_new_uri(world, LV2_CORE__ControlPort));
    const Node optional(lilv_new_uri(world, LV2_CORE__connectionOptional));
    const std::uint32_t count = lilv_plugin_get_num_ports(plugin);
    std::vector<float> minimums(count), maximums(count), defaults(count);
    lilv_plugin_get_port_ranges_float(plugin, minimums.data(), maximums.data(), defaults.data());
    for (std::uint32_t i = 0; i < count; ++i) {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, i);
        Lv2Port described{i, Lv2Port::Kind::unconnected, "", "", 0.0f, 1.0f, 0.0f, {}};
        described.symbol = lilv_node_as_string(lilv_port_get_symbol(plugin, port));
        described.name = Node(lilv_port_get_name(plugin, port)).text();
        const bool input = lilv_port_is_a(plugin, port, inputClass.node);
        if (lilv_port_is_a(plugin, port, audioClass.node)) {
            described.kind = input ? Lv2Port::Kind::audioInput : Lv2Port::Kind::audioOutput;
        } else if (lilv_port_is_a(plugin, port, controlClass.node)) {
            described.kind = input ? Lv2Port::Kind::controlInput : Lv2Port::Kind::controlOutput;
        } else if (!lilv_port_has_property(plugin, port, optional.node)) {
            error = pluginUri + ": port " + described.symbol +
                    " is neither audio nor control, and crumbler-host cannot connect it";
            return false;
        }
        if (!std::isnan(minimums[i])) described.minimum = minimums[i];
        if (!std::isnan(maximums[i])) described.maximum = maximums[i];
        described.defaultValue = std::isnan(defaults[i]) ? described.minimum : defaults[i];
        if (LilvScalePoints* points = lilv_port_get_scale_points(plugin, port)) {
            LILV_FOREACH(scale_points, p, points) {
                const LilvScalePoint* point = lilv_scale_points_get(points, p);
                described.scalePoints.emplace_back(
                    lilv_node_as_float(lilv_scale_point_get_value(point)),
                    lilv_node_as_string(lilv_scale_point_get_label(point)));
            }
            lilv_scale_points_free(points);
        }
        portList.push_back(std::move(described));
    }

    const Node presetClass(lilv_new_uri(world, LV2_PRESETS__Preset));
    const Node label(lilv_new_uri(world, kRdfsLabel));
    LilvNodes* related = lilv_plugin_get_related(plugin, presetClass.node);
    LILV_FOREACH(nodes, i, related) {
        const LilvNode* preset = lilv_nodes_get(related, i);
        lilv_world_load_resource(world, preset);
        const Node name(lilv_world_get(world, preset, label.node, nullptr));
        presetList.push_back({lilv_node_as_uri(preset), name.text()});
    }
    lilv_nodes_free(related);
    std::sort(presetList.begin(), presetList.end(),
              [](const Lv2Preset& a, const Lv2Preset& b) { return a.uri < b.uri; });

    const Node x11Class(lilv_new_uri(world, LV2_UI__X11UI));
    LilvUIs* uis = lilv_plugin_get_uis(plugin);
    LILV_FOREACH(uis, i, uis) {
        const LilvUI* candidate = lilv_uis_get(uis, i);
        if (!ui && lilv_ui_is_a(candidate, x11Class.node))
            ui = Lv2UiBinary{lilv_node_as_uri(lilv_ui_get_uri(candidate)),
                             filePath(lilv_ui_get_bundle_uri(candidate)),
                             filePath(lilv_ui_get_binary_uri(candidate))};
    }
    lilv_uis_free(uis);
    return true;
}

vst::AEffect* Lv2Plugin::instantiate(vst::HostCallback host) {
    return BridgedEffect::create(shared_from_this(), host);
}

LilvInstance* Lv2Plugin::newInstance(double rate) const {
    return lilv_plugin_instantiate(plugin, rate, features);
}

void Lv2Plugin::applyPresetValues(std::size_t index,
                                  void (*set)(const char* symbol, float value, void* context),
                                  void* context) {
    if (index >= presetList.size()) return;
    const Node uri(lilv_new_uri(world, presetList[index].uri.c_str()));
    LilvState* state = lilv_state_new_from_world(world, uridMap.mapFeatureData(), uri.node);
    if (state == nullptr) return;
    struct Target {
        UridMap& urids;
        void (*set)(const char*, float, void*);
        void* context;
    } target{uridMap, set, context};
    lilv_state_restore(
        state, nullptr,
        [](const char* symbol, void* data, const void* value, uint32_t size, uint32_t type) {
            auto& to = *static_cast<Target*>(data);
            if (type == to.urids.map(LV2_ATOM__Float) && size == sizeof(float))
                to.set(symbol, *static_cast<const float*>(value), to.context);
            else if (type == to.urids.map(LV2_ATOM__Double) && size == sizeof(double))
                to.set(symbol, static_cast<float>(*static_cast<const double*>(value)), to.context);
            else if (type == to.urids.map(LV2_ATOM__Int) && size == sizeof(int32_t))
                to.set(symbol, static_cast<float>(*static_cast<const int32_t*>(value)), to.context);
        },
        &target, 0, nullptr);
    lilv_state_free(state);
}

}  // namespace host
