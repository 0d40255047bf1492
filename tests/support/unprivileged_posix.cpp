#include "tests/support/unprivileged.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "tests/support/temporary_folder.h"

namespace testing_support {

namespace {

constexpr int kNoUser = 255;
constexpr const char* kSanitizerOptions[] = {"ASAN_OPTIONS", "LSAN_OPTIONS", "TSAN_OPTIONS",
                                             "UBSAN_OPTIONS"};

// The options with every suppressions file replaced by a copy in folder,
// readable by everyone.
std::string withReadableFiles(const std::string& options, const std::filesystem::path& folder) {
    const std::string key = "suppressions=";
    std::string result;
    std::size_t start = 0;
    while (start <= options.size()) {
        std::size_t end = options.find(':', start);
        if (end == std::string::npos) end = options.size();
        std::string option = options.substr(start, end - start);
        if (option.compare(0, key.size(), key) == 0) {
            const std::filesystem::path original = option.substr(key.size());
            const std::filesystem::path copy = folder / original.filename();
            std::error_code ignored;
            std::filesystem::copy_file(original, copy,
                                       std::filesystem::copy_options::overwrite_existing, ignored);
            ::chmod(copy.c_str(), 0644);
            option = key + copy.string();
        }
        result += (result.empty() ? "" : ":") + option;
        start = end + 1;
    }
    return result;
}

// The sanitizer options the child is to see, their files copied into folder.
std::vector<std::pair<const char*, std::string>> handedOptions(
    const std::filesystem::path& folder) {
    std::vector<std::pair<const char*, std::string>> handed;
    for (const char* name : kSanitizerOptions) {
        const char* options = std::getenv(name);
        if (options != nullptr) handed.emplace_back(name, withReadableFiles(options, folder));
    }
    return handed;
}

}  // namespace

std::optional<OrdinaryUserRun> runAsOrdinaryUser(const std::function<int()>& check) {
    const bool root = ::geteuid() == 0;
    const TemporaryFolder handed;
    ::chmod(handed.path().c_str(), 0755);
    const auto options = handedOptions(handed.path());
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return std::nullopt;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[1]);
        for (const auto& [name, value] : options) ::setenv(name, value.c_str(), 1);
        if (root &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(kNoUser);
        const int status = check();
        std::fflush(nullptr);
        ::_exit(status);
    }
    ::close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0) {
        if (got > 0)
            output.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            break;
    }
    ::close(pipeEnds[0]);
    int status = 0;
    const bool ended = ::waitpid(child, &status, 0) == child && WIFEXITED(status);
    if (!ended || WEXITSTATUS(status) == kNoUser) return std::nullopt;
    return OrdinaryUserRun{WEXITSTATUS(status), output};
}

}  // namespace testing_support
