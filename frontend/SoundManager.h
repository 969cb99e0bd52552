#pragma once
// The game's one sound player. Created on first use and kept across scene changes; every clip of the
// resource folder "Sounds" is reachable by its name. Its own source plays the one-shot effects and the
// ambient loop, a second source the one looping effect, and music goes to the current scene's "Camera".
#include <cstdint>
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace cv {
class AudioClip;
class AudioSource;
class Object;
} // namespace cv

namespace corvane {

class SoundManager : public cv::Component {
    CV_TYPE(SoundManager)
public:
    enum class Fade : int32_t { In = 0, Out = 1 };

    // The player, made (and made persistent) on the first request.
    static SoundManager* Instance();
    // The player if one exists, without making one: for teardown paths.
    static SoundManager* Existing();

    void LoadSounds(); // once; a second call only logs
    // Looped: replaces the loop on the loop source. One-shot: overlaps at its own volume (0..1), leaving
    // the effect source's volume, the ambient loop's level, as it was; muting the source mutes it too.
    void Play_Effect_Sound(const std::string& name, bool loop = false, float volume = 0.65f);
    void StopLoopEffect();
    void PlayAmbient(const std::string& name, float volume = 0.35f);
    void StopAmbient(); // the looping ambient voice only
    void StopAmbient(const std::string& name);
    void PlayBGM(const std::string& name, float volume = 0.35f);
    void StopBGM();
    void OnBGM();
    void OffBGM();
    void OnSFX();
    void OffSFX();
    void ApplyBGMOption();       // mutes the music when the option is off; never unmutes
    void ApplySFXOption();       // the same for the effect and loop sources
    void FadeIn(float seconds);  // the effect source's volume 0 -> 1
    void FadeOut(float seconds); // 1 -> 0

    // The clip of that name, or null.
    const cv::AudioClip* FindClip(const std::string& name) const;
    // The music source while its scene object lives, else null.
    cv::AudioSource* MusicSource();
    // The scene that started the loop effect or the ambient loop has gone: nothing is left to stop them.
    void StopSceneLoops();

    void Awake() override;
    void OnDestroy() override;
    ~SoundManager() override;

    cv::AudioSource* effectsrc = nullptr; // this object's own source
    cv::AudioSource* loopsrc = nullptr;
    cv::AudioSource* bgmsrc = nullptr; // scene-bound: reach it through MusicSource()
    std::map<std::string, const cv::AudioClip*> soundLocalRes;
    bool bAmbient = false; // the effect source is looping the ambient clip

private:
    void Setup();
    void ReleaseInstance();
    void GuardScene();
    void MuteMusic(bool mute);
    void MuteEffects(bool mute);
    void StartFade(Fade direction, float seconds);
    cv::Routine FadeVolume(Fade direction, float seconds);

    bool bReady = false;
    cv::RoutineHandle fadeRoutine;
    cv::Object* bgmObject = nullptr; // the owner of bgmsrc, checked before each use
    uint64_t bgmObjectId = 0;
    cv::AudioSource* ownMusic = nullptr; // used only when the scene has no "Camera"
    cv::Object* guardObject = nullptr;   // the scene guard of the current loops
    uint64_t guardObjectId = 0;
};

} // namespace corvane
