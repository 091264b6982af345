/*
 * Drives the frame loop and the life of scenes, objects and components. Step advances time, then
 * runs scene operations, starts, fixed steps, updates, coroutine waits and destruction in a fixed
 * order. GameObject and Component report activity changes through the On... methods, which lead to
 * Awake, OnEnable and OnDisable and keep the per-frame call lists up to date. Destroy and the
 * scene requests only queue work, which a later point of the frame carries out, while
 * DestroyImmediate acts at once.
 */
#include "platform/core/Runtime.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/async/FrameScheduler.h"
#include "platform/async/TaskRuntime.h"
#include "platform/core/CallbackGuard.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/RuntimeContext.h"
#include "platform/core/Transform.h"

namespace Engine {
namespace {
// Set by the constructor and cleared at the very end of the destructor, so callbacks made during
// teardown can still reach the runtime.
Runtime* current = nullptr;

constexpr size_t kCacheLine = 64;

// Asks the cache for the lines of [p, p + bytes) without waiting for them.
void FetchLines(const void* p, size_t bytes) {
  for (size_t at = 0; at < bytes; at += kCacheLine) __builtin_prefetch(static_cast<const char*>(p) + at);
}

// The allocator keeps small freed blocks aside, unmerged, until a larger block is asked for, and
// then merges all of them at once: after a teardown of many objects that pass walks memory long
// out of the cache. Asking for a larger block now and then while freeing merges them while hot.
void MergeFreedBlocks() { ::operator delete(::operator new(4096)); }

// The children of an object as they were when the walk reached it, kept alive while callbacks
// destroy or reparent them. Most objects have few children, so those stay off the heap: a
// teardown takes one snapshot per object per walk.
class ChildSnapshot {
 public:
  // Up to four children go into the inline array, five or more into the vector; operator[] repeats
  // the same test on count to read the one that was filled.
  explicit ChildSnapshot(const std::vector<std::shared_ptr<GameObject>>& children) : count(children.size()) {
    if (count <= few.size()) std::copy(children.begin(), children.end(), few.begin());
    else many = children;
  }
  size_t size() const { return count; }
  GameObject& operator[](size_t i) const { return count <= few.size() ? *few[i] : *many[i]; }

 private:
  size_t count;
  std::array<std::shared_ptr<GameObject>, 4> few;
  std::vector<std::shared_ptr<GameObject>> many;
};

// An exception from a system is logged under the system's type name and stops here, so the
// remaining systems and the rest of the frame still run.
template <class F>
void GuardedSystemCall(FrameSystem& system, const char* callback, F&& call) noexcept {
  try {
    call();
  } catch (...) {
    detail::LogCallbackFailure(fmt::format("{} of {}", callback, DemangledName(typeid(system))),
                               std::current_exception());
  }
}
}

// One queued load or unload. buildIndex and mode matter to loads only, sceneHandle to unloads
// only.
struct Runtime::PendingSceneOp {
  enum class Kind { Load, Unload } kind;
  int buildIndex = -1;
  LoadSceneMode mode = LoadSceneMode::Single;
  int sceneHandle = 0;  // unload target: a handle, since a new scene may reuse a freed one's address
  std::shared_ptr<SceneOperation> operation;
};

Runtime::Runtime(RuntimeOptions opts) : options(opts) {
  if (current) throw std::logic_error("Runtime: another runtime is already current");
  current = this;
  time.fixedDeltaTime = options.fixedDelta;
  Time::Install(&time);
  RuntimeContext::Begin();
  scheduler = std::make_unique<FrameScheduler>(time);
  FrameScheduler::Install(scheduler.get());
  // Kept outside the scenes list, so a Single load, which unloads everything in that list, leaves
  // its objects alone.
  dontDestroyScene = std::make_unique<Scene>("DontDestroyOnLoad", -1, nextSceneHandle++);
  dontDestroyScene->loaded = true;
  dontDestroyScene->dontDestroyOnLoad = true;
}

Runtime::~Runtime() {
  Shutdown();
  // Uninstalled only after Shutdown, whose callbacks may still ask for the scheduler or the time.
  FrameScheduler::Install(nullptr);
  Time::Install(nullptr);
  RuntimeContext::End();
  current = nullptr;
}

void Runtime::Shutdown() {
  // The destructor calls Shutdown again after an explicit call, so the second one must do nothing.
  if (shutDown) return;
  shutDown = true;
  // Objects go first (their OnDestroy may still use the engine), then every waiting coroutine.
  for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) UnloadSceneNow(**it);
  UnloadSceneNow(*dontDestroyScene);
  scenes.clear();
  activeScene = nullptr;
  sceneOps.clear();
  scheduler->Shutdown();
  TaskRuntime::DestroyAllSuspended();
}

Runtime& Runtime::Current() {
  if (!current) throw std::logic_error("no Runtime is running");
  return *current;
}
bool Runtime::HasCurrent() { return current != nullptr; }

// ---------------------------------------------------------------------------------------------
// Frame loop

void Runtime::Step() { Step(options.frameDelta); }

void Runtime::RunFrames(int count) {
  // The flag is tested between frames, so the frame that asks to quit still runs to its end.
  for (int i = 0; i < count && !quitRequested; ++i) Step();
}

// Scene operations come early, so the objects of a new scene can get Start and Update in the same
// frame. Destruction comes late, so a started behaviour queued for destruction during Update still
// gets its LateUpdate.
void Runtime::Step(float unscaledDelta) {
  time.frameCount++;
  time.unscaledDeltaTime = unscaledDelta;
  time.unscaledTime += unscaledDelta;
  // Clamped before scaling: with a maximum of 0.1, a 0.5 second hitch at timeScale 2 advances time
  // by 0.2, while unscaledTime takes the full 0.5.
  time.deltaTime = std::min(unscaledDelta, options.maximumDeltaTime) * time.timeScale;
  time.time += time.deltaTime;

  // Walked by index because a callback may add a system, which would invalidate iterators into the
  // vector.
  for (size_t i = 0; i < systems.size(); ++i) systems[i]->BeginFrame();
  ProcessSceneOps();
  TaskRuntime::DestroyFramesOfDestroyedObjects();
  RunStarts();
  RunFixedSteps();
  RunStarts();
  ForEachBehaviour(0, "Update", [](Component& c) { c.Update(); });
  scheduler->RunFrameWaits();
  for (size_t i = 0; i < systems.size(); ++i) {
    FrameSystem& system = *systems[i];
    GuardedSystemCall(system, "FrameUpdate", [&] { system.FrameUpdate(); });
  }
  ForEachBehaviour(1, "LateUpdate", [](Component& c) { c.LateUpdate(); });
  scheduler->RunEndOfFrameWaits();
  ProcessDestroyQueue();
  TaskRuntime::DestroyFramesOfDestroyedObjects();
  // Closing the holes moves entries to new indices, so it waits until no loop over the frame lists
  // is running.
  CompactBehaviours();
}

void Runtime::RunFixedSteps() {
  // Read once, so a callback that changes fixedDeltaTime affects the next frame's steps and not
  // the ones running now.
  const float step = time.fixedDeltaTime;
  // Catches up in whole steps: with a step of 0.02 and 0.05 seconds outstanding, two steps run and
  // 0.01 carries over. The small tolerance keeps rounding from delaying a step that is due exactly
  // now.
  while (time.fixedTime + step <= time.time + 1e-9) {
    time.fixedTime += step;
    time.inFixedStep = true;
    ForEachBehaviour(2, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
    for (size_t i = 0; i < systems.size(); ++i) {
      FrameSystem& system = *systems[i];
      GuardedSystemCall(system, "FixedStep", [&] { system.FixedStep(step); });
    }
    time.inFixedStep = false;
    // Behaviours enabled during this step get their Start before the next step, so they can take
    // part in it.
    RunStarts();
  }
}

// Calls one per-frame callback on the started behaviours of a list: index 0 is Update, 1
// LateUpdate, 2 FixedUpdate. The same index selects the bit in frameCalls and the entry in
// frameSlots.
template <class F>
void Runtime::ForEachBehaviour(int index, const char* callback, F&& call) {
  BehaviourList& list = frameLists[index];
  const unsigned char bit = static_cast<unsigned char>(1 << index);
  // Taken before the loop, so behaviours added by a callback wait for the next pass; removals
  // leave a null and shift nothing.
  const size_t count = list.items.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list.items[i];
    // Components enter the list when enabled, which is before their Start has run, so those not
    // yet started are passed over.
    if (!c || !c->started) continue;
    GuardedCall(*c, callback, [&] { call(*c); });
    // Still in its slot (not disabled or freed by its call), and its type's body is the base one.
    if (list.items[i] == c && !(c->frameCalls & bit)) {
      // With its bit clear, AddToFrameLists will not put the component back either, so this type
      // stops costing a call per frame.
      list.items[i] = nullptr;
      c->frameSlots[index] = -1;
      list.holes++;
    }
  }
}

// Closes the holes while keeping the order of calls. Each moved component must learn its new
// index, since removal goes by that index: [A, null, B] becomes [A, B] and B's slot changes from 2
// to 1.
void Runtime::CompactBehaviours() {
  for (int index = 0; index < 3; ++index) {
    BehaviourList& list = frameLists[index];
    if (list.holes == 0) continue;
    size_t out = 0;
    for (size_t i = 0; i < list.items.size(); ++i) {
      Component* c = list.items[i];
      if (!c) continue;
      c->frameSlots[index] = static_cast<int>(out);
      list.items[out++] = c;
    }
    list.items.resize(out);
    list.holes = 0;
  }
}

void Runtime::AddToFrameLists(Component& c) {
  // Counted apart from the lists, so a component with no per-frame callback still adds to
  // enabledBehaviours, and a repeated call does not count it twice.
  if (!c.counted) {
    c.counted = true;
    enabledBehaviours++;
  }
  for (int index = 0; index < 3; ++index) {
    // A slot of 0 or more means it is already listed; a second entry would call it twice per
    // frame.
    if (!(c.frameCalls & (1 << index)) || c.frameSlots[index] >= 0) continue;
    BehaviourList& list = frameLists[index];
    c.frameSlots[index] = static_cast<int>(list.items.size());
    list.items.push_back(&c);
  }
}

// Leaves nulls rather than erasing, because this can run inside ForEachBehaviour, where erasing
// would shift entries under the loop. It does nothing for a component that is already out.
void Runtime::RemoveFromFrameLists(Component& c) {
  if (c.counted) {
    c.counted = false;
    enabledBehaviours--;
  }
  for (int index = 0; index < 3; ++index) {
    if (c.frameSlots[index] < 0) continue;
    BehaviourList& list = frameLists[index];
    list.items[static_cast<size_t>(c.frameSlots[index])] = nullptr;
    c.frameSlots[index] = -1;
    list.holes++;
  }
}

void Runtime::RunStarts() {
  // Behaviours enabled during a Start are started in the same pass.
  for (size_t i = 0; i < startQueue.size(); ++i) {
    // The queue holds Refs, so a component destroyed while waiting reads as null here.
    Component* c = startQueue[i].Get();
    if (!c) continue;
    // Cleared even when the Start is skipped below, so a component disabled before its Start can
    // be queued again when it is next enabled.
    c->startQueued = false;
    // A behaviour already queued for destruction is not started.
    if (!c->onEnabled || c->started || c->destroyQueued || c->gameObject().destroyQueued) continue;
    // Set before the call, so a Start that disables and re-enables its own component does not
    // queue a second Start.
    c->started = true;
    GuardedCall(*c, "Start", [&] { c->Start(); });
  }
  startQueue.clear();
}

void Runtime::AddSystem(FrameSystem& system) {
  if (std::find(systems.begin(), systems.end(), &system) != systems.end()) return;
  // A new system goes after those of equal order: adding order 10 to 0, 10, 20 puts it third, so
  // equal ones run in the order they were added.
  auto at = std::upper_bound(systems.begin(), systems.end(), &system,
                             [](FrameSystem* a, FrameSystem* b) { return a->Order() < b->Order(); });
  systems.insert(at, &system);
}

void Runtime::RemoveSystem(FrameSystem& system) {
  systems.erase(std::remove(systems.begin(), systems.end(), &system), systems.end());
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

Runtime::ConstructionScope::ConstructionScope(Runtime& r) : runtime(r) { runtime.constructionDepth++; }

// Only the outermost scope releases the waiting activations; an inner one just lowers the depth.
Runtime::ConstructionScope::~ConstructionScope() {
  if (--runtime.constructionDepth > 0) return;
  // Moved to a local list first, because the callbacks below may open scopes of their own, which
  // fill and release pendingActivation again.
  auto pending = std::move(runtime.pendingActivation);
  runtime.pendingActivation.clear();
  for (auto& weak : pending) {
    auto object = weak.lock();
    if (!object || object->IsDestroyed()) continue;
    // An object entry wakes its whole tree, a component entry just that component. Both may be
    // queued for the same component; the awoken and onEnabled flags turn the later one into a
    // no-op.
    if (auto* go = dynamic_cast<GameObject*>(object.get())) {
      if (go->ActiveInHierarchy()) runtime.ActivateHierarchy(*go);
    } else if (auto* c = dynamic_cast<Component*>(object.get())) {
      if (c->gameObject().ActiveInHierarchy()) runtime.ActivateComponent(*c);
    }
  }
}

void Runtime::OnActivated(GameObject& object) {
  // While a scope is open nothing wakes, which leaves time to inject components before their
  // Awake. The weak pointer lets an object that dies before then drop out.
  if (constructionDepth > 0) {
    pendingActivation.push_back(object.weak_from_this());
    return;
  }
  ActivateHierarchy(object);
}

void Runtime::OnDeactivated(GameObject& object) { DeactivateHierarchy(object); }

void Runtime::OnComponentAdded(Component& component) {
  // Nothing is queued for an inactive object: its components are woken when the object itself is
  // activated.
  if (!component.gameObject().ActiveInHierarchy()) return;
  if (constructionDepth > 0) {
    pendingActivation.push_back(component.weak_from_this());
    return;
  }
  ActivateComponent(component);
}

void Runtime::OnComponentEnabledChanged(Component& component) {
  // Before Awake only the enabled flag matters, because ActivateComponent reads it when the
  // component wakes.
  if (!component.gameObject().ActiveInHierarchy() || !component.awoken) return;
  if (component.enabled && !component.onEnabled) EnableComponent(component);
  else if (!component.enabled && component.onEnabled) DisableComponent(component);
}

// Wakes an object's components in their order, then its active children, so a parent's Awake and
// OnEnable come before its children's.
void Runtime::ActivateHierarchy(GameObject& object) {
  auto keep = object.shared_from_this();
  // Components added by an Awake are activated by AddComponent itself; the flags make this idempotent.
  for (size_t i = 0; i < object.components.size(); ++i) {
    // Tested before each component because the previous one's callbacks may have deactivated or
    // destroyed the object; the rest then stay asleep.
    if (!object.ActiveInHierarchy()) return;
    ActivateComponent(*object.components[i]);
  }
  const ChildSnapshot children(object.transform().ownedChildren);
  for (size_t i = 0; i < children.size(); ++i) {
    if (!object.ActiveInHierarchy()) return;
    GameObject& child = children[i];
    // The snapshot may hold children that a callback has since moved elsewhere or deactivated;
    // these are skipped.
    if (child.transform().parent == &object.transform() && child.ActiveInHierarchy()) ActivateHierarchy(child);
  }
}

// A service component whose own injection failed after it was handed out would be reached
// through its null services: whoever received it does not start either, and says why.
bool Runtime::ServicesUsable(Component& c) {
  for (const auto& weak : c.receivedServices) {
    const auto service = std::dynamic_pointer_cast<Component>(weak.lock());
    if (!service || !service->injectionFailed) continue;
    // Passes the failure on: a component that received c as a service and wakes later is refused
    // by the same check.
    c.injectionFailed = true;
    c.enabled = false;
    Debug::LogError(fmt::format("{} on '{}' cannot start: the {} on '{}' it needs could not be injected",
                                ComponentTypeName(c), c.transform().Path(), ComponentTypeName(*service),
                                service->transform().Path()));
    return false;
  }
  // The services are checked only up to the first Awake, so the list is no longer needed.
  c.receivedServices.clear();
  return true;
}

// Runs Awake once and then OnEnable if the component is enabled. A disabled component on an active
// object still gets Awake; its OnEnable waits for SetEnabled.
void Runtime::ActivateComponent(Component& c) {
  if (c.destroyed || c.injectionFailed || dynamic_cast<Transform*>(&c)) return;
  if (!c.awoken && !ServicesUsable(c)) return;
  if (!c.awoken) {
    // Set before the call, so an activation triggered from inside Awake does not run Awake again.
    c.awoken = true;
    GuardedCall(c, "Awake", [&] { c.Awake(); });
  }
  // Awake may have destroyed the component or deactivated its object, and OnEnable must not follow
  // then.
  if (c.destroyed || !c.gameObject().ActiveInHierarchy()) return;
  if (c.enabled && !c.onEnabled) EnableComponent(c);
}

void Runtime::EnableComponent(Component& c) {
  // State and lists are updated before the callback, so an OnEnable that disables its own
  // component finds something to undo.
  c.onEnabled = true;
  AddToFrameLists(c);
  GuardedCall(c, "OnEnable", [&] { c.OnEnable(); });
  // onEnabled is read again because OnEnable may have switched the component off. One that has
  // already started is not queued a second time.
  if (!c.started && !c.startQueued && c.onEnabled) {
    c.startQueued = true;
    startQueue.emplace_back(&c);
  }
}

void Runtime::DisableComponent(Component& c) {
  c.onEnabled = false;
  RemoveFromFrameLists(c);
  GuardedCall(c, "OnDisable", [&] { c.OnDisable(); });
}

void Runtime::DeactivateHierarchy(GameObject& object) {
  auto keep = object.shared_from_this();
  for (size_t i = 0; i < object.components.size(); ++i) {
    Component& c = *object.components[i];
    // Tests onEnabled, not enabled, so OnDisable goes only to components whose enabling has not
    // been undone yet.
    if (c.onEnabled) DisableComponent(c);
  }
  const ChildSnapshot children(object.transform().ownedChildren);
  // A child with activeSelf false was already inactive, along with everything below it, so its
  // subtree is skipped.
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i].activeSelf) DeactivateHierarchy(children[i]);
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Runtime::Destroy(Object& object, float delaySeconds) {
  if (object.destroyed) return;
  if (dynamic_cast<Transform*>(&object)) {
    Debug::LogError("Destroying the Transform component is not allowed; destroy its object instead");
    return;
  }
  // The entry holds a weak owner, so a waiting destroy does not keep its target alive. A negative
  // delay counts as zero.
  PendingDestroy entry{object.weak_from_this(), &object, time.time + std::max(0.0f, delaySeconds)};
  if (delaySeconds > 0.0f) {
    // A timed request does not set destroyQueued, so a later Destroy without delay can still take
    // the object sooner.
    entry.order = nextTimedDestroy++;
    timedDestroys.push_back(std::move(entry));
    std::push_heap(timedDestroys.begin(), timedDestroys.end(), LaterDue);
    return;
  }
  // The flag drops repeated requests, and RunStarts reads it to hold back the Start of something
  // about to go.
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    if (go->destroyQueued) return;
    go->destroyQueued = true;
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    if (c->destroyQueued) return;
    c->destroyQueued = true;
  }
  destroyQueue.push_back(std::move(entry));
}

void Runtime::DestroyImmediate(Object& object) {
  if (object.destroyed) return;
  if (auto* go = dynamic_cast<GameObject*>(&object)) DestroyObjectNow(*go);
  else if (auto* c = dynamic_cast<Component*>(&object)) DestroyComponentNow(*c);
  else object.SetDestroyed();
}

void Runtime::ProcessDestroyQueue() {
  // Destroys due by now join the queue in the order they were asked for.
  const size_t firstDue = destroyQueue.size();
  while (!timedDestroys.empty() && timedDestroys.front().time <= time.time + 1e-9) {
    std::pop_heap(timedDestroys.begin(), timedDestroys.end(), LaterDue);
    // Targets already freed by other means are dropped here.
    if (!timedDestroys.back().owner.expired()) destroyQueue.push_back(std::move(timedDestroys.back()));
    timedDestroys.pop_back();
  }
  // The heap gives entries by due time, so the new part is sorted by request: after Destroy(a, 2)
  // and Destroy(b, 1), both due in this frame, b leaves the heap first but a is destroyed first.
  std::sort(destroyQueue.begin() + static_cast<long>(firstDue), destroyQueue.end(),
            [](const PendingDestroy& a, const PendingDestroy& b) { return a.order < b.order; });
  // Destroying can queue more (an OnDestroy that destroys); they go in the same pass.
  if (destroyQueue.empty()) return;
  // While set, destroyed objects stay in their parent's or scene's list with a flag, so many
  // siblings cost one compaction instead of an erase each.
  deferDetach = true;
  for (size_t i = 0; i < destroyQueue.size(); ++i) {
    // Owner and pointer are copied out because a callback may grow the queue and move its entries.
    auto keep = destroyQueue[i].owner.lock();
    Object* object = destroyQueue[i].object;
    if (keep) DestroyImmediate(*object);
  }
  destroyQueue.clear();
  deferDetach = false;
  CompactDetached();
}

void Runtime::CompactDetached() {
  // These are owning pointers, so a parent destroyed later in the same pass is still there to be
  // compacted.
  for (auto& parentObject : detachedFrom) {
    Transform& parent = parentObject->transform();
    size_t out = 0;
    for (size_t i = 0; i < parent.children.size(); ++i) {
      if (parent.ownedChildren[i]->detachPending) {
        parent.ownedChildren[i]->detachPending = false;
        continue;
      }
      // Both lists shift together to keep their indices matched; with B flagged, A, B, C becomes
      // A, C.
      parent.children[out] = parent.children[i];
      parent.ownedChildren[out] = std::move(parent.ownedChildren[i]);
      ++out;
    }
    // Dropping the tail releases the owning pointers, which frees the detached objects that nobody
    // else holds.
    parent.children.resize(out);
    parent.ownedChildren.resize(out);
    parent.detachedChildren = 0;
  }
  detachedFrom.clear();
  for (int handle : detachedFromScenes) {
    Scene* scene = GetSceneByHandle(handle);
    // Scenes are remembered by handle, so one that has gone by now is simply not found.
    if (!scene) continue;
    auto& roots = scene->roots;
    roots.erase(std::remove_if(roots.begin(), roots.end(),
                               [](const auto& r) {
                                 const bool detached = r->detachPending;
                                 r->detachPending = false;
                                 return detached;
                               }),
                roots.end());
    scene->detachedRoots = 0;
  }
  detachedFromScenes.clear();
}

// The whole tree hears OnDestroy, parents before children, before MarkDestroyed touches any of it,
// so references within the tree still resolve. A component that was not awoken gets no OnDestroy.
void Runtime::CallOnDestroy(GameObject& object) {
  for (size_t i = 0; i < object.components.size(); ++i) {
    Component& c = *object.components[i];
    if (c.awoken && !c.destroyed) GuardedCall(c, "OnDestroy", [&] { c.OnDestroy(); });
  }
  const ChildSnapshot children(object.transform().ownedChildren);
  for (size_t i = 0; i < children.size(); ++i) CallOnDestroy(children[i]);
}

void Runtime::MarkDestroyed(GameObject& object) {
  object.SetDestroyed();
  for (auto& c : object.components) {
    // A callback may have re-enabled a component after the tree was deactivated, so the frame
    // lists are cleared of it here.
    RemoveFromFrameLists(*c);
    c->SetDestroyed();
    c->onEnabled = false;
  }
  for (auto& child : object.transform().ownedChildren) {
    MarkDestroyed(*child);
    // Children stay owned by this object but lose their way up, so one that is still held
    // elsewhere does not point at a freed parent.
    child->transform().parent = nullptr;
    child->transform().SetDirty();
    child->scene = nullptr;
  }
}

void Runtime::DestroyObjectNow(GameObject& object) {
  if (object.destroyed) return;
  // Detaching below may release the last owner, so this pointer keeps the object valid to the end
  // of the method.
  auto keep = object.shared_from_this();
  // Makes a Destroy call on this object from its own callbacks a no-op.
  object.destroyQueued = true;
  if (object.ActiveInHierarchy()) DeactivateHierarchy(object);
  CallOnDestroy(object);
  // A nested destroy during the callbacks may already have marked this object, and then nothing is
  // left to do.
  if (object.destroyed) return;
  // Detach from the parent or the scene; the tree is freed unless someone still holds it.
  Transform& t = object.transform();
  if (deferDetach) {
    object.detachPending = true;
    if (Transform* parent = t.parent) {
      // Only the first detached child registers the parent: the count goes from 0 to 1 once per
      // pass, and later ones just raise it.
      if (parent->detachedChildren++ == 0) detachedFrom.push_back(SharedFrom(parent->gameObject()));
    } else if (Scene* scene = object.scene) {
      if (scene->detachedRoots++ == 0) detachedFromScenes.push_back(scene->Handle());
    }
  } else if (Transform* parent = t.parent) {
    // Searched from the end: a teardown goes last to first, so each search takes one step.
    auto it = std::find(parent->children.rbegin(), parent->children.rend(), &t);
    if (it != parent->children.rend()) {
      // Turns the reverse position into a forward index: for the last of three children the
      // distance is 3, giving index 2.
      const long index = parent->children.rend() - it - 1;
      parent->children.erase(parent->children.begin() + index);
      parent->ownedChildren.erase(parent->ownedChildren.begin() + index);
    }
  } else if (Scene* scene = object.scene) {
    auto& roots = scene->roots;
    auto it = std::find_if(roots.rbegin(), roots.rend(), [&](const auto& r) { return r.get() == &object; });
    // base() of the following reverse iterator is the forward iterator to the same element, which
    // is what erase takes.
    if (it != roots.rend()) roots.erase(std::next(it).base());
  }
  MarkDestroyed(object);
  // Cleared last, because the detaching above uses parent and scene to find the list the object is
  // in.
  t.parent = nullptr;
  t.SetDirty();
  object.scene = nullptr;
}

void Runtime::DestroyComponentNow(Component& c) {
  if (c.destroyed) return;
  if (dynamic_cast<Transform*>(&c)) return;
  GameObject& object = c.gameObject();
  auto keep = object.shared_from_this();
  c.destroyQueued = true;
  if (c.onEnabled) DisableComponent(c);
  if (c.awoken) GuardedCall(c, "OnDestroy", [&] { c.OnDestroy(); });
  c.SetDestroyed();
  auto& list = object.components;
  // Searched for only after OnDestroy, since that callback may have added or removed components.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) {
    // Moved rather than freed: shared pointers to a component count on the object, so its memory
    // must last as long as the object. One of its own methods may also still be running.
    object.removed.push_back(std::move(*it));
    list.erase(it);
  }
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Runtime::SetBuildList(std::vector<SceneBuildEntry> entries) { buildList = std::move(entries); }

// Matches the name or the path, and the first entry wins. The -1 for an unknown name makes
// QueueLoad report the failure.
int Runtime::BuildIndexOf(const std::string& name) const {
  for (size_t i = 0; i < buildList.size(); ++i)
    if (buildList[i].name == name || buildList[i].path == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<SceneOperation> Runtime::LoadScene(const std::string& name, LoadSceneMode mode) {
  return QueueLoad(BuildIndexOf(name), mode, name);
}

std::shared_ptr<SceneOperation> Runtime::LoadScene(int buildIndex, LoadSceneMode mode) {
  return QueueLoad(buildIndex, mode, fmt::format("build index {}", buildIndex));
}

std::shared_ptr<SceneOperation> Runtime::QueueLoad(int buildIndex, LoadSceneMode mode, const std::string& label) {
  auto operation = std::make_shared<SceneOperation>();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList.size())) {
    Debug::LogError(fmt::format("Scene '{}' couldn't be loaded because it has not been added to the build list",
                                label));
    operation->failed = true;
    // The caller gets a finished operation rather than null, so it can test for failure without
    // waiting.
    operation->done = true;
    return operation;
  }
  auto op = std::make_unique<PendingSceneOp>();
  op->kind = PendingSceneOp::Kind::Load;
  op->buildIndex = buildIndex;
  op->mode = mode;
  op->operation = operation;
  // Nothing loads yet; the next Step carries it out, so the calling object survives at least until
  // then as far as this request goes.
  sceneOps.push_back(std::move(op));
  return operation;
}

std::shared_ptr<SceneOperation> Runtime::UnloadSceneAsync(const std::string& name) {
  return QueueUnload(GetSceneByName(name), name);
}

std::shared_ptr<SceneOperation> Runtime::UnloadSceneAsync(int buildIndex) {
  return QueueUnload(GetSceneByBuildIndex(buildIndex), fmt::format("build index {}", buildIndex));
}

std::shared_ptr<SceneOperation> Runtime::QueueUnload(Scene* scene, const std::string& label) {
  auto operation = std::make_shared<SceneOperation>();
  if (!scene) {
    Debug::LogError(fmt::format("Scene '{}' is not loaded and cannot be unloaded", label));
    operation->failed = true;
    operation->done = true;
    return operation;
  }
  auto op = std::make_unique<PendingSceneOp>();
  op->kind = PendingSceneOp::Kind::Unload;
  op->sceneHandle = scene->Handle();
  op->operation = operation;
  sceneOps.push_back(std::move(op));
  return operation;
}

void Runtime::ProcessSceneOps() {
  // Taken out first, so requests made by callbacks during this pass wait for the next frame.
  auto ops = std::move(sceneOps);
  sceneOps.clear();
  for (auto& op : ops) {
    if (op->kind == PendingSceneOp::Kind::Unload) {
      auto it = std::find_if(scenes.begin(), scenes.end(),
                             [&](const auto& s) { return s->Handle() == op->sceneHandle; });
      // The scene was unloaded since the request, for example by an earlier operation in this
      // batch.
      if (it == scenes.end()) {
        op->operation->failed = true;
      } else {
        // Out of the list before teardown, so lookups no longer find it, but owned here until the
        // SceneUnloaded listeners have seen it.
        std::unique_ptr<Scene> scene = std::move(*it);
        scenes.erase(it);
        UnloadSceneNow(*scene);
        if (activeScene == scene.get()) activeScene = scenes.empty() ? nullptr : scenes.front().get();
        SceneUnloaded.Raise(*scene);
      }
      op->operation->done = true;
      op->operation->Completed.Raise(*op->operation);
      continue;
    }
    const SceneBuildEntry& entry = buildList[static_cast<size_t>(op->buildIndex)];
    if (op->mode == LoadSceneMode::Single) {
      auto old = std::move(scenes);
      scenes.clear();
      activeScene = nullptr;
      for (auto& scene : old) {
        UnloadSceneNow(*scene);
        SceneUnloaded.Raise(*scene);
      }
    }
    auto scene = std::make_unique<Scene>(entry.name, op->buildIndex, nextSceneHandle++, entry.path);
    Scene& ref = *scene;
    // Listed before it is built, so code running during the build can look it up.
    scenes.push_back(std::move(scene));
    // An additive load leaves the active scene as it is unless there is none.
    if (!activeScene || op->mode == LoadSceneMode::Single) activeScene = &ref;
    BuildScene(ref, entry, op->mode);
    // Set after building, so GetScene on the operation gives null until the scene is complete.
    op->operation->sceneHandle = ref.Handle();
    op->operation->done = true;
    op->operation->Completed.Raise(*op->operation);
  }
}

void Runtime::BuildScene(Scene& scene, const SceneBuildEntry& entry, LoadSceneMode mode) {
  {
    // Activations wait until this block ends, so SceneConstructed listeners see the full scene
    // before any Awake, and SceneLoaded comes after them.
    ConstructionScope scope(*this);
    Scene* previousActive = activeScene;
    activeScene = &scene;  // objects made while building land in this scene
    if (sceneBuilder) {
      try {
        sceneBuilder(scene, entry);
      } catch (const std::exception& e) {
        // The exception ends the build but not the load: the scene goes on with what was made
        // before it.
        Debug::LogError(fmt::format("Scene '{}' failed to load: {}", entry.name, e.what()));
      }
    }
    scene.loaded = true;
    SceneConstructed.Raise(scene);
    // Restored before the scope closes, so objects created at the root by an Awake land in the
    // regular active scene.
    activeScene = previousActive ? previousActive : &scene;
  }
  SceneLoaded.Raise(scene, mode);
}

// Ready at once, without the queue. A build index of -1 marks it as not coming from the build
// list.
Scene& Runtime::CreateScene(const std::string& name) {
  auto scene = std::make_unique<Scene>(name, -1, nextSceneHandle++);
  scene->loaded = true;
  Scene& ref = *scene;
  scenes.push_back(std::move(scene));
  if (!activeScene) activeScene = &ref;
  return ref;
}

void Runtime::UnloadSceneNow(Scene& scene) {
  // Systems are told first, while the scene's objects still exist.
  for (auto* system : systems)
    GuardedSystemCall(*system, "OnSceneUnloading", [&] { system->OnSceneUnloading(scene); });
  // A large scene is cold in the cache, and each object is reached through a chain of pointers
  // (object, its component list, its components, its children), so the walk would wait on memory
  // at every link. The roots ahead of the one being destroyed are fetched one link further at
  // each step, so that by their turn the chain (down to their children's components) is in the
  // cache. Each step reads only what an earlier step fetched.
  constexpr size_t kLinks = 6, kStride = 2;
  // Takes itself as a parameter because a lambda cannot call itself by name.
  const auto fetch = [](const GameObject& go, size_t link, const auto& self) -> void {
    if (link == 0) {
      FetchLines(&go, sizeof(GameObject));
    } else if (link == 1) {
      FetchLines(go.components.data(), go.components.size() * sizeof(go.components[0]));
      FetchLines(go.transformPtr, sizeof(Transform));
    } else if (link == 2) {
      for (const auto& c : go.components) FetchLines(c.get(), 2 * kCacheLine);
      const auto& children = go.transformPtr->ownedChildren;
      FetchLines(children.data(), children.size() * sizeof(children[0]));
    } else {
      // Links 3 to 5 repeat links 0 to 2 for the children.
      for (const auto& child : go.transformPtr->ownedChildren) self(*child, link - 3, self);
    }
  };
  // Roots in reverse so later objects go first, as an unload tears down.
  for (size_t destroyed = 0; !scene.roots.empty(); ++destroyed) {
    const size_t last = scene.roots.size() - 1;
    for (size_t link = 0; link < kLinks; ++link) {
      const size_t ahead = (kLinks - link) * kStride;
      if (last >= ahead) fetch(*scene.roots[last - ahead], link, fetch);
    }
    if (destroyed % 64 == 63) MergeFreedBlocks();
    auto root = scene.roots.back();
    DestroyObjectNow(*root);
    // DestroyObjectNow leaves the root listed when detaching is deferred or the root was destroyed
    // earlier; popping it here keeps the loop moving.
    if (!scene.roots.empty() && scene.roots.back() == root) scene.roots.pop_back();
  }
  scene.loaded = false;
}

Scene* Runtime::GetSceneByName(const std::string& name) const {
  // Several loaded scenes may share a name; the first in the list is returned.
  for (const auto& s : scenes)
    if (s->Name() == name) return s.get();
  return nullptr;
}

Scene* Runtime::GetSceneByHandle(int handle) const {
  for (const auto& s : scenes)
    if (s->Handle() == handle) return s.get();
  // The persistent scene is outside the list, so a lookup by handle tests it separately; lookups
  // by name and build index do not find it.
  return dontDestroyScene && dontDestroyScene->Handle() == handle ? dontDestroyScene.get() : nullptr;
}

Scene* SceneOperation::GetScene() const {
  // Handle 0 means no scene yet. After an unload the lookup fails, so the result is null again
  // rather than a stale pointer.
  return sceneHandle != 0 && Runtime::HasCurrent() ? Runtime::Current().GetSceneByHandle(sceneHandle) : nullptr;
}

Scene* Runtime::GetSceneByBuildIndex(int buildIndex) const {
  for (const auto& s : scenes)
    if (s->BuildIndex() == buildIndex) return s.get();
  return nullptr;
}

std::vector<Scene*> Runtime::LoadedScenes() const {
  std::vector<Scene*> list;
  for (const auto& s : scenes) list.push_back(s.get());
  list.push_back(dontDestroyScene.get());
  return list;
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
  // Works on the topmost ancestor, so passing a child moves the whole tree it belongs to.
  Transform& root = object.transform().Root();
  GameObject& top = root.gameObject();
  if (top.scene == dontDestroyScene.get()) return;
  if (Scene* from = top.scene) {
    auto& roots = from->roots;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == &top; });
    if (it == roots.end()) return;
    // Holds the tree while it is in neither list.
    auto keep = *it;
    roots.erase(it);
    dontDestroyScene->roots.push_back(keep);
  }
  top.dontDestroyOnLoad = true;
  // Each object stores its own scene pointer, so the whole tree is updated, inactive objects
  // included.
  top.VisitHierarchy([&](GameObject& go) { go.scene = dontDestroyScene.get(); });
}

// These shortcuts act on the current runtime and throw std::logic_error when none is running.
void Destroy(Object& object, float delay) { Runtime::Current().Destroy(object, delay); }
void Destroy(GameObject& object, float delay) { Runtime::Current().Destroy(object, delay); }
void DestroyImmediate(Object& object) { Runtime::Current().DestroyImmediate(object); }
void DontDestroyOnLoad(GameObject& object) { Runtime::Current().DontDestroyOnLoad(object); }

}  // namespace Engine
