#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "director/save_keys.h"
#include "director/shared_array.h"
#include "platform/engine.h"

namespace mansion {

// The name of every parameterless method, checked when the code compiles.
enum class Step : uint16_t {
#define GD_STEP(n) n,
#include "director/all_steps.def"
#undef GD_STEP
};

// One delayed call of a timeline: the step and its delay in whole milliseconds from the moment
// the timeline is issued. Timelines are constant tables of these, issued at once.
struct Cue {
    int32_t ms;
    Step step;
};

// Creating and destroying the 1,733 fields happens once a game; optimising those two bodies takes
// tens of seconds of compile time and buys nothing.
#if defined(__GNUC__) && !defined(__clang__)
#define GD_UNOPTIMISED __attribute__((optimize("O0")))
#else
#define GD_UNOPTIMISED
#endif

// The whole game: every piece of state is a field of this one object, and every tap handler and
// delayed step is one of its parameterless methods.
class GameDirector {
public:
    // Creation: every field gets its default; nothing is read and nothing is called.
    GD_UNOPTIMISED explicit GameDirector(Engine& engine);
    // Out of line, so that destroying the fields is compiled once and not in every user.
    GD_UNOPTIMISED ~GameDirector();
    GameDirector(const GameDirector&) = delete;
    GameDirector& operator=(const GameDirector&) = delete;

    Engine& engine() const { return engine_; }

    // ---- fields ----
#define GD_INT(n, d, saved) int32_t n = d;
#define GD_STR(n, text) std::string n;
#define GD_INTARR(n, len, saved) IntArray n;
#define GD_STRARR(n, len, cells) StringArray n;
#define GD_COLOUR(n, alpha) Colour n{1.0f, 1.0f, 1.0f, alpha};
#define GD_OBJ(n) SceneObject* n = nullptr;
#define GD_PIC(n) Picture* n = nullptr;
#define GD_BTN(n) Button* n = nullptr;
#define GD_LABEL(n) TextLabel* n = nullptr;
#define GD_CLIP(n) SoundClip* n = nullptr;
#define GD_SOURCE(n) AudioSource* n = nullptr;
#define GD_ANIM(n) Animation* n = nullptr;
#define GD_ADUTIL(n) AdUtility* n = nullptr;
#include "tables/fields.def"
#include "director/field_macros_undef.h"

    // ---- parameterless methods: tap handlers, delayed steps and shared operations ----
#define GD_STEP(n) void n();
#include "director/all_steps.def"
#undef GD_STEP

    // ---- routines with arguments, by subsystem ----
#include "director/all_routines.inc"

    // Lifecycle calls from the engine.
    void onStart();
    void onPause(bool paused);
    void onStartPlaying(const std::string& a, const std::string& b);

    // Runs the parameterless method of that name; false (and nothing happens) when there is none.
    bool call(std::string_view name);
    void call(Step step);
    static bool hasStep(std::string_view name);
    static std::string_view stepName(Step step);

    // Delayed calls. The scheduler keeps names (the engine's calls go by name); the director only
    // issues names that exist.
    void later(Step step, double seconds) { engine_.scheduler.later(stepName(step), seconds); }
    void cancel(Step step) { engine_.scheduler.cancel(stepName(step)); }
    void laterMs(Step step, int32_t ms) { engine_.scheduler.laterMs(stepName(step), ms); }
    // Whether a call of the step is still to run.
    bool isPending(Step step) const { return engine_.scheduler.pending(stepName(step)) > 0; }
    // Runs a call of the step that is still to come now instead: a close's late step, before what
    // opens in its frame would be taken down by it.
    void runPendingNow(Step step) {
        if (!isPending(step)) return;
        cancel(step);
        call(step);
    }
    // Issues every call of a timeline at once, in table order.
    void issue(std::span<const Cue> timeline) {
        for (const Cue& c : timeline) laterMs(c.step, c.ms);
    }
    // Issues a timeline that runs under the input lock its caller set. While any of its steps is
    // still to run, the lock is the timeline's: closing a close-up gives back the slots only.
    void issueLocked(std::span<const Cue> timeline);
    bool lockedTimelineRunning() const;
    bool inputHeldElsewhere() const;
    // Cancels every pending call of each step named.
    void cancelEach(std::span<const Step> steps) {
        for (Step s : steps) cancel(s);
    }
    void playOnce(SoundClip* clip) { audioSource->playOnce(clip); }

    // The scene's `animated` lines: which animation field the start routine binds to which object.
    struct AnimationBinding {
        Animation* GameDirector::*field;
        SceneObject* object;
    };
    // An object listed twice is bound once.
    void addAnimationBinding(AnimationBinding b) {
        for (const AnimationBinding& have : animationBindings_)
            if (have.object == b.object) return;
        animationBindings_.push_back(b);
    }

private:
    Engine& engine_;
    SavedMirror savedMirror_;
    // The locked timelines issued and not yet known to be over; pruned on each issue.
    std::vector<std::span<const Cue>> lockedTimelines_;
    std::vector<AnimationBinding> animationBindings_;
};

}  // namespace mansion
