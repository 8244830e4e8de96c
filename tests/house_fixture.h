#pragma once
// A continued game and the ways a test plays and reads it: taps that must land, what is shown,
// picture names, and the event log since a mark.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace mansion::testing {

using Saved = std::map<std::string, int32_t>;

class House {
public:
    std::unique_ptr<Game> game;

    // Continues a saved game from the title and plays `settleMs` after the start tap.
    void continueGame(Saved saved, int64_t settleMs, const std::string& extraScene = {}) {
        saved["sixyoki"] = 1;
        game = startedGame(saved, extraScene);
        tap("start");
        game->advance(settleMs);
    }

    // A tap that must be delivered.
    void tap(const std::string& name) {
        const Game::TapResult r = game->tap(name);
        EXPECT_TRUE(r.delivered) << name << ": " << r.message;
    }
    // Whether a tap was delivered.
    bool takes(const std::string& name) { return game->tap(name).delivered; }
    bool refused(const std::string& name) { return !takes(name); }
    void taps(const std::string& name, int times) {
        for (int k = 0; k < times; ++k) tap(name);
    }

    // The scene's object of that name; a name the scene lacks fails the test instead of crashing it.
    SceneObject* object(const std::string& name) const {
        SceneObject* o = game->engine().scene.object(name);
        if (!o) ADD_FAILURE() << "the scene has no object " << name;
        return o;
    }
    bool shown(const std::string& name) const {
        SceneObject* o = object(name);
        return o && o->shown();
    }
    static std::string picture(SceneObject* o) {
        if (!o) return "no object";
        Picture* p = o->image().picture();
        return p ? p->name : "none";
    }
    std::string picture(const std::string& name) const { return picture(object(name)); }
    // The main picture.
    std::string view() const { return picture(game->director().ga001); }

    int64_t now() const { return game->engine().scheduler.now(); }
    void advanceTo(int64_t t) { game->advance(t - now()); }

    // The log is read from a mark on: entries before it stay in the log but are not counted.
    void markLog() { mark_ = game->engine().log.entries().size(); }
    int countIf(const std::function<bool(const EventLog::Entry&)>& match) const {
        const auto& all = game->engine().log.entries();
        int n = 0;
        for (size_t i = mark_; i < all.size(); ++i)
            if (match(all[i])) ++n;
        return n;
    }
    int count(const std::string& line) const {
        return countIf([&](const EventLog::Entry& e) { return e.line() == line; });
    }
    int heard(const std::string& clip) const { return count("sound audioSource " + clip); }
    // Takes every entry not read yet, as lines; the mark goes back to the start.
    std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const auto& e : game->engine().log.take()) out.push_back(e.line());
        mark_ = 0;
        return out;
    }
    void forgetLog() { events(); }

private:
    size_t mark_ = 0;
};

// Steps called straight on a game whose start-up steps are over, timed from the call.
class Timeline : public House {
public:
    int64_t t0 = 0;

    // A saved game left at the title until its start-up steps are over.
    void atTitle(const std::string& extraScene = {}) {
        game = startedGame({{"sixyoki", 1}}, extraScene);
        game->advance(10000);
    }
    // Runs a starter (or any step) and makes its moment time 0.
    void begin(const char* step) {
        t0 = now();
        ASSERT_TRUE(game->director().call(step)) << step;
    }
    void until(int64_t ms) { game->advance(t0 + ms - now()); }
    // Due times of a name, counted from time 0.
    std::vector<int64_t> due(const std::string& name) {
        std::vector<int64_t> out;
        for (int64_t t : dueTimes(*game, name)) out.push_back(t - t0);
        return out;
    }
    size_t pending(const std::string& name) { return game->engine().scheduler.pending(name); }
};

}  // namespace mansion::testing
