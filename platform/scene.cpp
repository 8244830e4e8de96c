/*
 * Creates the scene's items by name and finds them again. An add call looks the name up first, so
 * a repeated name returns the existing item. New items go into a deque, whose growth at the end
 * leaves earlier elements in place, so the plain pointers in the indexes and lists stay valid.
 */
#include "platform/scene.h"

#include <algorithm>

namespace mansion {

namespace {
template <class T, class Index>
T* lookup(const Index& index, std::string_view name) {
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}
}  // namespace

SceneObject& Scene::addObject(const std::string& name) {
    if (auto* o = object(name)) return *o;
    SceneObject& o = objectStore_.emplace_back(name);
    // The key is a view of the object's own name, not of the argument, whose text may be gone
    // after the call.
    objectIndex_.emplace(o.name(), &o);
    objectOrder_.push_back(&o);
    return o;
}

Picture& Scene::addPicture(const std::string& name) {
    if (auto* p = picture(name)) return *p;
    Picture& p = pictureStore_.emplace_back(Picture{name});
    pictureIndex_.emplace(p.name, &p);
    return p;
}

SoundClip& Scene::addClip(const std::string& name) {
    if (auto* c = clip(name)) return *c;
    SoundClip& c = clipStore_.emplace_back(SoundClip{name});
    clipIndex_.emplace(c.name, &c);
    return c;
}

AudioSource& Scene::addDirectorSource(const std::string& name) {
    if (auto* s = source(name)) return *s;
    AudioSource& s = sourceStore_.emplace_back(name, log_);
    sourceIndex_.emplace(s.name(), &s);
    sources_.push_back(&s);
    return s;
}

void Scene::addToSet(SceneSet set, SceneObject& o) {
    auto& list = sets_[static_cast<size_t>(set)];
    for (SceneObject* have : list)
        if (have == &o) return;
    list.push_back(&o);
    // The button is taken as it is now: one added to the object later stays out of lockButtons_,
    // and adding the object again returns early above.
    if (set == SceneSet::Lock && o.button()) lockButtons_.push_back(o.button());
}

SceneObject* Scene::object(std::string_view name) const { return lookup<SceneObject>(objectIndex_, name); }
Picture* Scene::picture(std::string_view name) const { return lookup<Picture>(pictureIndex_, name); }
SoundClip* Scene::clip(std::string_view name) const { return lookup<SoundClip>(clipIndex_, name); }
AudioSource* Scene::source(std::string_view name) const { return lookup<AudioSource>(sourceIndex_, name); }

}  // namespace mansion
