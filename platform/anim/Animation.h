#pragma once
// Clips played by name on an object. One clip plays at a time: Play(name) stops the others and restarts
// the clip from 0, or from its end when its effective speed (the component's speed × the clip's speed) is
// negative, and applies that first pose at once. Each Update advances the playing clip by the frame's game
// time (real time with useRealTime, for interface animations that run while the game is paused), applies
// the pose, then fires the events passed on the way, in the order they were passed (backwards when the
// speed is negative). Every event fires once per pass of the clip: one at 0 on the first advance, one at
// the end when the end is reached, all of them in order when one long frame crosses several, and again on
// every loop. A pass of a ping-pong clip is one direction. A clip with wrap ONCE that reaches its end
// keeps the last pose and stops (IsPlaying turns false before its end events run); CLAMP_FOREVER holds
// the end pose and keeps playing.
//
// An event calls the named operation (published with CV_TYPE/CV_DESCRIBE) on the first component of the
// animated object that has it, with the event's argument if it has one. Once a handler stops or restarts
// a clip or deactivates the object, the rest of that frame's events are dropped (a pose that hides the
// object does not drop them: they were passed before it).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

namespace cv {

class Animation;

// The playback state of one clip on one object.
class AnimationState {
public:
    const std::string& name() const { return clip_->name; }
    const AnimationClip& clip() const { return *clip_; }
    float length() const { return clip_->length; }

    float speed = 1; // negative plays backwards
    WrapMode wrapMode = WrapMode::ONCE;

    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    void SetTime(float seconds);
    // 0 at the start, 1 at the end of the clip.
    float normalizedTime() const;
    void SetNormalizedTime(float t);

private:
    friend class Animation;
    explicit AnimationState(std::shared_ptr<const AnimationClip> clip);
    std::shared_ptr<const AnimationClip> clip_;
    float time_ = 0;
    bool playing_ = false;
    bool firedAtTime_ = false; // events at time_ have fired in this pass
    bool backward_ = false;    // ping-pong: on the way back
    // Each track's object and the parts its alpha or texture reach, found once per clip and kept until
    // Object::Structure moves.
    struct TrackTarget {
        Object* object = nullptr;
        std::vector<AlphaTarget*> alpha;
        std::vector<TextureTarget*> texture;
        // Per texture target: the key last applied and the picture it left, so an unchanged key costs
        // no look-up by path every frame.
        std::vector<std::pair<const std::string*, const void*>> applied;
    };
    std::vector<TrackTarget> targets_;
    const AnimationClip* targetsOf_ = nullptr;
    uint64_t targetsAt_ = 0;
};

class Animation : public Component {
public:
    Animation();
    ~Animation() override;

    bool useRealTime = false;
    // Plays `clip` whenever the object becomes active (pooled effects restart on every hand-out).
    bool playAutomatically = false;
    std::string clip; // the default clip: the first one added unless set
    float speed = 1;  // multiplies every clip's own speed

    // A clip with the name of one already added replaces it.
    AnimationState& AddClip(AnimationClip clip);
    AnimationState& AddClip(std::shared_ptr<AnimationClip> clip);
    AnimationState* GetState(std::string_view name);
    const AnimationState* GetState(std::string_view name) const;
    std::size_t ClipCount() const { return states_.size(); }

    bool Play();                      // the default clip
    bool Play(std::string_view name); // false (and a warning) when there is no such clip
    void Stop();                      // every clip, rewound
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // The clip last played (or the default one before any).
    AnimationState* CurrentState();
    float normalizedTime();
    void SetNormalizedTime(float t);
    // Applies the current clip's pose at its current time, playing or not.
    void Sample();
    // What Update does, with an explicit clip-clock step (seconds before speed).
    void Advance(float seconds);

    void OnEnable() override;
    void Update() override;

private:
    bool MoveTime(AnimationState& s, float delta);
    void CollectEvents(const AnimationState& s, float to, bool forward);
    void Apply(AnimationState& s);
    void FindTargets(AnimationState& s, const AnimationClip& clip);
    void CallEvent(const AnimationEvent& e);

    std::vector<std::unique_ptr<AnimationState>> states_;
    AnimationState* current_ = nullptr;
    uint64_t generation_ = 0;                // moves on every Play and Stop
    std::vector<const AnimationEvent*> due_; // scratch, reused every frame
};

} // namespace cv
