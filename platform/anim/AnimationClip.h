#pragma once
// A named clip: tracks of keyframes on properties of the animated object or of a child (by path relative
// to it, "" for the object itself), and events that call a named operation at a time in the clip.
//
// Properties: local position x/y/z, local scale x/y, rotation z (degrees), alpha, visibility and texture.
// Alpha and texture reach the target through the AlphaTarget and TextureTarget interfaces below, which
// visual components implement: every component of the target object implementing one receives the value.
// Visibility sets the target object active (value >= 0.5) or inactive.
// Number tracks interpolate linearly by default; visibility and texture always step (a key holds its value
// until the next key).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace cv {

// Implemented by visual components whose opacity an animation drives.
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual void SetAlpha(float alpha) = 0;
};

// Implemented by visual components whose texture an animation swaps (a texture path such as
// "texture/character/Angel_1").
class TextureTarget {
public:
    virtual ~TextureTarget() = default;
    virtual void SetTexturePath(const std::string& path) = 0;
    // The picture now shown, so an animation can tell its last key still stands and skip the look-up;
    // null when the target cannot say (the key is then applied every frame).
    virtual const void* ShownTexture() const { return nullptr; }
};

enum class WrapMode { ONCE, LOOP, PING_PONG, CLAMP_FOREVER };

enum class AnimatedProperty {
    POSITION_X,
    POSITION_Y,
    POSITION_Z,
    SCALE_X,
    SCALE_Y,
    ROTATION_Z,
    ALPHA,
    VISIBLE,
    TEXTURE
};

enum class Interpolation { LINEAR, STEP };

struct Keyframe {
    float time = 0;
    float value = 0;
    std::string text; // texture tracks
};

struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::POSITION_X;
    Interpolation interpolation = Interpolation::LINEAR;
    std::vector<Keyframe> keys; // kept in time order

    AnimationTrack& Key(float time, float value);
    AnimationTrack& Key(float time, std::string texturePath);
    float Evaluate(float time) const;
    const std::string& EvaluateText(float time) const;
    bool IsStepped() const;
};

struct AnimationEvent {
    float time = 0;
    std::string handler;
    Value argument; // monostate: the handler is called without one
};

struct AnimationClip {
    std::string name;
    float length = 0; // seconds; 0: the last key or event time
    WrapMode wrapMode = WrapMode::ONCE;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events; // kept in time order

    AnimationClip() = default;
    AnimationClip(std::string name_, float length_, WrapMode wrap = WrapMode::ONCE)
        : name(std::move(name_)), length(length_), wrapMode(wrap) {}

    AnimationTrack& AddTrack(std::string path, AnimatedProperty property);
    AnimationClip& AddEvent(float time, std::string handler, Value argument = {});
    // Sorts keys and events and fills in a missing length; Animation::AddClip calls it.
    void Finish();
};

} // namespace cv
