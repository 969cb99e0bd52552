/*
 * Builds, moves, wakes, searches and destroys the objects of the scene tree. A scene owns its
 * objects through a flat list of unique pointers, while parent and child links are raw pointers,
 * so changing scene means handing over a whole subtree. Activity flags are recomputed for the
 * subtree first, and the component callbacks then run from the collected lists. While the shared
 * deferAwake counter is above zero, waking is put off until the build ends. Destroy marks and
 * queues objects without freeing them.
 */
#include "platform/core/Object.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/EngineState.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSingleton.h"

namespace cv {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Creates a scene on demand, so a parentless object can be made before one is loaded.
Scene& SceneForNewObjects() {
    EngineState& s = State();
    if (!s.activeScene)
        s.activeScene = std::make_unique<Scene>("Untitled");
    return *s.activeScene;
}

// Turns v counter-clockwise about z: (1, 0) by 90 degrees gives (0, 1). The z value is kept.
Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0)
        return v;
    float r = degrees * kDegToRad;
    float c = std::cos(r), sn = std::sin(r);
    return {v.x * c - v.y * sn, v.x * sn + v.y * c, v.z};
}

// Lists a parent before its children, which is the order in which ActivateCreated then wakes them.
void CollectSubtree(Object* obj, std::vector<Object*>& out) {
    out.push_back(obj);
    for (Object* c : obj->children())
        CollectSubtree(c, out);
}

} // namespace

Object::~Object() = default;

uint64_t Object::Structure() { return State().structure; }

Object* Object::Create(std::string name, Object* parent) {
    // A child is owned by its parent's scene, so one created under a persistent object is
    // persistent too.
    Scene& scene = parent ? *parent->scene_ : SceneForNewObjects();
    std::unique_ptr<Object> owned(new Object());
    Object* obj = owned.get();
    obj->name = std::move(name);
    obj->scene_ = &scene;
    obj->instanceId_ = Engine::NextInstanceId();
    scene.objects_.push_back(std::move(owned));
    State().structure++;
    if (parent) {
        obj->parent_ = parent;
        parent->children_.push_back(obj);
        obj->activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return obj;
}

Object* Object::Instantiate(const ObjectTemplate& from, Object* parent) {
    EngineState& s = State();
    // A counter, not a flag, because a build may call Instantiate itself: the inner call then ends
    // with the counter still at 1 and leaves waking to the outer one.
    s.deferAwake++;
    Object* obj = Create(from.name + "(Clone)", parent);
    if (from.build)
        from.build(*obj);
    s.deferAwake--;
    // Collected after the build, so that it includes the children the build added.
    std::vector<Object*> subtree;
    CollectSubtree(obj, subtree);
    if (!from.active) {
        // Inactive copies wake on their first activation.
        obj->activeSelf_ = false;
        std::vector<Object*> became, left;
        // The two lists are not used: the components were attached with waking deferred, so none
        // is owed an OnDisable.
        obj->UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true, became, left);
    }
    if (s.deferAwake == 0)
        ActivateCreated(subtree);
    return obj;
}

// The owner pointer, registration and singleton publishing all come before Awake, so that code run
// from Awake can already rely on them.
void Object::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject = this;
    components_.push_back(std::move(component));
    found_.clear();
    State().structure++;
    Engine::RegisterComponent(c);
    if (auto* singleton = dynamic_cast<SingletonPublisher*>(c))
        singleton->PublishInstance();
    if (State().deferAwake == 0 && activeInHierarchy_ && !pendingDestroy_) {
        // Set before the call, so that an activity change made inside Awake does not run it a
        // second time.
        c->awoken_ = true;
        c->Awake();
        // Checked again because Awake may have disabled or destroyed the component or deactivated
        // its object.
        if (c->enabled_ && !c->destroyed_ && activeInHierarchy_) {
            c->OnEnable();
            Engine::QueueStart(c);
        }
    }
}

// Activity is tested when an object's turn comes, since an earlier Awake may have deactivated or
// destroyed it.
void ActivateCreated(const std::vector<Object*>& objects) {
    for (Object* obj : objects) {
        if (!obj->activeInHierarchy() || obj->IsDestroyed())
            continue;
        // Index loop: an Awake may add components to its own object.
        for (std::size_t i = 0; i < obj->components().size(); ++i) {
            Component* c = obj->components()[i].get();
            // A component added by an Awake may already have been woken by AttachComponent.
            if (c->awoken_)
                continue;
            c->awoken_ = true;
            c->Awake();
            if (c->enabled_ && !c->destroyed_ && obj->activeInHierarchy()) {
                c->OnEnable();
                Engine::QueueStart(c);
            }
        }
    }
}

// Recomputes the flags from the top down and records only the objects whose flag flipped; OnEnable
// and OnDisable are left to the caller. Switching off a parent with one active child puts both in
// left, parent first, while a child that was itself switched off appears in neither list.
void Object::UpdateActiveInHierarchy(bool parentActive, std::vector<Object*>& became,
                                     std::vector<Object*>& left) {
    bool now = parentActive && activeSelf_ && !pendingDestroy_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        for (auto& c : components_)
            Engine::RefreshRunning(c.get());
        (now ? became : left).push_back(this);
    }
    for (Object* c : children_)
        c->UpdateActiveInHierarchy(now, became, left);
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    ApplyHierarchyChange();
}

// Settles all flags before the first callback, then handles deactivated objects before activated
// ones. An object without a parent counts as being under an active one.
void Object::ApplyHierarchyChange() {
    std::vector<Object*> became, left;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true, became, left);
    for (Object* obj : left) {
        // Indexed, because a callback may add components to this object and so reallocate the
        // vector.
        for (std::size_t i = 0; i < obj->components_.size(); ++i) {
            Component* c = obj->components_[i].get();
            if (c->awoken_ && c->enabled_ && !c->destroyed_)
                c->OnDisable();
            // Outside the condition, so that routines of a disabled component stop too when its
            // object goes inactive.
            c->StopAllCoroutines();
        }
    }
    if (State().deferAwake > 0)
        return; // still being built: woken when the build ends
    for (Object* obj : became) {
        for (std::size_t i = 0; i < obj->components_.size(); ++i) {
            Component* c = obj->components_[i].get();
            // An earlier callback in this pass may have destroyed the component or deactivated the
            // object again.
            if (c->destroyed_ || !obj->activeInHierarchy_)
                continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && obj->activeInHierarchy_) {
                c->OnEnable();
                Engine::QueueStart(c);
            }
        }
    }
}

void Object::SetParent(Object* parent, bool keepWorldPosition) {
    if (parent == parent_ || parent == this)
        return;
    State().structure++;
    // Must be read while the old parent is still linked; SetPosition below turns it into a local
    // position under the new one.
    Vec3 world = GetPosition();
    if (parent_)
        parent_->RemoveChild(this);
    parent_ = parent;
    // With a null parent the object becomes a root and stays in its present scene.
    if (parent) {
        if (parent->scene_ != scene_) {
            // Follow the new parent into its scene.
            Scene* from = scene_;
            std::vector<Object*> subtree;
            CollectSubtree(this, subtree);
            for (Object* o : subtree) {
                auto it = std::find_if(from->objects_.begin(), from->objects_.end(),
                                       [o](const std::unique_ptr<Object>& p) { return p.get() == o; });
                if (it == from->objects_.end())
                    continue;
                // The move leaves an empty pointer behind, so the erase below removes the slot
                // without deleting the object.
                parent->scene_->objects_.push_back(std::move(*it));
                from->objects_.erase(it);
                o->scene_ = parent->scene_;
            }
        }
        parent->children_.push_back(this);
    }
    // Only the position is preserved. Local rotation and scale stay as they are and combine with
    // those of the new parent.
    if (keepWorldPosition)
        SetPosition(world);
    // The new parent may differ in activity, so this can run OnEnable or OnDisable for the whole
    // subtree.
    ApplyHierarchyChange();
}

void Object::RemoveChild(Object* child) { std::erase(children_, child); }

// Without the first test, an object with no scene would match while the persistent scene does not
// exist, as both pointers would be null.
bool Object::IsPersistent() const { return scene_ && scene_ == State().persistentScene.get(); }

Vec3 Object::GetPosition() const {
    if (!parent_)
        return localPosition;
    // One walk up the parents for position, scale and rotation together: this runs for every visual.
    Vec3 pos = localPosition;
    for (const Object* p = parent_; p; p = p->parent_) {
        // Scale, then rotation, then offset. A child at (10, 0) under a parent at (100, 50),
        // scaled by 2 and turned 90 degrees, goes to (20, 0), (0, 20) and finally (100, 70).
        pos = {pos.x * p->localScale.x, pos.y * p->localScale.y, pos.z * p->localScale.z};
        pos = p->localPosition + Rotate(pos, p->localEulerAngles.z);
    }
    return pos;
}

void Object::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    // Takes the steps of GetPosition backwards. For the world point (100, 70) under a parent at
    // (100, 50), turned 90 degrees and scaled by 2, the difference (0, 20) turns back to (20, 0)
    // and divides to (10, 0).
    Vec3 rel = Rotate(world - parent_->GetPosition(), -parent_->GetWorldRotation());
    Vec3 s = parent_->GetLossyScale();
    // An axis the parent scales to 0 cannot be inverted, so its local value becomes 0 instead of a
    // division by zero.
    localPosition = {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0, s.z != 0 ? rel.z / s.z : 0};
}

// Multiplies the scales per axis up the parents and takes no account of rotation between them.
Vec3 Object::GetLossyScale() const {
    if (!parent_)
        return localScale;
    Vec3 p = parent_->GetLossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

// The sum of the z angles is not wrapped: 350 under a parent at 20 gives 370.
float Object::GetWorldRotation() const {
    return localEulerAngles.z + (parent_ ? parent_->GetWorldRotation() : 0.0f);
}

void Object::Destroy(Object* obj) {
    if (!obj || obj->pendingDestroy_)
        return;
    State().structure++;
    // Deactivating comes before the marking, so OnDisable runs and routines stop while the objects
    // are not yet marked as destroyed.
    if (obj->activeSelf_)
        obj->SetActive(false);
    // Collected after those callbacks, so that children they added are marked as well.
    std::vector<Object*> subtree;
    CollectSubtree(obj, subtree);
    for (Object* o : subtree) {
        o->pendingDestroy_ = true;
        o->activeInHierarchy_ = false;
        for (auto& c : o->components_)
            Engine::RefreshRunning(c.get());
    }
    // Only the top of the subtree is queued; its descendants are just marked.
    State().pendingDestroy.push_back(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (!obj)
        return;
    EngineState& s = State();
    if (!s.persistentScene)
        s.persistentScene = std::make_unique<Scene>("DontDestroyOnLoad");
    s.structure++;
    // A child is detached first, because its parent may stay behind in the other scene. The world
    // position becomes the local one; rotation and scale are not converted.
    if (obj->parent_) {
        Vec3 world = obj->GetPosition();
        obj->parent_->RemoveChild(obj);
        obj->parent_ = nullptr;
        obj->localPosition = world;
    }
    Scene* from = obj->scene_;
    if (from == s.persistentScene.get())
        return;
    std::vector<Object*> subtree;
    CollectSubtree(obj, subtree);
    for (Object* o : subtree) {
        auto it = std::find_if(from->objects_.begin(), from->objects_.end(),
                               [o](const std::unique_ptr<Object>& p) { return p.get() == o; });
        if (it == from->objects_.end())
            continue;
        s.persistentScene->objects_.push_back(std::move(*it));
        from->objects_.erase(it);
        o->scene_ = s.persistentScene.get();
    }
}

// Returns the first match in the scene's list order and skips objects marked as destroyed.
static Object* FindIn(Scene* scene, std::string_view name, bool activeOnly) {
    if (!scene)
        return nullptr;
    for (auto& o : scene->objects())
        if (!o->IsDestroyed() && o->name == name && (!activeOnly || o->activeInHierarchy()))
            return o.get();
    return nullptr;
}

// On a duplicate name the active scene wins over the persistent one. Inactive objects are found
// too, unlike with FindActive.
Object* Object::Find(std::string_view name) {
    EngineState& s = State();
    if (Object* o = FindIn(s.activeScene.get(), name, false))
        return o;
    return FindIn(s.persistentScene.get(), name, false);
}

Object* Object::FindActive(std::string_view name) {
    EngineState& s = State();
    if (Object* o = FindIn(s.activeScene.get(), name, true))
        return o;
    return FindIn(s.persistentScene.get(), name, true);
}

std::vector<Object*> Object::FindAllActive(std::string_view name) {
    std::vector<Object*> out;
    EngineState& s = State();
    for (Scene* scene : {s.activeScene.get(), s.persistentScene.get()}) {
        if (!scene)
            continue;
        // No separate test for destroyed objects is needed here, since Destroy clears their
        // activity flag.
        for (auto& o : scene->objects())
            if (o->activeInHierarchy() && o->name == name)
                out.push_back(o.get());
    }
    return out;
}

std::vector<Object*> Object::FindAllWithTag(std::string_view tag) {
    std::vector<Object*> out;
    EngineState& s = State();
    for (Scene* scene : {s.activeScene.get(), s.persistentScene.get()}) {
        if (!scene)
            continue;
        for (auto& o : scene->objects())
            if (o->activeInHierarchy() && o->tag == tag)
                out.push_back(o.get());
    }
    return out;
}

// Descends one level per name between slashes, inactive children included: "Panel/Title" takes the
// child Panel, then its child Title. Where siblings share a name only the first is followed, with
// no return to the second. An empty path gives this object.
Object* Object::FindChild(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        // Without a slash the position is npos, and substr then takes the whole rest of the path.
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (Object* c : at->children_)
            if (c->name == part && !c->pendingDestroy_) {
                next = c;
                break;
            }
        if (!next)
            return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at);
}

} // namespace cv
