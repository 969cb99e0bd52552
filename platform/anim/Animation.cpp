/*
 * Plays keyframed clips on an object, one at a time, posing it and its children and calling
 * handlers for the events passed. Play picks the current state and shows its starting pose; from
 * then on Update calls Advance, where MoveTime moves the state's time and fills due_, Apply writes
 * the tracks to their targets, and CallEvent runs last. Play and Stop raise generation_, by which
 * a running Advance learns that its remaining events are out of date. Targets found for the tracks
 * are kept in the state until the clip or the object structure changes.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"

namespace cv {
namespace {

// A tiny looping clip in a long frame would otherwise spin; no real clip comes near this.
constexpr int kMaxPassesPerFrame = 1000;

} // namespace

// Members are initialised in their declared order, so wrapMode must be declared ahead of clip_:
// once the argument has been moved from, it is null.
AnimationState::AnimationState(std::shared_ptr<const AnimationClip> clip)
    : wrapMode(clip->wrapMode), clip_(std::move(clip)) {}

// Jumps without firing what lies between and without posing the object; Sample shows the new pose.
// With firedAtTime_ cleared, an event exactly at the new time fires on the next move.
void AnimationState::SetTime(float seconds) {
    time_ = std::clamp(seconds, 0.0f, std::max(0.0f, length()));
    firedAtTime_ = false;
}

float AnimationState::normalizedTime() const { return length() > 0 ? time_ / length() : 0.0f; }

void AnimationState::SetNormalizedTime(float t) { SetTime(t * length()); }

Animation::Animation() = default;
Animation::~Animation() = default;

AnimationState& Animation::AddClip(AnimationClip c) {
    return AddClip(std::make_shared<AnimationClip>(std::move(c)));
}

AnimationState& Animation::AddClip(std::shared_ptr<AnimationClip> c) {
    c->Finish();
    if (AnimationState* existing = GetState(c->name)) {
        existing->clip_ = std::move(c);
        // Forces a new target search. Comparing addresses alone could miss the change if a new
        // clip came to lie where a freed one was.
        existing->targetsOf_ = nullptr;
        existing->wrapMode = existing->clip_->wrapMode;
        existing->time_ = std::min(existing->time_, existing->length());
        return *existing;
    }
    if (clip.empty())
        clip = c->name;
    // States are held by pointer so that current_ and the references handed out stay valid when
    // the vector grows.
    states_.push_back(std::unique_ptr<AnimationState>(new AnimationState(std::move(c))));
    return *states_.back();
}

AnimationState* Animation::GetState(std::string_view name) {
    for (auto& s : states_)
        if (s->name() == name)
            return s.get();
    return nullptr;
}

const AnimationState* Animation::GetState(std::string_view name) const {
    for (auto& s : states_)
        if (s->name() == name)
            return s.get();
    return nullptr;
}

bool Animation::Play() { return Play(clip); }

bool Animation::Play(std::string_view name) {
    AnimationState* s = GetState(name);
    if (!s) {
        Log::Warning("Animation: no clip \"" + std::string(name) + "\" on " +
                     (gameObject ? gameObject->name : std::string("?")));
        return false;
    }
    for (auto& other : states_)
        other->playing_ = false;
    ++generation_;
    current_ = s;
    // Played backward, a clip begins at its end: speed -1 and state speed 1 start a 2 second clip
    // at 2.
    s->time_ = speed * s->speed < 0 ? s->length() : 0.0f;
    s->firedAtTime_ = false;
    s->backward_ = false;
    s->playing_ = true;
    // Poses the object now rather than at the next Update. Events at the starting time wait for
    // the first move.
    Apply(*s);
    return true;
}

// Rewinds the states without calling Apply, so the object keeps the pose it has; current_ stays
// set too.
void Animation::Stop() {
    ++generation_;
    for (auto& s : states_) {
        s->playing_ = false;
        s->time_ = 0;
        s->firedAtTime_ = false;
        s->backward_ = false;
    }
}

void Animation::Stop(std::string_view name) {
    AnimationState* s = GetState(name);
    if (!s)
        return;
    // Only the current clip has events pending in Advance, so stopping another one must not cancel
    // them.
    if (s == current_)
        ++generation_;
    s->playing_ = false;
    s->time_ = 0;
    s->firedAtTime_ = false;
    s->backward_ = false;
}

bool Animation::IsPlaying() const {
    for (auto& s : states_)
        if (s->playing_)
            return true;
    return false;
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = GetState(name);
    return s && s->playing_;
}

AnimationState* Animation::CurrentState() { return current_ ? current_ : GetState(clip); }

float Animation::normalizedTime() {
    AnimationState* s = CurrentState();
    return s ? s->normalizedTime() : 0.0f;
}

void Animation::SetNormalizedTime(float t) {
    if (AnimationState* s = CurrentState())
        s->SetNormalizedTime(t);
}

void Animation::Sample() {
    if (AnimationState* s = CurrentState())
        Apply(*s);
}

void Animation::OnEnable() {
    if (playAutomatically && !clip.empty())
        Play(clip);
}

void Animation::Update() { Advance(useRealTime ? Time::RealDelta() : Time::DeltaTime()); }

void Animation::Advance(float seconds) {
    AnimationState* s = current_;
    if (!s || !s->playing_)
        return;
    // Held so that a handler replacing this clip cannot free the events being fired.
    const std::shared_ptr<const AnimationClip> held = s->clip_;
    const float delta = seconds * speed * s->speed;
    due_.clear();
    const bool finished = delta != 0 && MoveTime(*s, delta);
    // Cleared before the handlers run, so that one which calls Play on the finished clip is not
    // undone here afterwards.
    if (finished)
        s->playing_ = false;
    // Read ahead of Apply, because activating an object there may run OnEnable and with it Play,
    // which makes the listed events obsolete.
    const uint64_t generation = generation_;
    Apply(*s);
    // The events were passed before the pose could hide the object; only a handler's doing stops them.
    const bool activeAfterPose = IsActiveAndEnabled();
    // Index loop: the list is ours, but a handler may call Advance on this component again.
    for (std::size_t i = 0; i < due_.size(); ++i) {
        if (generation_ != generation || (activeAfterPose && !IsActiveAndEnabled()))
            break;
        CallEvent(*due_[i]);
    }
}

// Moves the clip's time by delta (clip seconds, signed) and lists the events passed. True when a ONCE
// clip has reached its end.
bool Animation::MoveTime(AnimationState& s, float delta) {
    const float length = s.length();
    const bool pingPong = s.wrapMode == WrapMode::PING_PONG;
    // A returning PING_PONG pass flips the sign: delta 0.1 with backward_ set moves toward 0, and
    // a negative delta then moves toward the end.
    bool forward = (delta > 0) != (pingPong && s.backward_);
    float remaining = std::fabs(delta);
    for (int pass = 0; pass < kMaxPassesPerFrame; ++pass) {
        if (forward) {
            const float target = s.time_ + remaining;
            if (target < length) {
                CollectEvents(s, target, true);
                s.time_ = target;
                s.firedAtTime_ = true;
                return false;
            }
            // What is left after the end goes into the next pass. Length 2, time 1.5, delta 1: the
            // end takes 0.5, and the other 0.5 brings LOOP to 0.5 but PING_PONG back to 1.5.
            remaining -= length - s.time_;
            CollectEvents(s, length, true);
            s.time_ = length;
        } else {
            const float target = s.time_ - remaining;
            if (target > 0) {
                CollectEvents(s, target, false);
                s.time_ = target;
                s.firedAtTime_ = true;
                return false;
            }
            remaining -= s.time_;
            CollectEvents(s, 0, false);
            s.time_ = 0;
        }
        s.firedAtTime_ = true;
        // At an end of the clip. A clip without length has one pass: it ends or holds, never loops.
        if (length <= 0)
            return s.wrapMode == WrapMode::ONCE;
        switch (s.wrapMode) {
        case WrapMode::ONCE:
            return true;
        // The state stays playing at the end. Later moves find firedAtTime_ set, so the event
        // there does not fire again.
        case WrapMode::CLAMP_FOREVER:
            return false;
        case WrapMode::LOOP:
            // A new pass starts at the other end; its first event is still to fire.
            s.time_ = forward ? 0.0f : length;
            s.firedAtTime_ = false;
            break;
        case WrapMode::PING_PONG:
            // The turning point belongs to the pass that reached it.
            s.backward_ = !s.backward_;
            forward = !forward;
            break;
        }
        if (remaining <= 0)
            return false;
    }
    // The pass limit was used up; the rest of delta is dropped.
    return false;
}

void Animation::CollectEvents(const AnimationState& s, float to, bool forward) {
    const std::vector<AnimationEvent>& events = s.clip_->events;
    const float from = s.time_;
    const bool takeFrom = !s.firedAtTime_;
    if (forward) {
        for (const AnimationEvent& e : events)
            if ((e.time > from || (e.time == from && takeFrom)) && e.time <= to)
                due_.push_back(&e);
    } else {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if ((it->time < from || (it->time == from && takeFrom)) && it->time >= to)
                due_.push_back(&*it);
    }
}

void Animation::FindTargets(AnimationState& s, const AnimationClip& clip) {
    const std::vector<AnimationTrack>& tracks = clip.tracks;
    s.targets_.assign(tracks.size(), {});
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const AnimationTrack& track = tracks[i];
        AnimationState::TrackTarget& found = s.targets_[i];
        // A track without a path animates the component's own object. If no child matches, the
        // entry stays null and Apply skips the track until the next search.
        found.object = track.path.empty() ? gameObject : gameObject->FindChild(track.path);
        if (!found.object)
            continue;
        for (const auto& c : found.object->components()) {
            if (track.property == AnimatedProperty::ALPHA)
                if (auto* at = dynamic_cast<AlphaTarget*>(c.get()))
                    found.alpha.push_back(at);
            if (track.property == AnimatedProperty::TEXTURE)
                if (auto* tt = dynamic_cast<TextureTarget*>(c.get()))
                    found.texture.push_back(tt);
        }
        found.applied.assign(found.texture.size(), {nullptr, nullptr});
    }
    s.targetsOf_ = &clip;
    s.targetsAt_ = Object::Structure();
}

void Animation::Apply(AnimationState& s) {
    if (!gameObject)
        return;
    // Copied so that the tracks share one time even if SetActive runs code that moves s.time_.
    const float t = s.time_;
    const AnimationClip& clip = *s.clip_;
    const std::vector<AnimationTrack>& tracks = clip.tracks;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const AnimationTrack& track = tracks[i];
        if (track.keys.empty())
            continue;
        // A track that shows or hides an object may have built or destroyed one: found again then.
        if (s.targetsAt_ != Object::Structure() || s.targetsOf_ != &clip ||
            s.targets_.size() != tracks.size())
            FindTargets(s, clip);
        Object* target = s.targets_[i].object;
        if (!target)
            continue;
        switch (track.property) {
        case AnimatedProperty::POSITION_X:
            target->localPosition.x = track.Evaluate(t);
            break;
        case AnimatedProperty::POSITION_Y:
            target->localPosition.y = track.Evaluate(t);
            break;
        case AnimatedProperty::POSITION_Z:
            target->localPosition.z = track.Evaluate(t);
            break;
        case AnimatedProperty::SCALE_X:
            target->localScale.x = track.Evaluate(t);
            break;
        case AnimatedProperty::SCALE_Y:
            target->localScale.y = track.Evaluate(t);
            break;
        case AnimatedProperty::ROTATION_Z:
            target->localEulerAngles.z = track.Evaluate(t);
            break;
        case AnimatedProperty::VISIBLE:
            target->SetActive(track.Evaluate(t) >= 0.5f);
            break;
        case AnimatedProperty::ALPHA: {
            const float a = track.Evaluate(t);
            for (AlphaTarget* at : s.targets_[i].alpha)
                at->SetAlpha(a);
            break;
        }
        case AnimatedProperty::TEXTURE: {
            const std::string& path = track.EvaluateText(t);
            AnimationState::TrackTarget& target = s.targets_[i];
            for (std::size_t k = 0; k < target.texture.size(); ++k) {
                TextureTarget* tt = target.texture[k];
                auto& [key, shown] = target.applied[k];
                // The clip's keys live as long as its state, so the same key is the same address.
                if (key == &path && shown && shown == tt->ShownTexture())
                    continue;
                tt->SetTexturePath(path);
                key = &path;
                // Read back so the next Apply can tell whether something else has replaced the
                // texture; if so, or if nothing is shown, the path is set again.
                shown = tt->ShownTexture();
            }
            break;
        }
        }
    }
}

// The first component that has the method receives the event and the search ends there. BadCall is
// logged, so the events after it still run; other exceptions pass through to the caller of
// Advance.
void Animation::CallEvent(const AnimationEvent& e) {
    for (std::size_t i = 0; i < gameObject->components().size(); ++i) {
        Component* c = gameObject->components()[i].get();
        if (!c->GetType().FindMethod(e.handler))
            continue;
        try {
            if (std::holds_alternative<std::monostate>(e.argument))
                c->CallMethod(e.handler);
            else
                c->CallMethod(e.handler, std::span<const Value>(&e.argument, 1));
        } catch (const BadCall& bad) {
            Log::Error("Animation event " + e.handler + " on " + gameObject->name + ": " + bad.what());
        }
        return;
    }
    Log::Warning("Animation event " + e.handler + " has no receiver on " + gameObject->name);
}

} // namespace cv
