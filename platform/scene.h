#pragma once
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/event_log.h"
#include "platform/scene_object.h"
#include "platform/types.h"

namespace mansion {

// Lists of objects the scene file names for the game: which buttons the input lock switches, which
// objects stage clearing and overlay clearing hide, which overlays the title screen hides.
enum class SceneSet { Lock, Hotspots, Overlays, TitleHide, Count };

// Owns every object, picture, sound clip and audio source of the one scene. Items are created
// once when the scene loads and live as long as the scene; pointers to them stay valid.
class Scene {
public:
    explicit Scene(EventLog& log) : log_(log) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    EventLog& log() const { return log_; }

    SceneObject& addObject(const std::string& name);
    Picture& addPicture(const std::string& name);
    SoundClip& addClip(const std::string& name);
    // The director's own sound players, in the order they sit on its object.
    AudioSource& addDirectorSource(const std::string& name);

    SceneObject* object(std::string_view name) const;
    Picture* picture(std::string_view name) const;
    SoundClip* clip(std::string_view name) const;
    AudioSource* source(std::string_view name) const;
    const std::vector<AudioSource*>& directorSources() const { return sources_; }
    const std::vector<SceneObject*>& objects() const { return objectOrder_; }

    // Adds the object to the set once; later additions of the same object change nothing.
    void addToSet(SceneSet set, SceneObject& o);
    const std::vector<SceneObject*>& set(SceneSet s) const { return sets_[static_cast<size_t>(s)]; }
    // The buttons of the lock set's objects.
    const std::vector<Button*>& lockButtons() const { return lockButtons_; }

private:
    template <class T>
    using Index = std::unordered_map<std::string_view, T*>;

    EventLog& log_;
    std::deque<SceneObject> objectStore_;
    std::deque<Picture> pictureStore_;
    std::deque<SoundClip> clipStore_;
    std::deque<AudioSource> sourceStore_;
    Index<SceneObject> objectIndex_;
    Index<Picture> pictureIndex_;
    Index<SoundClip> clipIndex_;
    Index<AudioSource> sourceIndex_;
    std::vector<SceneObject*> objectOrder_;
    std::vector<AudioSource*> sources_;
    std::vector<SceneObject*> sets_[static_cast<size_t>(SceneSet::Count)];
    std::vector<Button*> lockButtons_;
};

}  // namespace mansion
