#pragma once
// What a test hands the host it starts as a program: its arguments and an environment of this
// process's own with some variables set or taken out, so that nothing reaches the real home.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace mansion::testing {

// Strings as the null-terminated array of C strings that execve and posix_spawn take.
class CStrings {
public:
    explicit CStrings(std::vector<std::string> strings) : strings_(std::move(strings)) {
        for (auto& s : strings_) pointers_.push_back(s.data());
        pointers_.push_back(nullptr);
    }
    CStrings(const CStrings&) = delete;
    CStrings& operator=(const CStrings&) = delete;

    char** data() { return pointers_.data(); }

private:
    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
};

using Env = std::map<std::string, std::optional<std::string>>;  // nullopt: remove the variable

// This process's environment with the variables of `env` set, or left out.
inline std::vector<std::string> childEnvironment(const Env& env) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        if (!env.count(kv.substr(0, kv.find('=')))) out.push_back(std::move(kv));
    }
    for (const auto& [k, v] : env)
        if (v) out.push_back(k + "=" + *v);
    return out;
}

// At a pseudo-terminal of the test's own: an xterm, the home and the data folder in `home`, and
// no size of the test's terminal.
inline Env terminalEnv(const std::string& home) {
    return {
        {"TERM", "xterm"}, {"HOME", home}, {"XDG_DATA_HOME", home}, {"COLUMNS", std::nullopt}, {"LINES", std::nullopt}};
}

}  // namespace mansion::testing
