/*
 * Attaches optional parts to scene objects and turns clip and sound calls into log entries.
 */
#include "platform/scene_object.h"

namespace mansion {

void Animation::play(const std::string& clip) {
    last_ = clip;
    log_.record(EventLog::Kind::Clip, owner_.name() + " " + clip);
}

Button& SceneObject::addButton() {
    // A second call returns the same button, so a handler already bound to it is kept.
    if (!button_) button_ = std::make_unique<Button>(*this);
    return *button_;
}

TextLabel& SceneObject::addLabel() {
    if (!label_) label_ = std::make_unique<TextLabel>(*this);
    return *label_;
}

Animation& SceneObject::addAnimation(EventLog& log) {
    if (!animation_) animation_ = std::make_unique<Animation>(*this, log);
    return *animation_;
}

// Leaves clip_ and playing_ alone, so a one-off sound does not change the state that play() set.
void AudioSource::playOnce(SoundClip* clip) {
    log_.record(EventLog::Kind::Sound, name_ + " " + (clip ? clip->name : std::string("none")));
}

void AudioSource::play() {
    playing_ = true;
    log_.record(EventLog::Kind::Sound, name_ + " play " + (clip_ ? clip_->name : std::string("none")));
}

void AudioSource::stop() {
    playing_ = false;
    log_.record(EventLog::Kind::Sound, name_ + " stop");
}

}  // namespace mansion
