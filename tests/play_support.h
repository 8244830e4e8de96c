#pragma once
// Playing the game the way a person would, for random play and the search for traps: a step is a
// tap on something that takes a tap now, or a wait. Steps print as host script lines, so a
// failing run can be replayed with `mansion --script`.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace mansion::testing {

struct PlayStep {
    std::string tap;  // object name; empty for a wait
    int64_t waitMs = 0;
    size_t replayLine = 0;  // where a step read from a replay stands in it

    std::string line() const {
        if (!tap.empty()) return "tap " + tap;
        std::ostringstream out;
        out << "wait " << waitMs / 1000 << "." << (waitMs % 1000) / 100 << (waitMs % 100) / 10 << waitMs % 10;
        return out.str();
    }
};

// The taps and waits of a replay's first launch (up to its #relaunch); its queries and expected
// lines are left out.
inline std::vector<PlayStep> replaySteps(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<PlayStep> steps;
    size_t n = 0;
    for (std::string l; std::getline(in, l);) {
        ++n;
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (l == "#relaunch") break;
        if (l.rfind("tap ", 0) == 0) steps.push_back({l.substr(4), 0, n});
        if (l.rfind("wait ", 0) == 0) steps.push_back({"", std::llround(std::stod(l.substr(5)) * 1000), n});
    }
    return steps;
}

inline std::string scriptOf(const std::vector<PlayStep>& steps) {
    std::string out;
    for (const auto& s : steps) out += s.line() + "\n";
    return out;
}

// Names of the objects whose buttons take a tap now, in scene order.
inline std::vector<std::string> tappableNames(Game& g) {
    std::vector<std::string> out;
    for (const Button* b : g.tappable()) out.push_back(b->owner().name());
    return out;
}

// Plays the steps; a tap the game refuses does nothing, as on the phone. False when one was refused.
inline bool replay(Game& g, const std::vector<PlayStep>& steps) {
    bool all = true;
    for (const auto& s : steps) {
        if (!s.tap.empty())
            all = g.tap(s.tap).delivered && all;
        else
            g.advance(s.waitMs);
    }
    return all;
}

inline std::unique_ptr<Game> replayed(const std::map<std::string, int32_t>& saved, const std::vector<PlayStep>& steps) {
    auto g = startedGame(saved);
    replay(*g, steps);
    return g;
}

// Where the player is not stuck: the title, the in-game menu or its button, or an end screen's title
// button takes a tap.
inline bool canLeave(Game& g) {
    GameDirector& d = g.director();
    for (const Button* b : g.tappable())
        if (b == d.xhazimekara || b == d.xmenu || b == d.xmenuT || b == d.xboTAI || b == d.xboTAI2) return true;
    return false;
}

// What a person sees, and what is saved: two states alike in this are one state to the search.
inline size_t fingerprint(Game& g) {
    size_t h = 1469598103934665603ull;
    auto mix = [&](size_t v) { h = (h ^ v) * 1099511628211ull; };
    for (SceneObject* o : g.engine().scene.objects()) {
        mix(o->shown());
        mix(reinterpret_cast<size_t>(o->image().picture()));
        if (o->button()) mix(o->button()->interactable());
        if (o->label()) mix(std::hash<std::string>{}(o->label()->text()));
    }
    for (const auto& [k, v] : savedValues(g)) mix(std::hash<std::string>{}(k) ^ static_cast<size_t>(v));
    mix(std::hash<std::string>{}(g.director().onitem));
    return h;
}

// A bounded search from the state the steps reach for a way to the title or the menu: every
// sequence of up to `depth` taps, each followed by a long wait (timed sequences end by themselves),
// breadth first, a state seen before not searched twice, at most `budget` tries. Replays from the
// start for every try. Returns the way found, or nullopt for a trap.
inline std::optional<std::vector<PlayStep>> wayOut(const std::map<std::string, int32_t>& saved,
                                                   const std::vector<PlayStep>& steps, int depth,
                                                   size_t budget = 3000) {
    size_t tries = 0;
    const PlayStep settle{"", 30000};
    std::vector<std::vector<PlayStep>> frontier{{}};
    std::set<size_t> seen;
    for (int level = 0; level <= depth; ++level) {
        std::vector<std::vector<PlayStep>> next;
        for (const auto& path : frontier) {
            if (++tries > budget) return std::nullopt;
            auto trial = steps;
            trial.insert(trial.end(), path.begin(), path.end());
            auto g = replayed(saved, trial);
            if (canLeave(*g)) return path;
            g->advance(settle.waitMs);
            if (canLeave(*g)) {
                auto way = path;
                way.push_back(settle);
                return way;
            }
            if (level == depth || !seen.insert(fingerprint(*g)).second) continue;
            for (const auto& name : tappableNames(*g)) {
                auto longer = path;
                longer.push_back(settle);
                longer.push_back({name, 0});
                next.push_back(std::move(longer));
            }
        }
        frontier = std::move(next);
    }
    return std::nullopt;
}

}  // namespace mansion::testing
