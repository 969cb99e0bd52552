/*
 * Spawns, moves and draws the particles of one emitter. Update hands the frame's time to Simulate,
 * which ages and moves the living particles, removes the expired ones, then turns the emission
 * rate into a whole number of spawns that go through Emit to SpawnOne. Random values come from
 * NextFloat and its own state, so the order of the draws decides what a seed produces. CollectDraw
 * reads the particles without changing them.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace cv {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kGravity = 9.81f * kLocalUnitsPerWorldUnit;

uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

CV_DESCRIBE(ParticleSystem) {
    t.Field("emissionRate", &ParticleSystem::emissionRate);
    t.Method("Play", &ParticleSystem::Play);
    t.Method("Stop", &ParticleSystem::Stop);
    t.Method("Clear", &ParticleSystem::Clear);
}

ParticleSystem::~ParticleSystem() { Visual::Unregister(this); }

float ParticleSystem::NextFloat(float a, float b) {
    // Seeding waits for the first draw, so randomSeed and the object can be set before it; a
    // change of randomSeed after that has no effect.
    if (!seeded_) {
        rng_ = randomSeed ? randomSeed
                          : Random::CurrentSeed() ^
                                ((gameObject ? gameObject->InstanceId() : 0) * 0xD1B54A32D192ED03ull);
        seeded_ = true;
    }
    // The top 53 bits fill a double's mantissa, giving 0 up to just below 1.
    double unit = static_cast<double>(SplitMix(rng_) >> 11) * (1.0 / 9007199254740992.0);
    return a + static_cast<float>(unit) * (b - a);
}

void ParticleSystem::Play() {
    // Play on a running emitter changes nothing; after Stop it starts a fresh duration with no
    // emission owed.
    if (!playing_) {
        playTime_ = 0;
        emitDebt_ = 0;
    }
    playing_ = true;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::SpawnOne() {
    // At the cap the spawn is dropped, not postponed, and uses up no random draws.
    if (static_cast<int>(particles_.size()) >= maxParticles)
        return;
    Particle p;
    Vec3 origin = gameObject ? gameObject->GetPosition() : Vec3{};
    if (shapeRadius > 0) {
        // The square root spreads particles evenly over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area.
        float a = NextFloat(0, 360) * kDegToRad, r = shapeRadius * std::sqrt(NextFloat(0, 1));
        origin = origin + Vec3{std::cos(a) * r, std::sin(a) * r, 0};
    }
    p.position = origin;
    float angle = (direction + NextFloat(-spread / 2, spread / 2)) * kDegToRad;
    float speed = startSpeed + (speedJitter > 0 ? NextFloat(-speedJitter, speedJitter) : 0);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // The lower bound keeps age / life from dividing by zero when the jitter exceeds the lifetime.
    p.life = std::max(0.001f,
                      startLifetime + (lifetimeJitter > 0 ? NextFloat(-lifetimeJitter, lifetimeJitter) : 0));
    p.size = startSize;
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        SpawnOne();
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0)
        return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= kGravity * gravityModifier * dt;
        p.position = p.position + Vec3{p.velocity.x * dt, p.velocity.y * dt, 0};
        float t = std::min(1.0f, p.age / p.life);
        p.size = startSize + (endSize - startSize) * t;
    }
    // Removal comes before emission, so the slots it frees count towards maxParticles in this same
    // step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!playing_)
        return;
    double emitTime = dt;
    // Only the part of the step inside the duration emits: with duration 5, playTime_ 4.9 and dt
    // 0.5, that is 0.1 seconds.
    if (!loop)
        emitTime = std::max(0.0, std::min(emitTime, static_cast<double>(duration) - playTime_));
    playTime_ += dt;
    emitDebt_ += static_cast<double>(emissionRate) * emitTime;
    // The margin keeps 60 frames at 10 a second from emitting 9 through rounding.
    int due = static_cast<int>(std::floor(emitDebt_ + 1e-4));
    emitDebt_ -= due;
    // The margin can round up a debt of 0.99995 to one particle, leaving -0.00005 to clear here.
    if (emitDebt_ < 0)
        emitDebt_ = 0;
    Emit(due);
    if (!loop && playTime_ >= duration && particles_.empty())
        playing_ = false;
}

void ParticleSystem::OnEnable() {
    Visual::Register(this);
    if (playOnAwake) {
        Clear();
        // OnDisable leaves playing_ as it was, so it is reset here to make Play restart the clock.
        playing_ = false;
        Play();
    }
}

void ParticleSystem::OnDisable() { Visual::Unregister(this); }

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::CollectDraw(DrawList& list) {
    if (!IsActiveAndEnabled())
        return;
    const SortKey base = place_.Key(gameObject, sortingOrder);
    for (const Particle& p : particles_) {
        DrawQuad q;
        q.texture = texture;
        q.center = p.position.XY();
        q.size = {p.size, p.size};
        q.tint = Lerp(startColor, endColor, std::min(1.0f, p.age / p.life));
        SortKey key = base;
        // Each particle sorts by its own z within the emitter's shared key.
        key.z = p.position.z;
        list.AddQuad(key, q);
    }
}

bool ParticleSystem::GetProperty(std::string_view property, Value& out) const {
    if (property == "playing")
        out = playing_;
    else if (property == "particles")
        out = static_cast<int64_t>(particles_.size());
    else
        return false;
    return true;
}

} // namespace cv
