/*
 * Keeps the pools of visual effects and brings effects back to them. LoadFx builds the pools and
 * has to run before Play_Fx can find one; Play_Fx pops a copy and shows it, and the form with a
 * life also starts a timed return. A return passes through BeginReturn, which compares the
 * hand-out number read at the request with the pool's current one, and ends in FinishReturn, which
 * hides and pushes the object. An effect with trails goes through ResetTrailRenderer in between
 * and stays out of its pool until the frame ends.
 */
#include "combat/FxManager.h"

#include <array>
#include <cassert>

#include "platform/core/Log.h"
#include "platform/render/TrailRenderer.h"
#include "platform/res/Resources.h"

namespace corvane {
namespace {

// FX_HiddenJewel and FX_UseArtifact have no caller in a run: their life is the length of their frames.
constexpr std::array<FxEntry, 23> kCatalogue{{
    {"FX_Attack", 30, 0.6f},      {"FX_Attack_Way", 30, 0.6f},  {"FX_Ghost", 30, 1.1f},
    {"FX_BossDeath", 1, 1.1f},    {"FX_Explosion", 15, 0.6f},   {"FX_Heal", 15, 1.1f},
    {"FX_Jump", 5, 0.61f},        {"FX_Lightning", 5, 1.1f},    {"FX_Artifact", 5, 3.4f},
    {"FX_HiddenJewel", 5, 0.9f},  {"FX_UseArtifact", 5, 0.9f},  {"FX_Destroy001", 30, 1.01f},
    {"FX_Destroy002", 30, 1.01f}, {"FX_Destroy003", 30, 1.01f}, {"FX_Destroy004", 30, 1.01f},
    {"FX_Destroy005", 30, 1.01f}, {"effect02", 30, 2.1f},       {"effect03", 30, 0.3f},
    {"effect05_01", 30, 0.2f},    {"effect05_02", 30, 0.2f},    {"effect05_03", 30, 0.2f},
    {"effect07", 30, 0.6f},       {"effect08", 30, 0.6f},
}};

constexpr short kDefaultPoolSize = 30;

const FxEntry* FindEntry(std::string_view name) {
    for (const FxEntry& e : kCatalogue)
        if (e.name == name)
            return &e;
    return nullptr;
}

// Depth first over obj and its children, so a trail on a nested part is found too.
void CollectTrails(cv::Object* obj, std::vector<cv::TrailRenderer*>& out) {
    for (const auto& c : obj->components())
        if (auto* t = dynamic_cast<cv::TrailRenderer*>(c.get()))
            out.push_back(t);
    for (cv::Object* child : obj->children())
        CollectTrails(child, out);
}

template <class T> bool ArgAt(std::span<const cv::Value> args, std::size_t i, T& out) {
    return i < args.size() && cv::FromValue(args[i], out);
}

// Play_Fx for buttons and scenarios: NAME, NAME X Y Z, or NAME X Y Z LIFE (returned after LIFE seconds).
cv::Value CallPlayFx(cv::Component& c, std::span<const cv::Value> args) {
    auto& fx = static_cast<FxManager&>(c);
    std::string name;
    if (!ArgAt(args, 0, name))
        throw cv::BadCall("needs an effect name");
    // The argument count picks the overload. Two or three arguments end in the coordinate check
    // below, and those after the fifth are ignored.
    if (args.size() == 1)
        return cv::ToValue(fx.Play_Fx(name));
    cv::Vec3 pos;
    if (!ArgAt(args, 1, pos.x) || !ArgAt(args, 2, pos.y) || !ArgAt(args, 3, pos.z))
        throw cv::BadCall("needs a name, or a name and x y z [life]");
    if (args.size() == 4)
        return cv::ToValue(fx.Play_Fx(name, pos));
    float life = 0;
    if (!ArgAt(args, 4, life))
        throw cv::BadCall("argument 5 has the wrong type");
    return cv::ToValue(fx.Play_Fx(name, pos, life));
}

} // namespace

// Play_Fx is added by hand because its three overloads share one name and take different numbers
// of arguments, which CallPlayFx sorts out. The static local is built once, at the first call.
const cv::TypeInfo& FxManager::StaticType() {
    static const cv::TypeInfo info = [] {
        cv::TypeInfo type = cv::BuildType<FxManager>("FxManager");
        cv::MethodInfo play;
        play.arity = 1;
        play.call = &CallPlayFx;
        type.methods["Play_Fx"] = std::move(play);
        return type;
    }();
    return info;
}

void FxManager::DescribeType(cv::TypeBuilder<FxManager>& t) {
    t.Field("fxCount", [](FxManager& f) { return f.TemplateCount(); });
    t.Field("poolCount", [](FxManager& f) { return f.PoolCount(); });
    t.Field("shownCount", [](FxManager& f) { return f.ShownCount(); });
    t.Field("objectPool", [](FxManager& f) { return f.refs_.objectPool; });
    t.Method("LoadFx", &FxManager::LoadFx);
    t.Method("PushGO", static_cast<void (FxManager::*)(const std::string&, cv::Object*)>(&FxManager::PushGO));
    t.Method("StartPushGO", &FxManager::StartPushGO);
}

FxManager* FxManager::Instance() {
    if (FxManager* fx = SceneSingleton<FxManager>::Instance())
        return fx;
    cv::Log::Warning("FxManager: none in the scene, one is made");
    return cv::Object::Create("FxManager")->AddComponent<FxManager>();
}

std::span<const FxEntry> FxManager::Catalogue() { return kCatalogue; }

short FxManager::PoolSizeOf(std::string_view name) {
    const FxEntry* e = FindEntry(name);
    return e ? e->poolSize : kDefaultPoolSize;
}

float FxManager::LifeOf(std::string_view name) {
    const FxEntry* e = FindEntry(name);
    return e ? e->life : 0.0f;
}

void FxManager::LoadFx() {
    for (const cv::ObjectTemplate* t : cv::Resources::FindAllTemplates(kTemplateFolder)) {
        // A name already pooled is skipped, so a repeated call keeps the existing pools and the
        // effects handed out from them.
        if (fxLocalRes_.contains(t->name))
            continue;
        fxData_.push_back(*t);
        auto pool = CreatePool(*t, PoolSizeOf(t->name));
        pool->Publish(t->name);
        fxLocalRes_.emplace(t->name, std::move(pool));
    }
    if (fxLocalRes_.empty())
        cv::Log::Warning("FxManager: no effect templates under Effect/PS/");
}

std::unique_ptr<FxManager::FxPool> FxManager::CreatePool(const cv::ObjectTemplate& obj, short cnt) {
    cv::Object* parent = refs_.objectPool ? refs_.objectPool : gameObject;
    // The template is captured by value, so the factory does not depend on the caller's reference
    // later on. Copies are made inactive, since showing them is left to Play_Fx.
    return std::make_unique<FxPool>(cnt, [obj, parent] {
        cv::Object* copy = cv::Object::Instantiate(obj, parent);
        copy->SetActive(false);
        return copy;
    });
}

FxManager::FxPool* FxManager::FindPool(std::string_view name) {
    auto it = fxLocalRes_.find(std::string(name));
    return it == fxLocalRes_.end() ? nullptr : it->second.get();
}

const FxManager::FxPool* FxManager::GetPool(std::string_view name) const {
    auto it = fxLocalRes_.find(std::string(name));
    return it == fxLocalRes_.end() ? nullptr : it->second.get();
}

// Counts whatever is out of its pool, so an effect whose trail is still being cleared is included.
int FxManager::ShownCount() const {
    int shown = 0;
    for (const auto& [name, pool] : fxLocalRes_)
        shown += pool->TotalCount() - pool->IdleCount();
    return shown;
}

cv::Object* FxManager::Take(const std::string& name) {
    FxPool* pool = FindPool(name);
    if (!pool) {
        cv::Log::Error("FxManager: no effect " + name);
        return nullptr;
    }
    // Checked before the pop: the warning comes when this hand-out takes the last idle copy or
    // finds none left.
    if (pool->IdleCount() <= 1)
        cv::Log::Warning("low pool " + name);
    return pool->Pop().object;
}

cv::Object* FxManager::Play_Fx(const std::string& name, cv::Vec3 pos) {
    cv::Object* obj = Take(name);
    if (!obj)
        return nullptr;
    // Placed before it shows, so that its trail, particles and contacts start where it is played.
    obj->SetPosition(pos);
    obj->SetActive(true);
    return obj;
}

// Sets no position, so a reused copy keeps the one it had until the caller moves it.
cv::Object* FxManager::Play_Fx(const std::string& name) {
    cv::Object* obj = Take(name);
    if (obj)
        obj->SetActive(true);
    return obj;
}

cv::Object* FxManager::Play_Fx(const std::string& name, cv::Vec3 pos, float life) {
    cv::Object* obj = Play_Fx(name, pos);
    if (obj)
        StartPushGO(name, obj, life);
    return obj;
}

// 0 stands for no hand-out: a null object or a name without a pool.
uint64_t FxManager::HandOutNumber(const std::string& name, cv::Object* obj) {
    FxPool* pool = FindPool(name);
    return pool && obj ? pool->NumberOf(obj) : 0;
}

void FxManager::PushGO(const std::string& name, cv::Object* obj) {
    uint64_t number = HandOutNumber(name, obj);
    std::vector<cv::TrailRenderer*> trails;
    if (!BeginReturn(name, obj, number, trails))
        return;
    if (trails.empty())
        FinishReturn(name, obj, number);
    else
        StartCoroutine(ResetTrailRenderer(std::move(trails), name, obj, number));
}

// An ordinary function and not a coroutine itself, so its body runs at the call and not when the
// routine is resumed.
cv::Routine FxManager::PushGO(const std::string& name, cv::Object* obj, float waitSecond) {
    // The number is read now: by the time the wait is over the object may be showing for someone else.
    return ReturnAfter(name, obj, HandOutNumber(name, obj), waitSecond);
}

void FxManager::StartPushGO(const std::string& name, cv::Object* obj, float waitSecond) {
    StartCoroutine(PushGO(name, obj, waitSecond));
}

bool FxManager::BeginReturn(const std::string& name, cv::Object* obj, uint64_t number,
                            std::vector<cv::TrailRenderer*>& trails) {
    if (!obj)
        return false;
    FxPool* pool = FindPool(name);
    if (!pool) {
        cv::Log::Error("FxManager: no effect " + name);
        return false;
    }
    auto clearing = clearingTrail_.find(obj);
    // An idle object counts as returned twice whatever number is passed, so an effect with a timed
    // return pending must not also be pushed by hand. A number that differs is a quiet case
    // further down: a timer made for hand-out 7 does nothing once the same object is out again as
    // 8.
    bool returnedTwice =
        pool->IsIdle(obj) || (clearing != clearingTrail_.end() && clearing->second == number);
    if (returnedTwice) {
        assert(!"effect returned twice");
        return false;
    }
    uint64_t current = pool->NumberOf(obj);
    if (current == 0) {
        cv::Log::Warning("FxManager: " + obj->name + " is not an effect of " + name);
        return false;
    }
    // The pool is last in first out, so a late timer would return the next hand-out: check the number.
    if (number != current)
        return false;
    CollectTrails(obj, trails);
    return true;
}

// The number is checked again because a frame may have passed since BeginReturn while a trail was
// cleared.
void FxManager::FinishReturn(const std::string& name, cv::Object* obj, uint64_t number) {
    FxPool* pool = FindPool(name);
    if (!pool || pool->NumberOf(obj) != number)
        return;
    obj->SetActive(false);
    pool->Push(obj, number);
}

// The name is held by value: the routine outlives the call, and a reference could dangle across
// the wait.
cv::Routine FxManager::ReturnAfter(std::string name, cv::Object* obj, uint64_t number, float waitSecond) {
    co_await cv::WaitSeconds(waitSecond); // game time: stands still while paused
    // After the wait this manager may no longer be the scene's one; the return is then dropped.
    if (SceneSingleton<FxManager>::Instance() != this)
        co_return;
    std::vector<cv::TrailRenderer*> trails;
    if (!BeginReturn(name, obj, number, trails))
        co_return;
    if (trails.empty())
        FinishReturn(name, obj, number);
    else
        co_await ResetTrailRenderer(std::move(trails), name, obj, number);
}

cv::Routine FxManager::ResetTrailRenderer(std::vector<cv::TrailRenderer*> trails, std::string name,
                                          cv::Object* obj, uint64_t number) {
    // A trail time below 0 wipes the drawn ribbon, so the next hand-out draws no streak from here.
    std::vector<float> times;
    for (cv::TrailRenderer* t : trails) {
        // Saved in the order of trails, so that index i below gives each trail its own time back.
        times.push_back(t->time());
        t->SetTime(-1);
    }
    // Marks this hand-out, so a second return during the wait is caught although the object is not
    // idle yet.
    clearingTrail_[obj] = number;
    co_await cv::EndOfFrame();
    if (SceneSingleton<FxManager>::Instance() != this)
        co_return;
    // Restored before the push, or the next hand-out would start with a trail time of -1.
    for (std::size_t i = 0; i < trails.size(); ++i)
        trails[i]->SetTime(times[i]);
    clearingTrail_.erase(obj);
    FinishReturn(name, obj, number);
}

} // namespace corvane
