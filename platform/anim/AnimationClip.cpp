/*
 * Builds keyframe tracks and events, and works out a track's value at a given time. Key inserts in
 * time order, and both Evaluate and EvaluateText find the key in force by binary search, so they
 * depend on that order. Finish restores it for keys pushed directly into a track, orders the
 * events and settles a missing length.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace cv {

bool AnimationTrack::IsStepped() const {
    // Visibility and textures step whatever interpolation says: nothing lies halfway between two
    // of their values.
    return interpolation == Interpolation::STEP || property == AnimatedProperty::VISIBLE ||
           property == AnimatedProperty::TEXTURE;
}

AnimationTrack& AnimationTrack::Key(float time, float value) {
    Keyframe k;
    k.time = time;
    k.value = value;
    // Upper bound: a second key at the same time follows the first (a jump).
    auto at = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& key) { return t < key.time; });
    keys.insert(at, std::move(k));
    return *this;
}

AnimationTrack& AnimationTrack::Key(float time, std::string texturePath) {
    Keyframe k;
    k.time = time;
    k.text = std::move(texturePath);
    auto at = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& key) { return t < key.time; });
    keys.insert(at, std::move(k));
    return *this;
}

namespace {

// The last key at or before the time (the first key before it starts).
std::size_t KeyAtOrBefore(const std::vector<Keyframe>& keys, float time) {
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& key) { return t < key.time; });
    // The search lands one past the wanted key. At the very start there is nothing to step back
    // to, and 0 - 1 would wrap to a huge index.
    if (it == keys.begin())
        return 0;
    return static_cast<std::size_t>(it - keys.begin()) - 1;
}

} // namespace

float AnimationTrack::Evaluate(float time) const {
    if (keys.empty())
        return 0;
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    const std::size_t i = KeyAtOrBefore(keys, time);
    const Keyframe& a = keys[i];
    if (IsStepped() || i + 1 >= keys.size())
        return a.value;
    const Keyframe& b = keys[i + 1];
    const float span = b.time - a.time;
    if (span <= 0)
        return b.value;
    // Keys (0, 10) and (2, 20) at time 0.5 give 10 + 10 * 0.25 = 12.5.
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

const std::string& AnimationTrack::EvaluateText(float time) const {
    static const std::string empty;
    if (keys.empty())
        return empty;
    // Callers get a reference to the key's own string, good only while keys is left unchanged.
    return keys[KeyAtOrBefore(keys, time)].text;
}

AnimationTrack& AnimationClip::AddTrack(std::string path, AnimatedProperty property) {
    AnimationTrack t;
    t.path = std::move(path);
    t.property = property;
    tracks.push_back(std::move(t));
    // The reference points into tracks, so the next AddTrack may invalidate it: finish adding keys
    // to one track before adding another.
    return tracks.back();
}

AnimationClip& AnimationClip::AddEvent(float time, std::string handler, Value argument) {
    events.push_back({time, std::move(handler), std::move(argument)});
    return *this;
}

void AnimationClip::Finish() {
    // Stable: events at one time fire in the order they were added.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    for (AnimationTrack& t : tracks)
        std::stable_sort(t.keys.begin(), t.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (length > 0)
        return;
    // Comes after the sorts, because back() is the latest entry only in a sorted list. Last keys
    // at 0.5 and 1.2 with a last event at 1.5 give 1.5; an empty clip stays at 0.
    float end = 0;
    for (const AnimationTrack& t : tracks)
        if (!t.keys.empty())
            end = std::max(end, t.keys.back().time);
    if (!events.empty())
        end = std::max(end, events.back().time);
    length = end;
}

} // namespace cv
