#pragma once
// Operates controls the way a finger would, for tests and walkthrough scripts. A control is named
// by its object path from a scene root ("Canvas/MainMenu/PlayButton"; the roots of every loaded
// scene are searched in load order). A press is a tap at the centre of the control's rectangle
// (down, up, click), sent through the event system's raycast: whatever is on top there takes it.
//
// The answer says whether the tap reached the control: the topmost hit is the control or inside
// it, something there or above it handles presses, and the selectable that takes the press is
// interactable. Otherwise one warning names the path and the reason (missing, inactive, faded out,
// off screen, covered by another object, behind a group that lets pointers through, no handler,
// not interactable). Controls that cannot be seen (missing, inactive, fully faded) are not tapped
// at all; a covered control's tap goes to what covers it, as a player's would.
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/ui/events/EventSystem.h"  // held by reference through a drag

namespace Engine {

class EventSystem;
class GameObject;
class RectTransform;

class UiDriver {
 public:
  // Without an event system, the current one is used at each call.
  explicit UiDriver(EventSystem* eventSystem = nullptr) : eventSystem(eventSystem) {}

  bool Press(std::string_view path);
  // A finger down at the control's centre, moved by `delta` pixels in `frames` equal steps with
  // one frame stepped after each, then lifted. Answers whether the control (or an object inside
  // it, or the handler above it) was dragged.
  bool Drag(std::string_view path, glm::vec2 delta, int frames = 1);

  // The same drag spread over the caller's own frames, one step a frame: BeginDrag puts the
  // finger down and makes the first step (false when the control cannot be operated: nothing
  // is down then); StepDrag makes the next step, false once none is left or the finger was
  // lifted meanwhile; EndDrag lifts the finger and answers as Drag does. Drag is these three
  // with one runtime step after each step.
  bool BeginDrag(std::string_view path, glm::vec2 delta, int frames);
  bool StepDrag();
  bool EndDrag();
  bool Dragging() const { return drag.has_value(); }

  // Why the last call answered false; empty after a success.
  const std::string& LastFailure() const { return lastFailure; }

  // An object by path from the roots of the loaded scenes, inactive ones included.
  static GameObject* Find(std::string_view path);

 private:
  struct Target {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    glm::vec2 point{0.0f};
  };
  EventSystem* System();
  // Finds and checks a control before any pointer touches it; false when it cannot be operated.
  bool Locate(std::string_view verb, std::string_view path, Target& target);
  // Whether the hit at the control's centre lands inside it; otherwise the reason.
  bool Reaches(EventSystem& system, const Target& target, std::string& reason) const;
  bool Fail(std::string_view verb, std::string_view path, std::string reason);

  struct DragState {
    Ref<EventSystem> system;
    std::string path;
    Target target;
    glm::vec2 delta{0.0f};
    int frames = 0;
    int stepsDone = 0;
    int finger = 0;
    int threshold = 0;
    bool reached = false;
    bool began = false;
    std::string reason;
  };
  void MoveDrag();

  Ref<EventSystem> eventSystem;
  std::string lastFailure;
  std::optional<DragState> drag;
};

}  // namespace Engine
