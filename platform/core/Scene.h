#pragma once
// Scenes are registered by name with a builder; loading one destroys every scene-bound object of the old
// scene at the end of the frame and builds the new one. Persistent objects live in a scene of their own.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cv {

class Object;

class Scene {
public:
    explicit Scene(std::string name_);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    std::string name;
    // Every object of the scene, children included, in creation order.
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
    Object* Find(std::string_view name) const;
    std::vector<Object*> RootObjects() const;

private:
    friend class Object;
    friend class Engine;
    friend class SceneManager;
    std::vector<std::unique_ptr<Object>> objects_;
};

// Progress of an asynchronous load; the switch happens at the end of the frame once loading is through and
// activation is allowed.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::string sceneName;
    int framesLeft = 0;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    static void Register(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(std::string_view name);
    static std::vector<std::string> RegisteredNames();

    // The change happens at the end of the current frame.
    static void LoadScene(const std::string& name);
    // Takes a few frames (progress 0 .. 0.9), then switches at the end of a frame (progress 1, done).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, int loadFrames = 3);
    // Builds a scene now, outside any frame (start-up and tests); the old scene goes first.
    static bool LoadSceneImmediate(const std::string& name);

    static Scene* ActiveScene();
    static Scene* PersistentScene();
    static std::string ActiveSceneName();
    static bool ChangePending();
};

} // namespace cv
