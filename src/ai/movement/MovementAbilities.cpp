/*
 * Takes an enemy over off-mesh links by hand and makes it crouch inside tagged volumes. Climbing
 * and teleporting both poll the agent from Update while the player lives; a flag is held during
 * each attempt, so that Update starts no second one meanwhile. On a link of the right area the
 * agent's position updates are switched off, the link is crossed, and the agent takes over again.
 * Crouching is driven by trigger events alone. Climbing and crouching report their starts and
 * stops to the animator and the walker, which are looked up on the same object and may be missing.
 */
#include "ai/movement/MovementAbilities.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "ai/animation/IEnemyAnimator.h"
#include "ai/catch/IEnemyPlayerKiller.h"
#include "ai/movement/IEnemyWalker.h"
#include "core/services/IGameRestarter.h"
#include "core/utils/ITimeAdapter.h"
#include "core/utils/extensions/DOTweenExtensions.h"
#include "platform/async/CancellationToken.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/OffMeshLink.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/TransformTweens.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::IA {

namespace {

// False for a missing agent and for a link without an owning component, since the area is read
// from that owner. The link data is read only once the agent is known to be on a link.
bool OnLinkOfArea(const Engine::NavMeshAgent* agent, int area) {
  if (!agent || !agent->IsOnOffMeshLink()) return false;
  const Engine::OffMeshLinkData& link = agent->CurrentOffMeshLinkData();
  const Engine::OffMeshLink* owner = link.offMeshLink.Get();
  return link.valid && owner && owner->Area() == area;
}

}  // namespace

// Climbing.

void ClimbAbility::Inject(Engine::Resolver& resolver) {
  // Each service may be missing. Without a player no climb starts, without a time adapter the
  // pause between checks falls away, and without a restarter the end of the game does not cut a
  // climb short.
  Inject(resolver.TryResolve<Player::IPlayer>(), resolver.TryResolve<Utils::ITimeAdapter>(),
         resolver.TryResolve<IGameRestarter>());
}

void ClimbAbility::Inject(Player::IPlayer* p, Utils::ITimeAdapter* time, IGameRestarter* restarter) {
  player = p;
  timeAdapter = time;
  gameRestarter = restarter;
}

void ClimbAbility::Start() {
  animator = GetComponent<IEnemyAnimator>();
  walker = GetComponent<IEnemyWalker>();
  killer = GetComponent<IEnemyPlayerKiller>();
  // The agent must wait on the link until Climb completes it; otherwise it would cross by itself.
  if (Engine::NavMeshAgent* a = agent.Get()) a->SetAutoTraverseOffMeshLink(false);
  checkingLadder = true;
}

void ClimbAbility::Update() {
  if (!checkingLadder || !player || !player->Alive()) return;
  TryClimb().Forget();
}

// Clears checkingLadder for the whole attempt and sets it again after a further 0.02 s, so links
// are polled at that pace rather than on every frame.
Engine::Task<> ClimbAbility::TryClimb() {
  checkingLadder = false;
  if (Engine::NavMeshAgent* a = agent.Get(); OnLinkOfArea(a, climbAreaType)) {
    Engine::Task<> climb = Climb(a->CurrentOffMeshLinkData());
    co_await climb;
    // The component can be destroyed during any wait, so its members are touched only after this
    // check.
    if (IsDestroyed()) co_return;
  }
  if (timeAdapter) {
    Engine::Task<> wait = timeAdapter->Delay(Utils::TimeSpan(0.02));
    co_await wait;
    if (IsDestroyed()) co_return;
  }
  checkingLadder = true;
}

void ClimbAbility::FaceLadder() {
  if (Engine::Collider* ladder = lastLaddderTrigger.Get())
    Engine::DORotateQuaternion(transform(), ladder->transform().Rotation(), 0.3f)->SetTarget(gameObject());
}

// The link is taken by value because its end points are needed after the first co_await.
Engine::Task<> ClimbAbility::Climb(Engine::OffMeshLinkData link) {
  Engine::NavMeshAgent* a = agent.Get();
  const glm::vec3 here = transform().Position();
  // The link may be entered from either end, so the nearer one becomes the start; a tie goes to
  // startPos. With ends at heights 0 and 4 and the enemy at 4, it climbs from 4 to 0 and `up` is
  // false.
  const bool startNearer = glm::distance(here, link.startPos) <= glm::distance(here, link.endPos);
  const glm::vec3 from = startNearer ? link.startPos : link.endPos;
  const glm::vec3 to = startNearer ? link.endPos : link.startPos;
  const bool up = here.y < to.y;

  Engine::CancellationTokenSource cancel;
  Engine::Ref<Engine::NavMeshAgent> agentRef(a);
  // Cancels only while the agent still exists and is on a link. The agent is held by Ref because
  // it may go away during the climb.
  auto stop = [cancel, agentRef]() mutable {
    if (agentRef && agentRef->IsOnOffMeshLink()) cancel.Cancel();
  };
  Engine::Subscription killBegin = killer ? killer->OnKillPlayerBegin.Add(stop) : Engine::Subscription{};
  Engine::Subscription endGame = gameRestarter ? gameRestarter->OnEndGame.Add(stop) : Engine::Subscription{};
  Engine::CancellationToken token = cancel.Token();
  climbing = true;

  // The tweens move the transform from here on, so the agent must not write its own position to
  // it.
  a->SetUpdatePosition(false);
  FaceLadder();
  Engine::Task<> approach = Utils::Extensions::DOTweenExtensions::DOAsync(Engine::DOMove(transform(), from, 0.3f), token);
  co_await approach;
  if (IsDestroyed()) co_return;
  // A cancel during the approach skips the ladder, so neither animator nor walker hears of a
  // climb.
  if (!token.IsCancellationRequested()) {
    if (animator) animator->StartClimbing(up);
    if (walker) walker->OnStartClimbing();
    // climbSpeed works as seconds per metre, so a larger value climbs more slowly: 4 m at 1.5 take
    // 6 seconds.
    const float seconds = glm::distance(from, to) * climbSpeed;
    Engine::Task<> ladder = Utils::Extensions::DOTweenExtensions::DOAsync(Engine::DOMove(transform(), to, seconds), token);
    co_await ladder;
    if (IsDestroyed()) co_return;
  }
  // After a cancel the link stays uncompleted and the agent's position updates stay off, which
  // leaves the enemy where the tween stopped.
  if (!token.IsCancellationRequested() && agentRef) {
    agentRef->CompleteOffMeshLink();
    agentRef->SetUpdatePosition(true);
    if (animator) animator->StopClimbing();
    if (walker) walker->OnStopClimbing();
  }
  climbing = false;
}

void ClimbAbility::OnTriggerEnter(Engine::Collider& other) {
  if (!other.gameObject().CompareTag("Climb")) return;
  lastLaddderTrigger = &other;
  // The volume may be entered after the climb has begun, when Climb has already called FaceLadder.
  if (Engine::NavMeshAgent* a = agent.Get(); a && a->IsOnOffMeshLink()) FaceLadder();
}

void ClimbAbility::OnTriggerExit(Engine::Collider& other) {
  // Volumes can overlap: after entering A and then B, leaving A keeps B as the one to face.
  if (lastLaddderTrigger.Get() == &other) lastLaddderTrigger = nullptr;
}

// Teleporting.

void TeleportAbility::Inject(Engine::Resolver& resolver) {
  Inject(resolver.TryResolve<Player::IPlayer>(), resolver.TryResolve<Utils::ITimeAdapter>());
}

void TeleportAbility::Inject(Player::IPlayer* p, Utils::ITimeAdapter* time) {
  player = p;
  timeAdapter = time;
}

void TeleportAbility::Update() {
  if (teleporting || !player || !player->Alive()) return;
  TryTeleport().Forget();
}

// The link is completed with position updates off, and the transform follows only when they return
// 0.02 s later. Without a time adapter they return at once.
Engine::Task<> TeleportAbility::TryTeleport() {
  teleporting = true;
  if (Engine::NavMeshAgent* a = agent.Get(); OnLinkOfArea(a, teleportAreaType)) {
    Engine::Ref<Engine::NavMeshAgent> agentRef(a);
    a->SetUpdatePosition(false);
    a->CompleteOffMeshLink();
    if (timeAdapter) {
      Engine::Task<> wait = timeAdapter->Delay(Utils::TimeSpan(0.02));
      co_await wait;
      if (IsDestroyed()) co_return;
    }
    if (agentRef) agentRef->SetUpdatePosition(true);
  }
  teleporting = false;
}

// Crouching.

void CrouchAbility::Awake() {
  animator = GetComponent<IEnemyAnimator>();
  walker = GetComponent<IEnemyWalker>();
}

// Forgets the volumes entered so far, so a later exit from one of them finds no entry and changes
// nothing.
void CrouchAbility::StartAbility() {
  colliders.clear();
  if (walker) walker->OnStopCrouching();
  if (animator) animator->StopCrouching();
}

void CrouchAbility::OnTriggerEnter(Engine::Collider& other) {
  if (!other.gameObject().CompareTag("Crouch")) return;
  // A volume is listed once even if its entry is reported twice, so a single exit removes it.
  if (std::find(colliders.begin(), colliders.end(), &other) == colliders.end()) colliders.push_back(&other);
  if (animator) animator->StartCrouching();
  if (walker) walker->OnStartCrouching();
}

void CrouchAbility::OnTriggerExit(Engine::Collider& other) {
  if (!other.gameObject().CompareTag("Crouch")) return;
  auto at = std::find(colliders.begin(), colliders.end(), &other);
  if (at == colliders.end()) return;
  colliders.erase(at);
  // Only leaving the last volume ends the crouch. After entering A and B, leaving A leaves B in
  // the list and the enemy stays down.
  if (!colliders.empty()) return;
  if (animator) animator->StopCrouching();
  if (walker) walker->OnStopCrouching();
}

// Lists the settings only; the climb's running state and the collaborators found in Start or
// injected are left out.
void ClimbAbility::Reflect(Engine::TypeBuilder<ClimbAbility>& t) {
  t.Field("agent", &ClimbAbility::agent)
      .Field("climbAreaType", &ClimbAbility::climbAreaType)
      .Field("climbSpeed", &ClimbAbility::climbSpeed);
}
void TeleportAbility::Reflect(Engine::TypeBuilder<TeleportAbility>& t) {
  t.Field("agent", &TeleportAbility::agent).Field("teleportAreaType", &TeleportAbility::teleportAreaType);
}

BRASK_REGISTER_COMPONENT(ClimbAbility);
BRASK_REGISTER_COMPONENT(TeleportAbility);
BRASK_REGISTER_COMPONENT(CrouchAbility);

}  // namespace Orvalis::Game::IA
