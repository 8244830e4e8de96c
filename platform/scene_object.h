/*
 * Holds the state of what the scene shows and plays: objects with an image and an optional button,
 * label and animation, and separate audio sources. Setters change only the state kept here, while
 * playing a clip or sound also writes to the event log. Pictures and sound clips are borrowed
 * pointers, so their owner must keep them alive.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/event_log.h"
#include "platform/types.h"

namespace mansion {

class SceneObject;

// The picture (and tint) shown by an object.
class Image {
public:
    Picture* picture() const { return picture_; }
    void setPicture(Picture* p) { picture_ = p; }
    const Colour& colour() const { return colour_; }
    void setColour(const Colour& c) { colour_ = c; }

private:
    Picture* picture_ = nullptr;
    Colour colour_{};
};

// A new button is interactable but has no handler until bind() gives it one; binding again
// replaces the old one.
class Button {
public:
    explicit Button(SceneObject& owner) : owner_(owner) {}
    SceneObject& owner() const { return owner_; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Name of the director method a tap calls; empty when the button is not bound.
    const std::string& handler() const { return handler_; }
    void bind(std::string handler) { handler_ = std::move(handler); }

private:
    SceneObject& owner_;
    bool interactable_ = true;
    std::string handler_;
};

class TextLabel {
public:
    explicit TextLabel(SceneObject& owner) : owner_(owner) {}
    SceneObject& owner() const { return owner_; }
    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    const Colour& colour() const { return colour_; }
    void setColour(const Colour& c) { colour_ = c; }

private:
    SceneObject& owner_;
    // One space, so a label whose text was never set does not test as empty.
    std::string text_ = " ";
    Colour colour_{};
};

class Animation {
public:
    Animation(SceneObject& owner, EventLog& log) : owner_(owner), log_(log) {}
    SceneObject& owner() const { return owner_; }
    void play(const std::string& clip);
    const std::string& lastClip() const { return last_; }

private:
    SceneObject& owner_;
    EventLog& log_;
    // Names the last clip started and says nothing of whether it still runs; empty before the
    // first play.
    std::string last_;
};

// The parts hold a reference to this object, so it must stay at one address once it has any: after
// a move they would still refer to the old place.
class SceneObject {
public:
    explicit SceneObject(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool shown() const { return shown_; }
    void setShown(bool on) { shown_ = on; }
    void show() { shown_ = true; }
    void hide() { shown_ = false; }

    Image& image() { return image_; }
    const Image& image() const { return image_; }
    // Null until addButton() is called; the label and animation below work the same way.
    Button* button() const { return button_.get(); }
    TextLabel* label() const { return label_.get(); }
    Animation* animation() const { return animation_.get(); }

    Button& addButton();
    TextLabel& addLabel();
    Animation& addAnimation(EventLog& log);

private:
    std::string name_;
    bool shown_ = false;
    Image image_;
    std::unique_ptr<Button> button_;
    std::unique_ptr<TextLabel> label_;
    std::unique_ptr<Animation> animation_;
};

// One of the sound players on the director's own object.
class AudioSource {
public:
    AudioSource(std::string name, EventLog& log) : name_(std::move(name)), log_(log) {}
    const std::string& name() const { return name_; }
    SoundClip* clip() const { return clip_; }
    void setClip(SoundClip* c) { clip_ = c; }
    float volume() const { return volume_; }
    void setVolume(float v) { volume_ = v; }  // may exceed 1: the engine boosts the bell
    bool playing() const { return playing_; }

    void playOnce(SoundClip* clip);
    void play();
    void stop();

private:
    std::string name_;
    EventLog& log_;
    SoundClip* clip_ = nullptr;
    float volume_ = 1.0f;
    // True from play() until stop(): playOnce() does not set it, and reaching the end of a clip
    // does not clear it.
    bool playing_ = false;
};

}  // namespace mansion
