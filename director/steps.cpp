// The name table of the parameterless methods, for delayed calls and button bindings.
#include <array>
#include <unordered_map>

#include "director/game_director.h"

namespace mansion {

namespace {

using Method = void (GameDirector::*)();

struct Entry {
    std::string_view name;
    Method method;
};

constexpr Entry kSteps[] = {
#define GD_STEP(n) {#n, &GameDirector::n},
#include "director/all_steps.def"
#undef GD_STEP
};

const std::unordered_map<std::string_view, Method>& byName() {
    static const std::unordered_map<std::string_view, Method> table = [] {
        std::unordered_map<std::string_view, Method> m;
        for (const Entry& e : kSteps) m.emplace(e.name, e.method);
        return m;
    }();
    return table;
}

}  // namespace

bool GameDirector::call(std::string_view name) {
    const auto& table = byName();
    auto it = table.find(name);
    if (it == table.end()) return false;  // a call to a name with no method does nothing
    (this->*(it->second))();
    return true;
}

// The method is copied out first: calling through the table element itself trips the sanitizer
// build's bounds check.
void GameDirector::call(Step step) {
    const Method method = kSteps[static_cast<size_t>(step)].method;
    (this->*method)();
}

bool GameDirector::hasStep(std::string_view name) { return byName().count(name) != 0; }

std::string_view GameDirector::stepName(Step step) { return kSteps[static_cast<size_t>(step)].name; }

}  // namespace mansion
