/*
 * Carries out what using a code lock's object sets off. The two responses with a passwordID ask
 * the provider for the code at each interaction, pass it through OptionOfCode and switch on the
 * list entry it selects; the item and timer responses read no code. Inject has to run before the
 * first interaction of those two, since DoOnInteract uses the provider pointer as it is. Starting
 * the timer is the one response whose task stays open; the others do their work within the call
 * and return a completed task.
 */
#include "responses/codes/CodeResponses.h"

#include <charconv>

#include "core/game/data/ByDifficultyFloatProvider.h"
#include "flow/timer/GameTimer.h"
#include "interaction/Interactable.h"
#include "interaction/codes/IPasswordsProvider.h"
#include "interaction/items/AppearItemSources.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Interaction {

// With a count of 3, "2" and "002" both give 2, while "3" is outside the list and gives nothing.
std::optional<size_t> OptionOfCode(const std::string& code, size_t count) {
  long long number = 0;
  const char* end = code.data() + code.size();
  auto [at, error] = std::from_chars(code.data(), end, number);
  // from_chars stops at the first character that is not part of the number, so at != end rejects
  // "12a", which would otherwise read as 12. A leading space or plus sign fails to parse, and a
  // number too large for long long comes back as an error.
  if (code.empty() || error != std::errc() || at != end || number < 0) return std::nullopt;
  if (static_cast<unsigned long long>(number) >= count) return std::nullopt;
  return static_cast<size_t>(number);
}

// A code the provider does not have becomes an empty string, which selects no option. Objects are
// only switched on here: an option opened by an earlier code stays on when a later code selects
// another.
Engine::Task<> ActiveGameObjectByPasswordOnInteract::DoOnInteract(Engine::CancellationToken) {
  const std::string code = passwordsProvider->GetPassword(passwordID).value_or("");
  if (auto option = OptionOfCode(code, gameObjects.size()))
    for (const auto& object : gameObjects[*option].objects)
      if (Engine::GameObject* go = object.Get()) go->SetActive(true);
  return Engine::Task<>::CompletedTask();
}

void ActiveGameObjectByPasswordOnInteract::Inject(Engine::Resolver& r) { passwordsProvider = &r.Resolve<IPasswordsProvider>(); }

void ActiveGameObjectByPasswordOnInteract::GameObjectsOption::Reflect(Engine::TypeBuilder<GameObjectsOption>& t) {
  t.Field("objects", &GameObjectsOption::objects);
}

void ActiveGameObjectByPasswordOnInteract::Reflect(Engine::TypeBuilder<ActiveGameObjectByPasswordOnInteract>& t) {
  t.Field("gameObjects", &ActiveGameObjectByPasswordOnInteract::gameObjects)
      .Field("passwordID", &ActiveGameObjectByPasswordOnInteract::passwordID);
}

BRASK_REGISTER_COMPONENT(ActiveGameObjectByPasswordOnInteract);

// Works as the object list does, but each code selects a single interactable, which is enabled; an
// empty reference at that index is passed over.
Engine::Task<> ActiveInteractableByPasswordOnInteract::DoOnInteract(Engine::CancellationToken) {
  const std::string code = passwordsProvider->GetPassword(passwordID).value_or("");
  if (auto option = OptionOfCode(code, interactables.size()))
    if (Interactable* interactable = interactables[*option].Get()) interactable->SetEnabled(true);
  return Engine::Task<>::CompletedTask();
}

void ActiveInteractableByPasswordOnInteract::Inject(Engine::Resolver& r) { passwordsProvider = &r.Resolve<IPasswordsProvider>(); }

void ActiveInteractableByPasswordOnInteract::Reflect(Engine::TypeBuilder<ActiveInteractableByPasswordOnInteract>& t) {
  t.Field("interactables", &ActiveInteractableByPasswordOnInteract::interactables)
      .Field("passwordID", &ActiveInteractableByPasswordOnInteract::passwordID);
}

BRASK_REGISTER_COMPONENT(ActiveInteractableByPasswordOnInteract);

// The item is the one its source returns at this moment; no password is looked up.
Engine::Task<> AppearItemOnLocationByPasswordInteract::DoOnInteract(Engine::CancellationToken) {
  if (AppearItemAssetSource* source = appearItemSource.Get())
    if (Engine::GameObject* item = source->GetItem()) item->SetActive(true);
  return Engine::Task<>::CompletedTask();
}

void AppearItemOnLocationByPasswordInteract::Reflect(Engine::TypeBuilder<AppearItemOnLocationByPasswordInteract>& t) {
  t.Field("appearItemSource", &AppearItemOnLocationByPasswordInteract::appearItemSource);
}

BRASK_REGISTER_COMPONENT(AppearItemOnLocationByPasswordInteract);

Engine::Task<> InitGameTimerOnInteract::DoOnInteract(Engine::CancellationToken token) {
  GameTimer* timer = gameTimer.Get();
  if (!timer) co_return;
  // Without a seconds provider the timer is still started, with 0 seconds.
  const float seconds = timerSeconds ? timerSeconds->GetData() : 0.0f;
  // The interaction's own token goes to the timer, so a cancellation reaches the run being
  // awaited.
  Engine::Task<> run = timer->InitTimer(seconds, token);
  co_await run;
}

void InitGameTimerOnInteract::Reflect(Engine::TypeBuilder<InitGameTimerOnInteract>& t) {
  t.Field("gameTimer", &InitGameTimerOnInteract::gameTimer).Field("timerSeconds", &InitGameTimerOnInteract::timerSeconds);
}

BRASK_REGISTER_COMPONENT(InitGameTimerOnInteract);

Engine::Task<> CancelGameTimerOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (GameTimer* timer = gameTimer.Get()) timer->StopTimer();
  return Engine::Task<>::CompletedTask();
}

void CancelGameTimerOnInteract::Reflect(Engine::TypeBuilder<CancelGameTimerOnInteract>& t) {
  t.Field("gameTimer", &CancelGameTimerOnInteract::gameTimer);
}

BRASK_REGISTER_COMPONENT(CancelGameTimerOnInteract);

}  // namespace Orvalis::Game::Interaction
