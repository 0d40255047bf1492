// The floors of docs/ARCHITECTURE.md hold in the code: every file includes
// headers only of its own folder and of the folders its row names, and only
// backend folders include the window system's or the OS's headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Floor {
    bool anything = false;
    std::set<std::string> mayInclude;
};

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> backticked(const std::string& cell) {
    std::vector<std::string> names;
    static const std::regex name("`([^`]+)`");
    for (std::sregex_iterator it(cell.begin(), cell.end(), name), end; it != end; ++it)
        names.push_back((*it)[1]);
    return names;
}

// The rows of the table between the layer markers: folder -> what it may include.
std::map<std::string, Floor> readFloors(const std::string& document) {
    std::map<std::string, Floor> floors;
    const auto begin = document.find("<!-- layers");
    const auto end = document.find("<!-- end of layers -->");
    if (begin == std::string::npos || end == std::string::npos) return floors;
    std::istringstream rows(document.substr(begin, end - begin));
    for (std::string row; std::getline(rows, row);) {
        if (row.rfind("| `", 0) != 0) continue;
        const auto firstBar = row.find('|', 1);
        const auto lastBar = row.rfind('|', row.size() - 2);
        const std::vector<std::string> folder = backticked(row.substr(0, firstBar));
        if (folder.size() != 1) continue;
        const std::string allowed = row.substr(lastBar);
        Floor floor;
        floor.anything = allowed.find("any") != std::string::npos;
        for (const std::string& name : backticked(allowed)) floor.mayInclude.insert(name);
        floors[folder.front()] = floor;
    }
    return floors;
}

// The table's folder that owns path (the longest that holds it), "" for none.
std::string ownerOf(const std::string& path, const std::map<std::string, Floor>& floors) {
    std::string owner;
    for (const auto& [folder, floor] : floors)
        if (path.rfind(folder, 0) == 0 && folder.size() > owner.size()) owner = folder;
    return owner;
}

bool isSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".c" || ext == ".cpp" || ext == ".mm";
}

bool isBackend(const std::string& path) {
    static const std::regex backend("(^|/)(posix|win32|x11)/|_(posix|win32|x11)\\.(cpp|h)$");
    return std::regex_search(path, backend);
}

struct Finding {
    std::vector<std::string> wrongIncludes;
    std::vector<std::string> osHeaders;
    std::vector<std::string> outsideTheTable;
};

Finding inspect(const fs::path& root, const std::map<std::string, Floor>& floors) {
    Finding found;
    static const std::regex quoted(R"re(^\s*#\s*include\s+"([^"]+/[^"]+)")re");
    static const std::regex system(
        R"(^\s*#\s*include\s+<((X11/|windows\.h|windowsx\.h|shlobj|shellscalingapi|commctrl|dwmapi|gdiplus)[^>]*)>)");
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() &&
            (name.rfind("build", 0) == 0 || name[0] == '.' || name == "out" || name == "dist")) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !isSource(it->path())) continue;
        const std::string path = fs::relative(it->path(), root).generic_string();
        const std::string owner = ownerOf(path, floors);
        if (owner.empty()) {
            found.outsideTheTable.push_back(path);
            continue;
        }
        const Floor& floor = floors.at(owner);
        if (floor.anything) continue;
        std::istringstream lines(readWhole(it->path()));
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            std::smatch match;
            const std::string where = path + ":" + std::to_string(number);
            if (std::regex_search(line, match, quoted)) {
                const std::string included = ownerOf(match[1], floors);
                if (!included.empty() && included != owner && !floor.mayInclude.count(included))
                    found.wrongIncludes.push_back(where + " includes " + match[1].str());
            } else if (std::regex_search(line, match, system) && !isBackend(path)) {
                found.osHeaders.push_back(where + " includes <" + match[1].str() + ">");
            }
        }
    }
    return found;
}

std::string listed(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

TEST(Architecture, EveryIncludeKeepsToTheFloorsOfTheMap) {
    const fs::path root = CRUMBLER_SOURCE_ROOT;
    const std::map<std::string, Floor> floors =
        readFloors(readWhole(root / "docs/ARCHITECTURE.md"));
    ASSERT_GE(floors.size(), 10u) << "no table of floors in docs/ARCHITECTURE.md";
    for (const auto& [folder, floor] : floors)
        for (const std::string& below : floor.mayInclude)
            EXPECT_TRUE(floors.count(below)) << folder << " names " << below << ", not a row";

    const Finding found = inspect(root, floors);
    EXPECT_TRUE(found.wrongIncludes.empty())
        << "includes of folders their row does not name:" << listed(found.wrongIncludes);
    EXPECT_TRUE(found.osHeaders.empty())
        << "OS headers outside a backend folder:" << listed(found.osHeaders);
    EXPECT_TRUE(found.outsideTheTable.empty())
        << "sources in no folder of the table:" << listed(found.outsideTheTable);
}

}  // namespace
