#pragma once
// The engine: owns the scenes, the frame loop, time, the per-frame waits and the engine systems
// (physics, tweens, animators...). One runtime is current at a time; tests make their own.
//
// A frame: systems' BeginFrame (input) -> pending scene loads and unloads -> Start of new
// behaviours -> fixed steps (FixedUpdate, then each system's FixedStep: physics and its contacts)
// -> Start of behaviours made meanwhile ->
// Update -> per-frame waits -> systems' FrameUpdate (tweens, then animators) -> LateUpdate ->
// end-of-frame waits -> deferred destruction.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace Engine {

class Component;
class GameObject;
class FrameScheduler;
class SceneOperation;

// An engine service stepped by the frame loop. Lower order runs first.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual int Order() const { return 0; }
  // As a frame begins, before its scene loads (input devices take what was fed since the last one).
  virtual void BeginFrame() {}
  virtual void FixedStep(float fixedDelta) {}
  virtual void FrameUpdate() {}
  // A scene is about to lose its objects (single load, unload, shutdown).
  virtual void OnSceneUnloading(Scene& scene) {}
};

struct SceneBuildEntry {
  std::string name;
  std::string path;
};

// Engine settings kept for the game to set and read; the headless loop does not sleep on them.
struct EngineSettings {
  int targetFrameRate = -1;
  int vSyncCount = 1;
  int qualityLevel = 0;
  int sleepTimeout = -2;  // system setting; -1 never sleeps
};

struct RuntimeOptions {
  float frameDelta = 1.0f / 60.0f;
  float fixedDelta = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool HasCurrent();
  // Destroys every object (OnDisable, OnDestroy) and every waiting coroutine. The destructor does
  // it too; fixtures call it first so their own members outlive the teardown.
  void Shutdown();

  // Frames.
  void Step();
  void Step(float unscaledDelta);
  void RunFrames(int count);
  void RequestQuit() { quitRequested = true; }
  bool QuitRequested() const { return quitRequested; }
  const RuntimeOptions& Options() const { return options; }

  TimeState& Clock() { return time; }
  FrameScheduler& Scheduler() { return *scheduler; }
  EngineSettings& Settings() { return settings; }

  void AddSystem(FrameSystem& system);
  void RemoveSystem(FrameSystem& system);
  template <class T>
  T* FindSystem() const {
    for (auto* s : systems)
      if (auto* t = dynamic_cast<T*>(s)) return t;
    return nullptr;
  }

  // Scenes.
  void SetBuildList(std::vector<SceneBuildEntry> entries);
  const std::vector<SceneBuildEntry>& BuildList() const { return buildList; }
  int BuildIndexOf(const std::string& name) const;  // -1 when not in the build
  bool IsSceneInBuild(const std::string& name) const { return BuildIndexOf(name) >= 0; }
  // Fills a scene from its build entry; set by the level-data loader.
  using SceneBuilder = std::function<void(Scene&, const SceneBuildEntry&)>;
  void SetSceneBuilder(SceneBuilder builder) { sceneBuilder = std::move(builder); }

  // Requests take effect at the start of the next frame. Unknown scenes are reported and fail.
  std::shared_ptr<SceneOperation> LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneOperation> LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);
  std::shared_ptr<SceneOperation> UnloadSceneAsync(int buildIndex);
  // An empty scene, loaded at once (tests and code-built levels).
  Scene& CreateScene(const std::string& name);
  Scene* ActiveScene() const { return activeScene; }
  void SetActiveScene(Scene& scene) { activeScene = &scene; }
  Scene* GetSceneByName(const std::string& name) const;
  Scene* GetSceneByBuildIndex(int buildIndex) const;
  // Null once the scene is unloaded; handles are never reused.
  Scene* GetSceneByHandle(int handle) const;
  std::vector<Scene*> LoadedScenes() const;  // load order, the survivors' scene last
  Scene& DontDestroyOnLoadScene() { return *dontDestroyScene; }
  void DontDestroyOnLoad(GameObject& object);

  Event<Scene&, LoadSceneMode> SceneLoaded{"SceneLoaded"};
  Event<Scene&> SceneUnloaded{"SceneUnloaded"};
  // After a scene's objects exist and before any of them awakes (dependency injection).
  Event<Scene&> SceneConstructed{"SceneConstructed"};

  // Objects: every loaded scene, in scene order then hierarchy order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  // Builds objects without waking them; the outermost scope's end activates what it made.
  class ConstructionScope {
   public:
    explicit ConstructionScope(Runtime& runtime);
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

   private:
    Runtime& runtime;
  };
  bool Constructing() const { return constructionDepth > 0; }

  // Lifecycle entry points used by GameObject and Component.
  void Destroy(Object& object, float delaySeconds = 0.0f);
  void DestroyImmediate(Object& object);
  void OnActivated(GameObject& object);
  void OnDeactivated(GameObject& object);
  void OnComponentAdded(Component& component);
  void OnComponentEnabledChanged(Component& component);

  size_t BehaviourCount() const { return enabledBehaviours; }

 private:
  struct PendingSceneOp;

  void ActivateHierarchy(GameObject& object);
  void ActivateComponent(Component& component);
  static bool ServicesUsable(Component& component);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void DeactivateHierarchy(GameObject& object);
  void DestroyObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void CallOnDestroy(GameObject& object);
  void MarkDestroyed(GameObject& object);
  void RunStarts();
  void RunFixedSteps();
  template <class F>
  void ForEachBehaviour(int list, const char* callback, F&& call);
  void AddToFrameLists(Component& component);
  void RemoveFromFrameLists(Component& component);
  void CompactBehaviours();
  void ProcessDestroyQueue();
  void ProcessSceneOps();
  void UnloadSceneNow(Scene& scene);
  void BuildScene(Scene& scene, const SceneBuildEntry& entry, LoadSceneMode mode);
  std::shared_ptr<SceneOperation> QueueLoad(int buildIndex, LoadSceneMode mode, const std::string& label);
  std::shared_ptr<SceneOperation> QueueUnload(Scene* scene, const std::string& label);

  RuntimeOptions options;
  TimeState time;
  std::unique_ptr<FrameScheduler> scheduler;
  EngineSettings settings;
  bool quitRequested = false;
  bool shutDown = false;
  std::vector<FrameSystem*> systems;

  std::vector<SceneBuildEntry> buildList;
  SceneBuilder sceneBuilder;
  std::vector<std::unique_ptr<Scene>> scenes;
  std::unique_ptr<Scene> dontDestroyScene;
  Scene* activeScene = nullptr;
  int nextSceneHandle = 1;
  std::vector<std::unique_ptr<PendingSceneOp>> sceneOps;

  // Enabled behaviours of active objects, in enable order, one list per frame call (Update,
  // LateUpdate, FixedUpdate); a behaviour leaves a list once it shows it does not override the call.
  struct BehaviourList {
    std::vector<Component*> items;
    size_t holes = 0;
  };
  BehaviourList frameLists[3];
  size_t enabledBehaviours = 0;
  std::vector<Ref<Component>> startQueue;
  int constructionDepth = 0;
  std::vector<std::weak_ptr<Object>> pendingActivation;
  struct PendingDestroy {
    std::weak_ptr<Object> owner;
    Object* object;
    double time;
    uint64_t order = 0;  // request order, kept among destroys due in the same frame
  };
  std::vector<PendingDestroy> destroyQueue;
  // While the queue is processed, destroyed objects stay in their parent's or scene's list, which
  // is compacted once when the pass ends.
  bool deferDetach = false;
  std::vector<std::shared_ptr<GameObject>> detachedFrom;  // parents with detached children
  std::vector<int> detachedFromScenes;                   // handles of scenes with detached roots
  void CompactDetached();
  std::vector<PendingDestroy> timedDestroys;  // a heap, earliest due first
  uint64_t nextTimedDestroy = 0;
  static bool LaterDue(const PendingDestroy& a, const PendingDestroy& b) {
    return a.time != b.time ? a.time > b.time : a.order > b.order;
  }
};

// A scene load or unload in flight; completes on the frame it takes effect. Its scene is the
// loaded one while it stays loaded, null before and after.
class SceneOperation {
 public:
  bool IsDone() const { return done; }
  bool Failed() const { return failed; }
  Scene* GetScene() const;
  Event<SceneOperation&> Completed{"SceneOperation.Completed"};

 private:
  friend class Runtime;
  bool done = false;
  bool failed = false;
  int sceneHandle = 0;
};

// Destroys at the end of the frame (or after `delay` seconds of game time).
void Destroy(Object& object, float delay = 0.0f);
void Destroy(GameObject& object, float delay = 0.0f);
void DestroyImmediate(Object& object);
void DontDestroyOnLoad(GameObject& object);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Runtime::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Runtime::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace Engine

#include "platform/core/GameObject.h"

namespace Engine {

template <class T>
T* Runtime::FindObjectOfType(bool includeInactive) const {
  for (Scene* scene : LoadedScenes())
    for (GameObject* root : scene->GetRootGameObjects())
      if (auto* found = root->GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> all;
  for (Scene* scene : LoadedScenes())
    for (GameObject* root : scene->GetRootGameObjects())
      for (T* t : root->GetComponentsInChildren<T>(includeInactive)) all.push_back(t);
  return all;
}

}  // namespace Engine
