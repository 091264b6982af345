/*
 * Gathers key, mouse and touch input as it arrives and turns it into per-frame state. Feeding
 * calls write the pending button sets and the pending mouse delta; BeginFrame moves these into the
 * members the readers look at, so they stay unchanged until the next BeginFrame. The mouse
 * position and the cursor settings skip that step and change at once, and pointer events go
 * straight to the current EventSystem. Input and Cursor look up the current runtime's devices on
 * each call and fall back to defaults when there are none.
 */
#include "platform/input/InputDevices.h"

#include <stdexcept>

#include "platform/ui/events/EventSystem.h"

namespace Engine {

// A repeat of the known state is dropped, so a key's auto-repeat makes no new press. The two edge
// sets only gain bits until Begin: down then up leaves pendingHeld at 0 but both edges at 1, so a
// tap shorter than a frame is still seen.
template <size_t N>
void InputDevices::Buttons<N>::Set(size_t i, bool down) {
  if (pendingHeld[i] == down) return;
  pendingHeld[i] = down;
  (down ? pendingPressed : pendingReleased)[i] = true;
}

// The held bits are copied and kept, because a button stays down across frames; the pending edges
// are emptied so that an edge shows in one frame only.
template <size_t N>
void InputDevices::Buttons<N>::Begin() {
  held = pendingHeld;
  pressed = pendingPressed;
  released = pendingReleased;
  pendingPressed.reset();
  pendingReleased.reset();
}

// What is held must be noted as released before pendingHeld is emptied. The OR keeps releases
// already waiting for the next Begin, and waiting presses stay too.
template <size_t N>
void InputDevices::Buttons<N>::Clear() {
  pendingReleased |= pendingHeld;
  pendingHeld.reset();
}

// Throws before registering, so a refused second instance never runs the destructor and the first
// stays registered.
InputDevices::InputDevices(Runtime& owner) : runtime(owner) {
  if (runtime.FindSystem<InputDevices>()) throw std::logic_error("InputDevices: the runtime already has them");
  runtime.AddSystem(*this);
}

InputDevices::~InputDevices() { runtime.RemoveSystem(*this); }

InputDevices* InputDevices::Current() {
  return Runtime::HasCurrent() ? Runtime::Current().FindSystem<InputDevices>() : nullptr;
}

// Keeps codes 1 to 511 and turns the rest, None included, into -1, since the bitset's operator[]
// does no range check of its own.
int InputDevices::KeyIndex(KeyCode code) {
  const int i = static_cast<int>(code);
  return i > 0 && i < KeyCount ? i : -1;
}

void InputDevices::SetKey(KeyCode code, bool down) {
  if (const int i = KeyIndex(code); i >= 0) keys.Set(static_cast<size_t>(i), down);
}

void InputDevices::AddMouseDelta(float dx, float dy) { pendingMouseDelta += glm::vec2(dx, dy); }

void InputDevices::SetMousePosition(glm::vec2 position) {
  mousePosition = position;
  if (lockState == CursorLockMode::Locked) return;
  if (EventSystem* system = EventSystem::Current()) system->PointerMove(PointerEventData::MousePointerId, position);
}

void InputDevices::SetMouseButton(int button, bool down) {
  if (button < 0 || button >= MouseButtonCount) return;
  // Set would drop a repeat by itself; returning here also spares the UI a second PointerDown, and
  // lets ReleaseAll call this for buttons that are not down.
  if (mouseButtons.pendingHeld[static_cast<size_t>(button)] == down) return;
  mouseButtons.Set(static_cast<size_t>(button), down);
  // A locked cursor points at nothing on the screen.
  if (lockState == CursorLockMode::Locked) return;
  EventSystem* system = EventSystem::Current();
  if (!system) return;
  // Mouse buttons share the mouse's pointer record; only the left one presses controls.
  if (button != 0) return;
  if (down)
    system->PointerDown(PointerEventData::MousePointerId, mousePosition, InputButton::Left);
  else
    system->PointerUp(PointerEventData::MousePointerId, mousePosition);
}

void InputDevices::TouchDown(int touchId, glm::vec2 position) {
  if (touchId < 0) return;
  if (EventSystem* system = EventSystem::Current()) system->PointerDown(touchId, position);
}

void InputDevices::TouchMove(int touchId, glm::vec2 position) {
  if (touchId < 0) return;
  EventSystem* system = EventSystem::Current();
  // A touch exists only while its finger is down.
  if (system && system->IsPointerDown(touchId)) system->PointerMove(touchId, position);
}

void InputDevices::TouchUp(int touchId, glm::vec2 position) {
  if (touchId < 0) return;
  if (EventSystem* system = EventSystem::Current()) system->PointerUp(touchId, position);
}

// Buttons go through SetMouseButton rather than Clear, so that a held left button also sends its
// PointerUp while the cursor is not locked.
void InputDevices::ReleaseAll() {
  keys.Clear();
  for (int b = 0; b < MouseButtonCount; ++b) SetMouseButton(b, false);
}

void InputDevices::BeginFrame() {
  keys.Begin();
  mouseButtons.Begin();
  // Moves of (3, 0) and (2, -1) since the last frame read as 5 and -1 now, and as 0 in the next
  // frame if no more come.
  mouseDelta = pendingMouseDelta;
  pendingMouseDelta = glm::vec2(0.0f);
}

bool InputDevices::GetKey(KeyCode code) const {
  const int i = KeyIndex(code);
  return i >= 0 && keys.held[static_cast<size_t>(i)];
}
bool InputDevices::GetKeyDown(KeyCode code) const {
  const int i = KeyIndex(code);
  return i >= 0 && keys.pressed[static_cast<size_t>(i)];
}
bool InputDevices::GetKeyUp(KeyCode code) const {
  const int i = KeyIndex(code);
  return i >= 0 && keys.released[static_cast<size_t>(i)];
}

float InputDevices::GetAxis(std::string_view name) const {
  if (name == "Mouse X") return mouseDelta.x;
  if (name == "Mouse Y") return mouseDelta.y;
  return 0.0f;
}

bool InputDevices::GetMouseButton(int button) const {
  return button >= 0 && button < MouseButtonCount && mouseButtons.held[static_cast<size_t>(button)];
}
bool InputDevices::GetMouseButtonDown(int button) const {
  return button >= 0 && button < MouseButtonCount && mouseButtons.pressed[static_cast<size_t>(button)];
}
bool InputDevices::GetMouseButtonUp(int button) const {
  return button >= 0 && button < MouseButtonCount && mouseButtons.released[static_cast<size_t>(button)];
}

bool Input::GetKey(KeyCode code) {
  const InputDevices* d = InputDevices::Current();
  return d && d->GetKey(code);
}
bool Input::GetKeyDown(KeyCode code) {
  const InputDevices* d = InputDevices::Current();
  return d && d->GetKeyDown(code);
}
bool Input::GetKeyUp(KeyCode code) {
  const InputDevices* d = InputDevices::Current();
  return d && d->GetKeyUp(code);
}
float Input::GetAxis(std::string_view name) {
  const InputDevices* d = InputDevices::Current();
  return d ? d->GetAxis(name) : 0.0f;
}
bool Input::GetMouseButton(int button) {
  const InputDevices* d = InputDevices::Current();
  return d && d->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
  const InputDevices* d = InputDevices::Current();
  return d && d->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
  const InputDevices* d = InputDevices::Current();
  return d && d->GetMouseButtonUp(button);
}
glm::vec2 Input::MousePosition() {
  const InputDevices* d = InputDevices::Current();
  return d ? d->MousePosition() : glm::vec2(0.0f);
}

CursorLockMode Cursor::LockState() {
  const InputDevices* d = InputDevices::Current();
  return d ? d->LockState() : CursorLockMode::None;
}
void Cursor::SetLockState(CursorLockMode mode) {
  if (InputDevices* d = InputDevices::Current()) d->SetLockState(mode);
}
bool Cursor::Visible() {
  const InputDevices* d = InputDevices::Current();
  // Without devices the cursor counts as visible, which matches the initial value of
  // cursorVisible.
  return !d || d->CursorVisible();
}
void Cursor::SetVisible(bool visible) {
  if (InputDevices* d = InputDevices::Current()) d->SetCursorVisible(visible);
}

}  // namespace Engine
