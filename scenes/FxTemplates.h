#pragma once
// The run's effect templates and the effects manager that pools them.
namespace cv {
class Object;
}

namespace corvane {

class FxManager;

// One template per effect of the catalogue, registered as "Effect/PS/" + name (again on every call).
void RegisterFxTemplates();

// Registers the templates and makes the object "FxManager" (under parent, else at the scene root); the
// pooled effects are placed under objectPool, the run's holder of pooled objects.
FxManager* BuildFxManager(cv::Object* objectPool, cv::Object* parent = nullptr);

} // namespace corvane
