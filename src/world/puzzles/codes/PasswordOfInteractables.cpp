/*
 * Runs one attempt at a time over a row of interactables. Start resolves the objects and feedbacks
 * and hooks each interactable's use to OnUse, which counts the use, compares it with the password
 * entry at the same index and judges only at the last one. `count` and `rightPassword` carry the
 * attempt from use to use, and only the wrong outcome resets them.
 */
#include "world/puzzles/codes/PasswordOfInteractables.h"

#include <fmt/format.h>

#include "interaction/IInteractable.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "world/puzzles/IPasswordFeedback.h"

namespace Orvalis::Game::Puzzles {

// A list of another size is dropped and the old password stays. Only the authored object list is
// needed, so this works before Start too.
void PasswordOfInteractables::SetPassword(std::vector<std::int32_t> value) {
  if (value.size() != interactableObjects.size()) return;
  password = std::move(value);
}

void PasswordOfInteractables::Start() {
  rightPasswordFeedback = gameObject().GetComponent<IRightPasswordFeedback>();
  wrongPasswordFeedback = gameObject().GetComponent<IWrongPasswordFeedback>();
  interactables.clear();
  for (std::size_t i = 0; i < interactableObjects.size(); ++i) {
    Engine::GameObject* object = interactableObjects[i].Get();
    auto* interactable = object ? object->GetComponent<Interaction::IInteractable>() : nullptr;
    if (!interactable)
      Engine::Debug::LogWarning(fmt::format("{}: 'interactableObjects' entry {} carries no interactable", Name(), i));
    // Added even when null, so that an index means the same object here, in `interactableObjects`
    // and in `password`.
    interactables.emplace_back(interactable);
    if (interactable) uses += interactable->OnInteract.Add([this, i] { OnUse(i).Forget(); });
  }
  if (password.size() != interactableObjects.size())
    Engine::Debug::LogWarning(fmt::format("{}: 'password' has {} entries for {} objects; no order can be right", Name(),
                                          password.size(), interactableObjects.size()));
}

void PasswordOfInteractables::OnDestroy() {
  uses.Clear();
  lifetime.Cancel();
}

Engine::Task<> PasswordOfInteractables::OnUse(std::size_t index) {
  // Disabled before counting, so that one object does not supply two uses of the same attempt.
  if (Interaction::IInteractable* used = interactables[index].Get()) used->SetEnabled(false);
  ++count;
  // With password {2, 1, 3}, using object 0 first compares 2 with count 1 and spoils the attempt;
  // starting with object 1 keeps it right.
  if (index >= password.size() || password[index] != count) rightPassword = false;
  if (count != static_cast<std::int32_t>(interactableObjects.size())) co_return;
  const Engine::CancellationToken token = lifetime.Token();
  if (rightPassword) {
    if (IRightPasswordFeedback* feedback = rightPasswordFeedback.Get()) {
      Engine::Task<> shown = feedback->ShowRightPasswordFeedback(token);
      co_await shown;
    }
    co_return;
  }
  if (IWrongPasswordFeedback* feedback = wrongPasswordFeedback.Get()) {
    Engine::Task<> shown = feedback->ShowWrongPasswordFeedback(token);
    co_await shown;
  }
  // The component may have been destroyed during the await, so this test comes before its members
  // are touched again.
  if (IsDestroyed()) co_return;
  count = 0;
  rightPassword = true;
  SetAllEnabled(true);
}

void PasswordOfInteractables::SetAllEnabled(bool enabled) {
  for (const auto& interactable : interactables)
    if (Interaction::IInteractable* i = interactable.Get()) i->SetEnabled(enabled);
}

void PasswordOfInteractables::Reflect(Engine::TypeBuilder<PasswordOfInteractables>& t) {
  t.Field("interactableObjects", &PasswordOfInteractables::interactableObjects)
      .Field("password", &PasswordOfInteractables::password);
}

BRASK_REGISTER_COMPONENT(PasswordOfInteractables);

}  // namespace Orvalis::Game::Puzzles
