#pragma once
// A scene object: name, tag, active flag, a parent and children, a transform in stage-local units, and the
// components that give it behaviour. Objects belong to a scene and are destroyed with it, unless persistent.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cv {

class Scene;
class Object;

// A template an object is copied from: the copy is named name + "(Clone)" and built by `build`.
struct ObjectTemplate {
    std::string name;
    bool active = true;
    std::function<void(Object&)> build;
};

class Object {
public:
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    std::string tag = "Untagged";

    // Creates an object in the active scene (or under parent, in the parent's scene).
    static Object* Create(std::string name, Object* parent = nullptr);
    static Object* Instantiate(const ObjectTemplate& from, Object* parent = nullptr);
    // Destroyed at the end of the frame; it is deactivated at once so that nothing of it runs meanwhile.
    static void Destroy(Object* obj);
    // Moves a root object and its children to the scene that survives scene changes.
    static void DontDestroyOnLoad(Object* obj);

    // The first object with this name in the active scene, then the persistent one; inactive ones too.
    static Object* Find(std::string_view name);
    static Object* FindActive(std::string_view name);
    static std::vector<Object*> FindAllActive(std::string_view name);
    static std::vector<Object*> FindAllWithTag(std::string_view tag);

    // A child path such as "Info/Gold/Data", relative to this object.
    Object* FindChild(std::string_view path) const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return pendingDestroy_; }

    // Moves on every change a kept look-up by path, by parent or by component could see: an object created,
    // given another parent, moved to the persistent scene or destroyed, a component added. A look-up made
    // once (a widget's panel, an animation track's target) is redone when it has moved.
    static uint64_t Structure();

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    void SetParent(Object* parent, bool keepWorldPosition = false);
    Scene* scene() const { return scene_; }
    bool IsPersistent() const;

    // Transform: local values relative to the parent; rotation in degrees about z.
    Vec3 localPosition;
    Vec3 localEulerAngles;
    Vec3 localScale{1, 1, 1};
    Vec3 GetPosition() const; // world (stage-local units of the root)
    void SetPosition(Vec3 world);
    Vec3 GetLossyScale() const;
    float GetWorldRotation() const;
    void Translate(Vec3 delta) { localPosition += delta; }

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }

    // The first component that is a T. The answer is kept per type until a component is added, so a look-up
    // made every frame casts only the first time; a pooled object keeps its answers between hand-outs.
    template <class T> T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const FoundComponent& f : found_)
            if (f.type == type)
                return static_cast<T*>(f.component);
        T* first = nullptr;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) {
                first = t;
                break;
            }
        found_.push_back({type, first});
        return first;
    }

    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>())
            return t;
        for (Object* child : children_) {
            if (!includeInactive && !child->activeSelf())
                continue;
            if (auto* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    uint64_t InstanceId() const { return instanceId_; }

private:
    friend class Scene;
    friend class Engine;
    friend class SceneManager;
    Object() = default;

    void AttachComponent(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive, std::vector<Object*>& became, std::vector<Object*>& left);
    void RemoveChild(Object* child);
    void ApplyHierarchyChange();

    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t instanceId_ = 0;
    // GetComponent's answers by type (the T*, or null), cleared when a component is added.
    struct FoundComponent {
        const std::type_info* type;
        void* component;
    };
    mutable std::vector<FoundComponent> found_;
};

} // namespace cv
