/*
 * Turns a shock or trap event on an enemy into a localized message for the player. Each derived
 * component subscribes in Start to a component of its own object, checks on every event that the
 * enemy is alive, and passes the seconds to the shared ShowMessage. The trap variant also asks
 * whether the player is near or has the trap in view. The services ShowMessage uses come from the
 * base Inject.
 */
#include "ai/reactions/MessageReactions.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "ai/damage/IKillable.h"
#include "ai/damage/ITrappable.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "core/services/ILocalizationService.h"
#include "interaction/traps/ITrap.h"
#include "platform/core/math/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "player/movement/IPlayerMovement.h"
#include "core/services/IGameMessageView.h"
#include "world/IElectrocutable.h"

namespace Orvalis::Game::IA {

void EnemyMessageReaction::Inject(Engine::Resolver& resolver) {
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
  localizationService = &resolver.Resolve<ILocalizationService>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

// The seconds are rounded, not cut off: 2.6 is shown as "3" and 0.4 as "0".
void EnemyMessageReaction::ShowMessage(float seconds) {
  std::string text = localizationService->GetLocalizedText(message);
  const std::string whole = fmt::format("{:.0f}", seconds);
  // The 3 is the length of "{0}". The search resumes behind the inserted digits: in "Wait {0}s"
  // with "3" the match is at 5 and the next search starts at 6, so inserted text is not scanned
  // again.
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + whole.size()))
    text.replace(at, 3, whole);
  auto* view = Views::ViewExtensions::GetFirstViewOfType<Views::IGameMessageView>(canvasRoot->GameViews());
  if (view) view->ShowMessage(std::move(text), ctProvider->GetToken(), Engine::Color(0.0f, 0.0f, 0.0f, 0.0f)).Forget();
}

void ShowMessageOnTemporarilyElectrocute::Start() {
  if (auto* electrocutable = GetComponent<Environment::IElectrocutable>())
    onShock = electrocutable->OnTemporarilyElectrocuted.Add([this](float seconds) {
      // Without an IKillable the enemy is not taken as alive, and no message appears.
      const IKillable* killable = GetComponent<IKillable>();
      if (killable && killable->IsAlive()) ShowMessage(seconds);
    });
}

void ShowMessageOnTrapped::Inject(Engine::Resolver& resolver) {
  // This override replaces the base version, so it has to call it; otherwise the services
  // ShowMessage dereferences would stay null.
  EnemyMessageReaction::Inject(resolver);
  player = &resolver.Resolve<Player::IPlayer>();
}

void ShowMessageOnTrapped::Start() {
  if (auto* trappable = GetComponent<ITrappable>())
    onTrapped = trappable->OnBeTrapped.Add([this](float seconds) {
      const IKillable* killable = GetComponent<IKillable>();
      if (!killable || !killable->IsAlive()) return;
      // The body is needed for the distance, and PlayerNoticesTrap dereferences both pointers
      // without testing them, so the early return protects it too.
      Player::IPlayerMovement* movement = player->PlayerMovement();
      Engine::CharacterController* body = movement ? movement->CharacterController() : nullptr;
      if (!body) return;
      // The ray is cast only when the distance test fails: at 4 m the message shows at once, at 7
      // m the trap must be noticed.
      if (glm::distance(body->transform().Position(), transform().Position()) <= 5.0f || PlayerNoticesTrap())
        ShowMessage(seconds);
    });
}

bool ShowMessageOnTrapped::PlayerNoticesTrap() const {
  const glm::vec3 from = player->PlayerMovement()->CharacterController()->transform().Position();
  const glm::vec3 toward = transform().Position() - from;
  // Normalizing a zero vector would divide by zero.
  if (glm::length(toward) <= 0.0f) return false;
  Engine::RaycastHit hit;
  // Only the first hit counts, so a wall or another object in front of the trap hides it.
  if (!Engine::Physics::Raycast(from, glm::normalize(toward), hit)) return false;
  // Searching the parents lets a hit on a child collider count as the trap.
  return hit.collider && hit.collider->GetComponentInParent<Interaction::Weapons::ITrap>();
}

void ShowMessageOnTemporarilyElectrocute::Reflect(Engine::TypeBuilder<ShowMessageOnTemporarilyElectrocute>& t) {
  t.Field("message", &ShowMessageOnTemporarilyElectrocute::message);
}
void ShowMessageOnTrapped::Reflect(Engine::TypeBuilder<ShowMessageOnTrapped>& t) {
  t.Field("message", &ShowMessageOnTrapped::message);
}

BRASK_REGISTER_COMPONENT(ShowMessageOnTemporarilyElectrocute);
BRASK_REGISTER_COMPONENT(ShowMessageOnTrapped);

}  // namespace Orvalis::Game::IA
