/*
 * Drives several door leaves as one group, running their interactions together with the group's
 * own responses and judging the result by the first leaf. The flag `moving` spans one whole cycle
 * and turns away requests made meanwhile. When the group ends up open and closes by itself, the
 * flag is handed to a detached task that clears it after the closing pass.
 */
#include "interaction/kinds/InteractableDoubleDoorBasic.h"

#include <exception>

#include "core/utils/ITimeAdapter.h"
#include "interaction/InteractableOpenClose.h"
#include "platform/async/WhenAll.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Interaction {

void InteractableDoubleDoorBasic::Inject(Engine::Resolver& resolver) {
  Interactable::Inject(resolver);
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
}

bool InteractableDoubleDoorBasic::IsOpen() const {
  InteractableOpenClose* first = doors.empty() ? nullptr : doors.front().Get();
  if (!first) {
    Engine::Debug::LogError("Esta puerta doble no tiene su referencia a la puerta");
    return false;
  }
  return first->IsOpen();
}

Engine::Task<> InteractableDoubleDoorBasic::InteractAll(Engine::CancellationToken token) {
  std::vector<Engine::Task<>> all;
  for (const auto& door : doors)
    if (InteractableOpenClose* leaf = door.Get()) all.emplace_back(leaf->Interact(token));
  // With no usable leaf this is the sole task, so the responses still run.
  all.push_back(Interactable::ItemResponseToInteraction(token));
  return Engine::WhenAll(std::move(all));
}

Engine::Task<> InteractableDoubleDoorBasic::ItemResponseToInteraction(Engine::CancellationToken token) {
  if (moving) co_return;
  moving = true;
  OnStartInteraction.Raise();
  // The failure is held back so that the events are raised and `moving` is settled first;
  // rethrowing at once would leave the group locked.
  std::exception_ptr failure;
  try {
    co_await InteractAll(token);
  } catch (...) {
    failure = std::current_exception();
  }
  const bool open = IsOpen();
  if (open)
    OnOpen.Raise();
  else
    OnClose.Raise();
  // OnEndInteraction is raised below while the group is still locked in the automatic case:
  // requests stay refused through the wait and the closing.
  if (open && openAndCloseAutomatic)
    CloseAutomatically(token).Forget();
  else
    moving = false;
  OnEndInteraction.Raise();
  if (failure) std::rethrow_exception(failure);
}

Engine::Task<> InteractableDoubleDoorBasic::CloseAutomatically(Engine::CancellationToken token) {
  try {
    co_await timeAdapter->Delay(2000, token);
    // If the first leaf no longer reports open after the wait, nothing is toggled. Otherwise the
    // group's responses run a second time along with the leaves.
    if (IsOpen()) co_await InteractAll(token);
  } catch (...) {
    // A cancelled wait or a failing leaf still frees the group; it stays as it is.
  }
  moving = false;
}

Engine::Task<> InteractableDoubleDoorBasic::SetClosed(bool, bool) {
  // The leaves' tasks are detached, so awaiting the returned task does not wait for them. `moving`
  // is neither checked nor set here.
  for (const auto& door : doors)
    if (InteractableOpenClose* leaf = door.Get()) leaf->SetClosed(true, false).Forget();
  OnClose.Raise();
  return Engine::Task<>::CompletedTask();
}

Engine::Task<> InteractableDoubleDoorBasic::SetOpen(bool, bool) {
  for (const auto& door : doors)
    if (InteractableOpenClose* leaf = door.Get()) leaf->SetOpen(true, false).Forget();
  OnOpen.Raise();
  return Engine::Task<>::CompletedTask();
}

void InteractableDoubleDoorBasic::Reflect(Engine::TypeBuilder<InteractableDoubleDoorBasic>& t) {
  t.Base<Interactable>()
      .Field("doors", &InteractableDoubleDoorBasic::doors)
      .Field("openAndCloseAutomatic", &InteractableDoubleDoorBasic::openAndCloseAutomatic);
}

BRASK_REGISTER_COMPONENT(InteractableDoubleDoorBasic);

}  // namespace Orvalis::Game::Interaction
