/*
 * Turns an object path into simulated touches and judges whether the named control would answer
 * them. Press and BeginDrag go through Locate, which checks the object and finds its screen point,
 * then Reaches, which compares the raycast at that point with the control, and then send pointer
 * events to the event system. A drag lives in `drag` between calls: BeginDrag fills it, StepDrag
 * advances it through MoveDrag, and EndDrag empties it and gives the verdict. Failures end in
 * Fail, which keeps the reason for LastFailure.
 */
#include "platform/ui/events/UiDriver.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/layout/Display.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/ExecuteEvents.h"
#include "platform/ui/widgets/Graphic.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/RectTransformUtility.h"
#include "platform/ui/widgets/Selectable.h"

namespace Engine {
namespace {
bool Inside(const GameObject& object, const GameObject& control) {
  return object.transform().IsChildOf(control.transform()) || &object == &control;
}
std::string PathOf(const GameObject& object) { return object.transform().Path(); }
}  // namespace

GameObject* UiDriver::Find(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty() || !Runtime::HasCurrent()) return nullptr;
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  // Root names need not be unique: when a matching root lacks the rest of the path, the search
  // goes on to the next. "Menu/Play" with two roots named Menu gives the first Play found.
  for (Scene* scene : Runtime::Current().LoadedScenes())
    for (GameObject* root : scene->GetRootGameObjects()) {
      if (root->Name() != rootName) continue;
      if (rest.empty()) return root;
      if (Transform* found = root->transform().Find(rest)) return &found->gameObject();
    }
  return nullptr;
}

EventSystem* UiDriver::System() {
  if (eventSystem.WasSet()) return eventSystem.Get();
  return EventSystem::Current();
}

bool UiDriver::Fail(std::string_view verb, std::string_view path, std::string reason) {
  lastFailure = std::move(reason);
  Debug::LogWarning(fmt::format("UiDriver: cannot {} '{}': {}", verb, path, lastFailure));
  return false;
}

bool UiDriver::Locate(std::string_view verb, std::string_view path, Target& target) {
  lastFailure.clear();
  GameObject* object = Find(path);
  if (!object) return Fail(verb, path, "no object at this path");
  if (!object->ActiveInHierarchy()) return Fail(verb, path, "it is not active");
  RectTransform* rect = object->GetComponent<RectTransform>();
  if (!rect) return Fail(verb, path, "it has no RectTransform");
  const Canvas* canvas = Canvas::Of(*object);
  if (!canvas || !canvas->IsScreenSpace()) return Fail(verb, path, "it is not on an enabled screen-space canvas");
  if (const CanvasGroup* faded = CanvasGroup::FindInvisible(*object))
    return Fail(verb, path, fmt::format("it is invisible: canvas group '{}' has alpha 0", PathOf(faded->gameObject())));
  const glm::vec2 point = RectTransformUtility::ScreenCenter(*rect);
  const glm::vec2 screen = Display::Size();
  // Written as a negated conjunction so that a NaN coordinate, which fails these comparisons, is
  // refused too. The right and top edges lie outside: on a screen 800 wide, x = 799.5 passes and x
  // = 800 fails.
  if (!(point.x >= 0.0f && point.y >= 0.0f && point.x < screen.x && point.y < screen.y))
    return Fail(verb, path, fmt::format("its centre ({}, {}) is off the {}x{} screen", point.x, point.y,
                                        Display::Width(), Display::Height()));
  target = {object, rect, point};
  return true;
}

bool UiDriver::Reaches(EventSystem& system, const Target& target, std::string& reason) const {
  const std::vector<RaycastResult> hits = system.RaycastAll(target.point);
  const GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
  if (top && Inside(*top, *target.object)) return true;

  const std::string landed = top ? fmt::format("; the press went to '{}'", PathOf(*top)) : std::string();
  // A hit inside the control that is not the topmost means something lies over it. With no such
  // hit the control was missed altogether, and the checks below look for the cause.
  for (const RaycastResult& hit : hits)
    if (const GameObject* o = hit.gameObject.Get(); o && Inside(*o, *target.object)) {
      reason = fmt::format("it is covered by '{}'", PathOf(*top));
      return false;
    }
  if (const CanvasGroup* group = CanvasGroup::FindNonBlocking(*target.object)) {
    reason = fmt::format("canvas group '{}' does not block raycasts, so pointers pass through it{}",
                         PathOf(group->gameObject()), landed);
    return false;
  }
  reason = fmt::format("nothing inside it is a raycast target under its centre{}", landed);
  return false;
}

bool UiDriver::Press(std::string_view path) {
  EventSystem* system = System();
  if (!system) return Fail("press", path, "there is no enabled EventSystem");
  Target target;
  if (!Locate("press", path, target)) return false;

  std::string reason;
  // The verdict is reached before the finger goes down, because handlers run by the press may
  // change or destroy the objects examined here.
  bool reached = Reaches(*system, target, reason);
  if (reached) {
    GameObject* top = system->RaycastAll(target.point).front().gameObject.Get();
    GameObject* handler = ExecuteEvents::GetEventHandler<IPointerDownHandler>(top);
    if (!handler) handler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(top);
    if (!handler) {
      reached = false;
      reason = "nothing there handles presses";
    } else if (const Selectable* control = handler->GetComponent<Selectable>(); control && !control->IsInteractable()) {
      reached = false;
      if (const CanvasGroup* group = CanvasGroup::FindNonInteractable(*handler))
        reason = fmt::format("canvas group '{}' is not interactable", PathOf(group->gameObject()));
      else
        reason = handler == target.object ? "it is not interactable"
                                          : fmt::format("'{}' is not interactable", PathOf(*handler));
    }
  }

  const int finger = system->FreeTouchId();
  system->PointerDown(finger, target.point);
  system->PointerUp(finger, target.point);
  if (!reached) return Fail("press", path, std::move(reason));
  return true;
}

bool UiDriver::Drag(std::string_view path, glm::vec2 delta, int frames) {
  if (!BeginDrag(path, delta, frames)) return false;
  // BeginDrag has made the first move, so the runtime steps before StepDrag is asked for another.
  // With 3 frames there are 3 moves and 3 runtime steps, the last one after the final move.
  do Runtime::Current().Step();
  while (StepDrag());
  return EndDrag();
}

bool UiDriver::BeginDrag(std::string_view path, glm::vec2 delta, int frames) {
  // One drag at a time: an unfinished one is lifted first, and its answer is dropped.
  if (drag) EndDrag();
  const Ref<EventSystem> system(System());
  if (!system) return Fail("drag", path, "there is no enabled EventSystem");
  // MoveDrag divides by `frames`, so zero must not get through.
  if (frames < 1 || !std::isfinite(delta.x) || !std::isfinite(delta.y))
    return Fail("drag", path, fmt::format("{} frames and a delta of ({}, {}) make no drag", frames, delta.x, delta.y));
  Target target;
  if (!Locate("drag", path, target)) return false;

  DragState state;
  state.system = system;
  state.path = std::string(path);
  state.target = target;
  state.delta = delta;
  state.frames = frames;
  state.reached = Reaches(*system, target, state.reason);
  state.threshold = system->PixelDragThreshold();
  state.finger = system->FreeTouchId();
  system->PointerDown(state.finger, target.point);
  // After the down, the pointer's record tells whether a drag handler was found. A reason already
  // set by Reaches is kept, and the drag goes on either way; EndDrag reports the failure.
  const PointerEventData* pressed = system->GetPointer(state.finger);
  if (state.reached && !(pressed && pressed->PointerDrag())) {
    state.reached = false;
    state.reason = "nothing there handles drags";
  }
  drag = std::move(state);
  MoveDrag();
  return true;
}

void UiDriver::MoveDrag() {
  DragState& d = *drag;
  ++d.stepsDone;
  // Positions are taken from the start point, not added step by step, so rounding does not build
  // up. A delta of 90 over 3 frames gives offsets of 30, 60 and 90.
  d.system->PointerMove(d.finger, d.target.point + d.delta * (static_cast<float>(d.stepsDone) / static_cast<float>(d.frames)));
  // Once true, `began` stays true even if the pointer stops dragging before EndDrag looks.
  if (const PointerEventData* data = d.system->GetPointer(d.finger)) d.began = d.began || data->Dragging();
}

bool UiDriver::StepDrag() {
  if (!drag || drag->stepsDone >= drag->frames || !drag->system || !drag->system->IsPointerDown(drag->finger))
    return false;
  MoveDrag();
  return true;
}

bool UiDriver::EndDrag() {
  if (!drag) return false;
  // The state leaves the member before the finger is lifted, so handlers run by PointerUp find no
  // drag in progress here.
  DragState d = std::move(*drag);
  drag.reset();
  // The lift is at the full delta even when steps remain.
  if (d.system && d.system->IsPointerDown(d.finger)) d.system->PointerUp(d.finger, d.target.point + d.delta);
  if (d.reached && !d.began) {
    d.reached = false;
    d.reason = fmt::format("the drag did not begin: a move of ({}, {}) is under the drag threshold of {} pixels",
                           d.delta.x, d.delta.y, d.threshold);
  }
  if (!d.reached) return Fail("drag", d.path, std::move(d.reason));
  return true;
}

}  // namespace Engine
