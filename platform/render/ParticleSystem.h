#pragma once
// A particle emitter: particles leave the object's world position at `emissionRate` a second (game time),
// fly at `startSpeed` in a cone around `direction`, fall under gravity and fade from `startColor` to
// `endColor` over their life. The draws come from a generator of its own, seeded from the game's seed and
// the object, so that a run is reproducible and particles never shift the game's own random draws.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Backend.h"
#include "platform/render/DrawOrder.h"

namespace cv {

class Texture;

class ParticleSystem : public Component, public Visual {
    CV_TYPE(ParticleSystem)
public:
    struct Particle {
        Vec3 position; // world, stage-local units
        Vec2 velocity; // stage-local units a second
        float age = 0;
        float life = 1;
        float size = 1;
    };

    ~ParticleSystem() override;

    float emissionRate = 10;  // particles a second
    float startLifetime = 1;  // seconds
    float lifetimeJitter = 0; // life is startLifetime +- this
    float startSpeed = 100;   // stage-local units a second
    float speedJitter = 0;
    float direction = 90; // degrees, 0 = +x, 90 = up
    float spread = 360;   // cone width in degrees
    float startSize = 16;
    float endSize = 16;
    float shapeRadius = 0;     // particles start within this distance of the emitter
    float gravityModifier = 0; // times the world's gravity (9.81 world units/s², downward)
    Color startColor;
    Color endColor{1, 1, 1, 0};
    int maxParticles = 1000;
    float duration = 5; // emitting time of one play when not looping
    bool loop = true;
    bool playOnAwake = true;
    const Texture* texture = nullptr; // null: flat squares
    int sortingOrder = 0;
    uint64_t randomSeed = 0; // 0: from the game's seed and the object

    void Play();
    // Stops emitting; the particles in the air live out their life.
    void Stop();
    // Removes every particle (emission goes on if playing).
    void Clear();
    void Emit(int count);
    // Advances by dt seconds (Update does this with the frame's game time).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void CollectDraw(DrawList& list) override;
    bool GetProperty(std::string_view property, Value& out) const override;

private:
    DrawPlace place_; // its panel and layer, kept
    float NextFloat(float a, float b);
    void SpawnOne();
    std::vector<Particle> particles_;
    bool playing_ = false;
    double emitDebt_ = 0;
    double playTime_ = 0;
    uint64_t rng_ = 0;
    bool seeded_ = false;
};

} // namespace cv
