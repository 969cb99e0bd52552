/*
 * Keeps one sound player alive across scenes and sends named clips to its voices. Setup claims the
 * single current pointer and prepares the effect and loop sources; LoadSounds must fill the clip
 * map before a name can play. Starting a loop also places a guard in the active scene, whose
 * destruction leads to StopSceneLoops. Music may sit on a scene's camera, so later uses reach its
 * source through MusicSource.
 */
#include "frontend/SoundManager.h"

#include <algorithm>
#include <initializer_list>

#include "frontend/SoundSceneGuard.h"
#include "persistence/SaveDomains.h"
#include "persistence/SaveKeys.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Saturating.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/res/Resources.h"
#include "platform/ui/LiveObject.h"

namespace corvane {
namespace {

SoundManager* current = nullptr;

constexpr const char* kTemplatePath = "Prefab/SoundManager";
constexpr const char* kMissingClip = "Sound source is NULL!!!";

// The liveness test comes before the dereference; the id then tells the remembered object from a
// newer one at the same address.
bool Alive(const cv::Object* obj, uint64_t id) {
    return obj && cv::IsLiveObject(obj) && obj->InstanceId() == id;
}

// An open options panel holds choices not yet stored (they are written when it closes), so its field wins;
// without a panel the stored option counts.
int ReadOption(const char* key) {
    // A missing panel, a missing field or a value that is no number falls through to the stored
    // option.
    if (cv::Component* panel = cv::InstanceRegistry::Find("OptionManager"))
        if (const cv::FieldInfo* field = panel->GetType().FindField(key))
            if (auto n = cv::ValueAsNumber(field->get(*panel)))
                return cv::SaturatingCast<int>(*n);
    return SaveDomains::GetInt(key, 1);
}

std::string ClipName(const cv::AudioSource* src) {
    return src && src->clip ? src->clip->name : std::string();
}
float VolumeOf(const cv::AudioSource* src) { return src ? src->volume() : 0.0f; }
bool MuteOf(const cv::AudioSource* src) { return src && src->mute(); }
bool PlayingOf(const cv::AudioSource* src) { return src && src->isPlaying(); }

} // namespace

CV_DESCRIBE(SoundManager) {
    t.Field("bAmbient", &SoundManager::bAmbient);
    t.Field("soundCount", [](SoundManager& s) { return static_cast<int>(s.soundLocalRes.size()); });
    t.Field("effectClip", [](SoundManager& s) { return ClipName(s.effectsrc); });
    t.Field("effectVolume", [](SoundManager& s) { return VolumeOf(s.effectsrc); });
    t.Field("effectMute", [](SoundManager& s) { return MuteOf(s.effectsrc); });
    t.Field("effectPlaying", [](SoundManager& s) { return PlayingOf(s.effectsrc); });
    t.Field("loopClip", [](SoundManager& s) { return ClipName(s.loopsrc); });
    t.Field("loopVolume", [](SoundManager& s) { return VolumeOf(s.loopsrc); });
    t.Field("loopMute", [](SoundManager& s) { return MuteOf(s.loopsrc); });
    t.Field("loopPlaying", [](SoundManager& s) { return PlayingOf(s.loopsrc); });
    // The music fields go through MusicSource rather than bgmsrc, since the camera that owns the
    // source may have gone with its scene.
    t.Field("bgmClip", [](SoundManager& s) { return ClipName(s.MusicSource()); });
    t.Field("bgmVolume", [](SoundManager& s) { return VolumeOf(s.MusicSource()); });
    t.Field("bgmMute", [](SoundManager& s) { return MuteOf(s.MusicSource()); });
    t.Field("bgmPlaying", [](SoundManager& s) { return PlayingOf(s.MusicSource()); });

    t.Method("LoadSounds", &SoundManager::LoadSounds);
    t.Method("Play_Effect_Sound", &SoundManager::Play_Effect_Sound);
    t.Method("StopLoopEffect", &SoundManager::StopLoopEffect);
    t.Method("PlayAmbient", &SoundManager::PlayAmbient);
    // The cast picks the overload without a name; the bare member name would be ambiguous.
    t.Method("StopAmbient", static_cast<void (SoundManager::*)()>(&SoundManager::StopAmbient));
    t.Method("PlayBGM", &SoundManager::PlayBGM);
    t.Method("StopBGM", &SoundManager::StopBGM);
    t.Method("OnBGM", &SoundManager::OnBGM);
    t.Method("OffBGM", &SoundManager::OffBGM);
    t.Method("OnSFX", &SoundManager::OnSFX);
    t.Method("OffSFX", &SoundManager::OffSFX);
    t.Method("ApplyBGMOption", &SoundManager::ApplyBGMOption);
    t.Method("ApplySFXOption", &SoundManager::ApplySFXOption);
    t.Method("FadeIn", &SoundManager::FadeIn);
    t.Method("FadeOut", &SoundManager::FadeOut);
}

// ---- the single player ----

SoundManager* SoundManager::Existing() { return current; }

// Tries the current player, then one already in the scene, then the prefab, and last a bare
// object. A player found or built here is set up before it is returned, so its sources exist even
// if Awake has not run.
SoundManager* SoundManager::Instance() {
    if (current)
        return current;
    // One placed in the scene may not have woken yet.
    for (const char* name : {"SoundManager", "SoundManager(Clone)"}) {
        cv::Object* obj = cv::Object::Find(name);
        if (!obj || obj->IsDestroyed())
            continue;
        if (auto* player = obj->GetComponent<SoundManager>()) {
            player->Setup();
            return player;
        }
    }
    const cv::ObjectTemplate* prefab = cv::Resources::FindTemplate(kTemplatePath);
    cv::Object* obj = prefab ? cv::Object::Instantiate(*prefab) : cv::Object::Create("SoundManager");
    auto* player = obj->GetComponent<SoundManager>();
    if (!player)
        player = obj->AddComponent<SoundManager>();
    player->Setup();
    return player;
}

// Done at creation rather than at start: a player made in the frame that changes the scene would otherwise
// be torn down with the old scene before its start ran.
void SoundManager::Setup() {
    // Both Instance and Awake come here, so a repeated call must do nothing: it would add another
    // loop source. A copy that is not the current player gets no sources, and the play methods
    // test effectsrc for that.
    if (bReady || (current && current != this))
        return;
    bReady = true;
    current = this;
    cv::InstanceRegistry::Set(StaticType().name, this);
    cv::Object::DontDestroyOnLoad(gameObject);

    effectsrc = gameObject->GetComponent<cv::AudioSource>();
    if (!effectsrc)
        effectsrc = gameObject->AddComponent<cv::AudioSource>();
    effectsrc->music = false;
    effectsrc->spatialBlend = 0;
    // The looping effect has a source of its own, so starting or stopping it leaves the ambient
    // loop on effectsrc alone.
    loopsrc = gameObject->AddComponent<cv::AudioSource>();
    loopsrc->spatialBlend = 0;
    // Applied here so that a player made while effects are switched off starts muted.
    ApplySFXOption();
}

void SoundManager::Awake() {
    if (current && current != this) {
        cv::Log::Write("SoundManager: one already plays; the copy in this scene is removed");
        cv::Object::Destroy(gameObject);
        return;
    }
    Setup();
}

void SoundManager::ReleaseInstance() {
    // Reached from both OnDestroy and the destructor, and for removed copies too. The test makes a
    // repeated call do nothing and keeps a copy from unregistering the current player.
    if (current != this)
        return;
    current = nullptr;
    cv::InstanceRegistry::Clear(StaticType().name, this);
}

void SoundManager::OnDestroy() { ReleaseInstance(); }

SoundManager::~SoundManager() { ReleaseInstance(); }

// ---- clips ----

void SoundManager::LoadSounds() {
    // The clip map doubles as the loaded mark, so a load that found no clips can be tried again.
    if (!soundLocalRes.empty()) {
        cv::Log::Write("Sound source is already loaded");
        return;
    }
    // The first clip of a name is kept; emplace drops later ones with the same name.
    for (const cv::AudioClip* clip : cv::Resources::LoadAllAudioClips("Sounds"))
        if (clip)
            soundLocalRes.emplace(clip->name, clip);
}

const cv::AudioClip* SoundManager::FindClip(const std::string& name) const {
    auto it = soundLocalRes.find(name);
    return it == soundLocalRes.end() ? nullptr : it->second;
}

// ---- effects ----

void SoundManager::Play_Effect_Sound(const std::string& name, bool loop, float volume) {
    if (soundLocalRes.empty() || !effectsrc)
        return;
    const cv::AudioClip* clip = FindClip(name);
    if (!clip) {
        cv::Log::Write(std::string(kMissingClip) + " " + name);
        return;
    }
    if (loop) {
        loopsrc->clip = clip;
        loopsrc->SetVolume(volume);
        loopsrc->loop = true;
        loopsrc->Play();
        GuardScene();
        return;
    }
    // The shot carries its own level: the source's volume is the ambient loop's and stays as it is.
    const float level = std::clamp(volume, 0.0f, 1.0f);
    const float sourceVolume = effectsrc->volume();
    // The source's volume multiplies this scale, so dividing by it first cancels it: a shot at
    // 0.65 over an ambient level of 0.35 passes about 1.86, and 0.35 times that is 0.65 again. A
    // source volume of 0, as after FadeOut, must not become a divisor.
    effectsrc->PlayOneShot(clip, sourceVolume > 0 ? level / sourceVolume : 0.0f);
}

void SoundManager::StopLoopEffect() {
    if (loopsrc)
        loopsrc->Stop();
}

void SoundManager::PlayAmbient(const std::string& name, float volume) {
    if (soundLocalRes.empty() || !effectsrc)
        return;
    const cv::AudioClip* clip = FindClip(name);
    if (!clip) {
        cv::Log::Write(std::string(kMissingClip) + " " + name);
        return;
    }
    effectsrc->clip = clip;
    effectsrc->SetVolume(volume);
    effectsrc->loop = true;
    effectsrc->Play();
    bAmbient = true;
    GuardScene();
}

// Only the looping voice: the one-shots already sounding on the same source play out.
void SoundManager::StopAmbient() {
    if (!effectsrc)
        return;
    effectsrc->StopClip();
    bAmbient = false;
}

// An unknown name returns early and leaves the ambient loop and bAmbient as they were.
void SoundManager::StopAmbient(const std::string& name) {
    const cv::AudioClip* clip = FindClip(name);
    if (!clip || !effectsrc)
        return;
    effectsrc->clip = clip;
    effectsrc->StopClip();
    bAmbient = false;
}

// One guard serves all loops started in the same scene; another active scene or a dead guard calls
// for a new one. The id is kept because the guard can die with its scene.
void SoundManager::GuardScene() {
    cv::Scene* scene = cv::SceneManager::ActiveScene();
    if (!scene || (Alive(guardObject, guardObjectId) && guardObject->scene() == scene))
        return;
    guardObject = cv::Object::Create("SoundSceneGuard");
    guardObjectId = guardObject->InstanceId();
    guardObject->AddComponent<SoundSceneGuard>();
}

void SoundManager::StopSceneLoops() {
    // This runs while the guard is being destroyed, so its pointer is dropped and the next loop
    // makes a new guard.
    guardObject = nullptr;
    if (loopsrc && loopsrc->isPlaying())
        loopsrc->Stop();
    if (bAmbient)
        StopAmbient();
}

// ---- music ----

cv::AudioSource* SoundManager::MusicSource() {
    // The id shows that the owner still lives, and the walk over its components that the source is
    // still attached. Until it is found there, bgmsrc is compared but not dereferenced, as it may
    // point to a destroyed source.
    if (bgmsrc && Alive(bgmObject, bgmObjectId))
        for (const auto& c : bgmObject->components())
            if (c.get() == bgmsrc)
                return bgmsrc;
    bgmsrc = nullptr;
    bgmObject = nullptr;
    return nullptr;
}

void SoundManager::PlayBGM(const std::string& name, float volume) {
    const cv::AudioClip* clip = FindClip(name);
    if (!clip || !gameObject)
        return;
    cv::Object* camera = cv::Object::Find("Camera");
    cv::AudioSource* src = nullptr;
    if (camera && !camera->IsDestroyed()) {
        src = camera->GetComponent<cv::AudioSource>();
        if (!src)
            src = camera->AddComponent<cv::AudioSource>();
    } else {
        if (!ownMusic) {
            cv::Log::Write("SoundManager: no Camera in this scene, the music plays on the sound player");
            ownMusic = gameObject->AddComponent<cv::AudioSource>();
        }
        src = ownMusic;
    }
    // The source, its owner and the id must be recorded before ApplyBGMOption runs: OffBGM finds
    // the source through MusicSource, which would otherwise check against the previous owner and
    // leave the new music unmuted.
    bgmsrc = src;
    bgmObject = src->gameObject;
    bgmObjectId = bgmObject->InstanceId();

    src->music = true;
    src->clip = clip;
    src->SetVolume(volume);
    src->loop = true;
    src->spatialBlend = 0;
    // Muted before it starts, so that music switched off never sounds for an instant.
    ApplyBGMOption();
    src->Play();
}

void SoundManager::StopBGM() {
    if (cv::AudioSource* src = MusicSource())
        src->Stop();
}

// ---- options ----

void SoundManager::MuteMusic(bool mute) {
    if (cv::AudioSource* src = MusicSource())
        src->SetMute(mute);
}

// The ambient loop shares the effect source, so it follows the effect option too.
void SoundManager::MuteEffects(bool mute) {
    for (cv::AudioSource* src : {effectsrc, loopsrc})
        if (src)
            src->SetMute(mute);
}

void SoundManager::OnBGM() { MuteMusic(false); }
void SoundManager::OffBGM() { MuteMusic(true); }
void SoundManager::OnSFX() { MuteEffects(false); }
void SoundManager::OffSFX() { MuteEffects(true); }

void SoundManager::ApplyBGMOption() {
    if (ReadOption(SaveKeys::optionBGM) == 0)
        OffBGM();
}

void SoundManager::ApplySFXOption() {
    if (ReadOption(SaveKeys::optionSFX) == 0)
        OffSFX();
}

// ---- fades ----

void SoundManager::FadeIn(float seconds) { StartFade(Fade::In, seconds); }
void SoundManager::FadeOut(float seconds) { StartFade(Fade::Out, seconds); }

void SoundManager::StartFade(Fade direction, float seconds) {
    if (!effectsrc)
        return;
    // Two fades at once would fight over the one volume: the newer one wins.
    if (fadeRoutine)
        StopCoroutine(fadeRoutine);
    fadeRoutine = {};
    // The negated test also catches NaN, along with zero and negative times; FadeVolume divides by
    // seconds and needs it positive.
    if (!(seconds > 0)) {
        effectsrc->SetVolume(direction == Fade::In ? 1.0f : 0.0f);
        return;
    }
    fadeRoutine = StartCoroutine(FadeVolume(direction, seconds));
}

// Progress i grows by each frame's share of the fade: over 2 seconds step is 0.5, so a frame of
// 0.02 seconds adds 0.01. Fading out, i at 0.25 gives a volume of 0.75. The loop ends once i has
// passed 1, and the clamp makes that last volume exactly the end value.
cv::Routine SoundManager::FadeVolume(Fade direction, float seconds) {
    const float start = direction == Fade::In ? 0.0f : 1.0f;
    const float end = 1.0f - start;
    const float step = 1.0f / seconds;
    float i = 0;
    do {
        i += step * cv::Time::DeltaTime();
        effectsrc->SetVolume(start + (end - start) * std::clamp(i, 0.0f, 1.0f));
        // One frame a step: the fade takes its seconds of game time and holds while the game is paused.
        co_await cv::NextFrame();
    } while (i <= 1);
    // Clears the finished routine's handle so that the next StartFade does not try to stop it.
    fadeRoutine = {};
}

} // namespace corvane
