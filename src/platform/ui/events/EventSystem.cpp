/*
 * Each pointer call finds or makes the pointer's record, updates its position and topmost hit,
 * sends the enter and exit calls, and then sends what the new state calls for. A press stores the
 * objects it chose (pressed, click and drag) in the record, and later moves and the release act on
 * those stored objects, whatever is under the pointer by then. Hit testing walks the loaded scenes
 * anew on each query, so there is no list of graphics to keep up to date. Handlers run in the
 * middle of these steps, so the order in which the record is written decides what they see.
 */
#include "platform/ui/events/EventSystem.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/events/ExecuteEvents.h"
#include "platform/ui/widgets/Graphic.h"
#include "platform/reflection/Reflection.h"

namespace Engine {
namespace {
// In order of enabling; a system that is disabled and enabled again goes to the back. The pointers
// do not own, so OnDisable has to remove its entry.
std::vector<EventSystem*>& EnabledSystems() {
  static std::vector<EventSystem*> systems;
  return systems;
}

// One per canvas that sorts on its own. The sequence equals the group's index, so it grows in
// drawing order and settles equal sorting orders.
struct SortingGroup {
  int sortingOrder;
  int sequence;
};
// The group indexes both groups and depths; the depth counts the graphics of that group in drawing
// order.
struct Candidate {
  Graphic* graphic;
  int group;
  int depth;
};

// Graphics of screen-space canvases in drawing order, each in the sorting group of the nearest
// canvas that is a root or overrides sorting. Disabled canvases draw nothing below them.
void Collect(GameObject& object, int group, std::vector<SortingGroup>& groups, std::vector<int>& depths,
             std::vector<Candidate>& out) {
  if (!object.ActiveInHierarchy()) return;
  if (const Canvas* canvas = object.GetComponent<Canvas>()) {
    if (!canvas->Enabled()) return;
    // A negative group means no canvas above. A nested canvas that does not override sorting stays
    // in its parent's group and shares its count. If a root canvas has drawn depths 0 and 1, an
    // overriding child canvas starts its own group at 0, and the root's next graphic after it gets
    // 2.
    if (group < 0 || canvas->OverrideSorting()) {
      if (group < 0 && canvas->RenderMode() == RenderMode::WorldSpace) return;  // needs a camera
      group = static_cast<int>(groups.size());
      groups.push_back({canvas->SortingOrder(), group});
      depths.push_back(0);
    }
  }
  // Objects outside a canvas add nothing, but their children are still visited, since a canvas may
  // sit deeper.
  if (group >= 0)
    for (Graphic* g : object.GetComponents<Graphic>()) out.push_back({g, group, depths[group]++});
  const Transform& t = object.transform();
  for (size_t i = 0; i < t.ChildCount(); ++i) Collect(t.GetChild(i)->gameObject(), group, groups, depths, out);
}

bool SameObject(const Ref<GameObject>& a, GameObject* b) { return a.Get() == b; }
}  // namespace

EventSystem* EventSystem::Current() {
  auto& systems = EnabledSystems();
  return systems.empty() ? nullptr : systems.front();
}

void EventSystem::Awake() {
  // A reflected value reaches the field without passing through SetPixelDragThreshold, so the
  // range is checked here as well.
  if (pixelDragThreshold < 0) {
    Debug::LogWarning(fmt::format("EventSystem '{}': 'pixelDragThreshold' {} is negative; using 10",
                                  transform().Path(), pixelDragThreshold));
    pixelDragThreshold = 10;
  }
}

void EventSystem::OnEnable() {
  auto& systems = EnabledSystems();
  if (std::find(systems.begin(), systems.end(), this) == systems.end()) systems.push_back(this);
}

void EventSystem::OnDisable() {
  auto& systems = EnabledSystems();
  systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
  // Whatever a finger was doing ends without a click: its handlers must not wait for a release.
  const auto all = std::move(pointers);
  // A moved-from map is not promised to be empty. Clearing it before the handlers run means that
  // one which queries or feeds this system finds no old pointers.
  pointers.clear();
  for (const auto& [id, state] : all) {
    PointerEventData& data = state->data;
    if (state->down) {
      ExecuteEvents::Execute<IPointerUpHandler>(data.PointerPress(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      if (data.Dragging())
        ExecuteEvents::Execute<IEndDragHandler>(data.PointerDrag(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    HandleEnterAndExit(data, nullptr);
  }
}

void EventSystem::SetPixelDragThreshold(int value) {
  if (value < 0) {
    Debug::LogWarning(fmt::format("EventSystem '{}': drag threshold {} is negative; keeping {}", transform().Path(),
                                  value, pixelDragThreshold));
    return;
  }
  pixelDragThreshold = value;
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPoint) const {
  std::vector<SortingGroup> groups;
  std::vector<int> depths;
  std::vector<Candidate> candidates;
  if (Runtime::HasCurrent())
    for (Scene* scene : Runtime::Current().LoadedScenes())
      for (GameObject* root : scene->GetRootGameObjects()) Collect(*root, -1, groups, depths, candidates);

  std::vector<Candidate> hits;
  for (const Candidate& c : candidates)
    if (c.graphic->Raycast(screenPoint)) hits.push_back(c);
  // With hits of (order 0, sequence 0, depth 3), (0, 1, 0) and (5, 2, 0), the result is the order
  // 5 hit, then sequence 1, then depth 3: depth only decides inside one group.
  std::stable_sort(hits.begin(), hits.end(), [&](const Candidate& a, const Candidate& b) {
    const SortingGroup& ga = groups[a.group];
    const SortingGroup& gb = groups[b.group];
    if (ga.sortingOrder != gb.sortingOrder) return ga.sortingOrder > gb.sortingOrder;
    if (ga.sequence != gb.sequence) return ga.sequence > gb.sequence;
    return a.depth > b.depth;
  });

  std::vector<RaycastResult> results;
  results.reserve(hits.size());
  for (const Candidate& c : hits) {
    RaycastResult r;
    r.gameObject = &c.graphic->gameObject();
    r.graphic = c.graphic;
    r.sortingOrder = groups[c.group].sortingOrder;
    r.depth = c.depth;
    r.screenPosition = screenPoint;
    // The screen point serves as world x and y without a camera conversion; Collect has already
    // left out world-space root canvases.
    r.worldPosition = glm::vec3(screenPoint, c.graphic->transform().Position().z);
    results.push_back(std::move(r));
  }
  return results;
}

// Callers hold the returned pointer while handlers run, so the record survives a handler that
// disables the system and empties the map.
std::shared_ptr<EventSystem::PointerState> EventSystem::Pointer(int pointerId, glm::vec2 position) {
  auto& slot = pointers[pointerId];
  if (!slot) {
    slot = std::make_shared<PointerState>();
    slot->data.SetPointerId(pointerId);
    // Starting at the given position makes the first move's delta zero instead of a jump from the
    // default position.
    slot->data.SetPosition(position);
  }
  return slot;
}

void EventSystem::Raycast(PointerEventData& data) {
  const std::vector<RaycastResult> hits = RaycastAll(data.Position());
  data.SetPointerCurrentRaycast(hits.empty() ? RaycastResult{} : hits.front());
}

void EventSystem::Move(PointerState& state, glm::vec2 position) {
  PointerEventData& data = state.data;
  data.Reset();
  // Taken before the position is overwritten: going from (10, 10) to (13, 14) gives (3, 4).
  data.SetDelta(position - data.Position());
  data.SetPosition(position);
  Raycast(data);
  HandleEnterAndExit(data, data.PointerCurrentRaycast().gameObject.Get());
  if (state.down) ProcessDrag(data);
}

void EventSystem::PointerDown(int pointerId, glm::vec2 position, InputButton button) {
  auto state = Pointer(pointerId, position);
  // Releasing at the last known position ends the old press where it was, without dragging to the
  // new point first.
  if (state->down) PointerUp(pointerId, state->data.Position());  // a lost release
  PointerEventData& data = state->data;
  data.Reset();
  data.SetButton(button);
  data.SetDelta(glm::vec2(0.0f));
  data.SetPosition(position);
  Raycast(data);
  HandleEnterAndExit(data, data.PointerCurrentRaycast().gameObject.Get());

  // The press state is written before the down handlers run, so a flag that one of them changes is
  // not overwritten afterwards.
  state->down = true;
  data.SetEligibleForClick(true);
  data.SetDragging(false);
  data.SetUseDragThreshold(true);
  data.SetPressPosition(position);
  data.SetPointerPressRaycast(data.PointerCurrentRaycast());

  GameObject* hit = data.PointerCurrentRaycast().gameObject.Get();
  GameObject* pressedObject = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  // An object that only handles clicks still counts as pressed, which the click count relies on.
  if (!pressedObject) pressedObject = clickHandler;

  const double now = Time::UnscaledTime();
  // Measured from press to press: presses on one handler at 1.0, 1.2 and 1.6 s count 1, 2 and then
  // 1, as the last gap is 0.4 s.
  if (pressedObject && pressedObject == data.LastPress() && now - data.ClickTime() < MultiClickSeconds)
    data.SetClickCount(data.ClickCount() + 1);
  else
    data.SetClickCount(1);
  data.SetClickTime(now);

  data.SetPointerPress(pressedObject);
  data.SetRawPointerPress(hit);
  data.SetPointerClick(clickHandler);
  // Looked up apart from the press, so a button inside a draggable list takes the press while the
  // list takes the drag.
  data.SetPointerDrag(ExecuteEvents::GetEventHandler<IDragHandler>(hit));
  ExecuteEvents::Execute<IInitializePotentialDragHandler>(
      data.PointerDrag(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::PointerMove(int pointerId, glm::vec2 position) {
  auto state = Pointer(pointerId, position);
  Move(*state, position);
}

void EventSystem::ProcessDrag(PointerEventData& data) {
  GameObject* dragged = data.PointerDrag();
  if (!dragged || !data.IsPointerMoving()) return;
  if (!data.Dragging()) {
    const glm::vec2 moved = data.Position() - data.PressPosition();
    const float threshold = static_cast<float>(pixelDragThreshold);
    // Compares squares of the whole distance from the press, so slow movement adds up. With a
    // threshold of 10, (6, 7) gives 85 and waits, while (6, 8) gives 100 and begins.
    if (!data.UseDragThreshold() || glm::dot(moved, moved) >= threshold * threshold) {
      ExecuteEvents::Execute<IBeginDragHandler>(dragged, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
      // Set after OnBeginDrag, which therefore still sees Dragging() as false. The first OnDrag
      // follows in the same move.
      data.SetDragging(true);
    }
  }
  if (!data.Dragging()) return;
  // An object that takes both press and drag keeps its press and stays eligible for a click.
  // Otherwise the press is cleared here, and on later moves these steps run again without effect,
  // as Execute ignores null.
  if (data.PointerPress() != data.PointerDrag()) {
    ExecuteEvents::Execute<IPointerUpHandler>(data.PointerPress(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.SetEligibleForClick(false);
    data.SetPointerPress(nullptr);
    data.SetRawPointerPress(nullptr);
  }
  ExecuteEvents::Execute<IDragHandler>(data.PointerDrag(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(int pointerId, glm::vec2 position) {
  auto found = pointers.find(pointerId);
  if (found == pointers.end() || !found->second->down) return;
  // Keeps the record alive if a handler empties the map.
  auto state = found->second;
  PointerEventData& data = state->data;
  // A release at a new position counts as a move first, so a press at (0, 0) released at (30, 0)
  // can begin a drag and end it within this call.
  if (position != data.Position()) {
    Move(*state, position);
  } else {
    data.Reset();
    data.SetDelta(glm::vec2(0.0f));
    Raycast(data);
  }
  // Cleared before the handlers below, so a nested release of this pointer returns early.
  state->down = false;
  GameObject* over = data.PointerCurrentRaycast().gameObject.Get();

  ExecuteEvents::Execute<IPointerUpHandler>(data.PointerPress(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  if (data.PointerClick() && data.PointerClick() == clickHandler && data.EligibleForClick())
    ExecuteEvents::Execute<IPointerClickHandler>(data.PointerClick(),
                                                 [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  if (data.PointerDrag() && data.Dragging())
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(data); });

  data.SetEligibleForClick(false);
  // A drag may have cleared the press; the earlier last press is then kept.
  data.SetLastPress(data.PointerPress() ? data.PointerPress() : data.LastPress());
  data.SetPointerPress(nullptr);
  data.SetRawPointerPress(nullptr);
  data.SetPointerClick(nullptr);
  // The drag end comes after up, click and drop, and the dragging flag is reset only afterwards,
  // so its handlers still see the drag as active.
  if (data.PointerDrag() && data.Dragging())
    ExecuteEvents::Execute<IEndDragHandler>(data.PointerDrag(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  data.SetDragging(false);
  data.SetPointerDrag(nullptr);
  // A finger that lifts leaves everything it was over; the mouse stays where it is.
  if (pointerId >= 0) HandleEnterAndExit(data, nullptr);
}

void EventSystem::HandleEnterAndExit(PointerEventData& data, GameObject* target) {
  std::vector<Ref<GameObject>>& hovered = data.Hovered();
  const auto exitAll = [&] {
    // Works on a copy, because a handler may change the hovered list by feeding the pointer again.
    const std::vector<Ref<GameObject>> leaving = hovered;
    hovered.clear();
    for (const auto& object : leaving)
      ExecuteEvents::Execute<IPointerExitHandler>(object.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  };
  if (!target || !data.PointerEnter()) {
    exitAll();
    data.SetPointerEnter(nullptr);
    if (!target) return;
  }
  if (data.PointerEnter() == target) return;

  // Leave the old chain and enter the new one up to the first object both share.
  GameObject* common = nullptr;
  // If A and B share the parent P, moving from A to B exits A and enters B, and P hears nothing.
  // Moving from A to P only exits A. Without a shared object, both chains run up to their roots.
  if (GameObject* old = data.PointerEnter()) {
    for (Transform* a = &old->transform(); a && !common; a = a->Parent())
      for (Transform* b = &target->transform(); b; b = b->Parent())
        if (a == b) {
          common = &a->gameObject();
          break;
        }
    for (Transform* t = &old->transform(); t && &t->gameObject() != common; t = t->Parent()) {
      GameObject* leaving = &t->gameObject();
      ExecuteEvents::Execute<IPointerExitHandler>(leaving, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
      // Also drops references whose object is gone.
      hovered.erase(std::remove_if(hovered.begin(), hovered.end(),
                                   [&](const Ref<GameObject>& r) { return !r || SameObject(r, leaving); }),
                    hovered.end());
    }
  }
  data.SetPointerEnter(target);
  for (Transform* t = &target->transform(); t && &t->gameObject() != common; t = t->Parent()) {
    GameObject* entering = &t->gameObject();
    ExecuteEvents::Execute<IPointerEnterHandler>(entering, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    hovered.emplace_back(entering);
  }
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* data = GetPointer(pointerId);
  return data && data->PointerEnter() != nullptr;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
  auto found = pointers.find(pointerId);
  if (found == pointers.end()) return nullptr;
  // A released touch still has a record, kept for its click history, but is reported as unknown.
  if (pointerId >= 0 && !found->second->down) return nullptr;
  return &found->second->data;
}

bool EventSystem::IsPointerDown(int pointerId) const {
  auto found = pointers.find(pointerId);
  return found != pointers.end() && found->second->down;
}

// With touches 0 and 2 down, the answer is 1.
int EventSystem::FreeTouchId() const {
  int id = 0;
  while (IsPointerDown(id)) ++id;
  return id;
}

void Reflect(TypeBuilder<EventSystem>& t) { t.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold); }

BRASK_REGISTER_COMPONENT(EventSystem);

}  // namespace Engine
