/*
 * Turns enemy sight events into one running chase with a countdown. Initialize subscribes to the
 * enemies; a sighting that passes the view angle test refills the countdown and starts the Chase
 * coroutine if none is active. Hits, electrocution, an outside call or an empty countdown all end
 * in StopChase. The coroutine and the event handlers share the flags, the time left and the
 * generation number, which tells a waiting coroutine whether it still belongs to the current
 * chase.
 */
#include "player/chase/ChaseAudioBehaviour.h"

#include <cmath>

#include "ai/damage/IHittableByItem.h"
#include "ai/damage/IHittableByProjectil.h"
#include "ai/damage/ITrappable.h"
#include "ai/senses/IEnemySeeTarget.h"
#include "core/services/IAudioProvider.h"
#include "core/utils/ITimeAdapter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "player/camera/IPlayerCamera.h"
#include "player/chase/PlayChaseMusicAbility.h"
#include "world/IElectrocutable.h"

namespace Orvalis::Game::Player {

void ChaseAudioBehaviour::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
  player = &resolver.Resolve<IPlayer>();
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
}

void ChaseAudioBehaviour::Initialize(std::vector<Engine::GameObject*> newEnemies, Engine::CancellationToken) {
  // One subscription per watched enemy: the previous life's are dropped first.
  subscriptions.clear();
  enemies.clear();
  enemiesSeeTarget.clear();
  for (Engine::GameObject* enemy : newEnemies) {
    if (!enemy) continue;
    enemies.emplace_back(enemy);
    // Enemies without the chase music mark stay in the list but get no subscriptions, so neither
    // their sight nor a hit on them affects the chase.
    if (!enemy->GetComponent<IA::PlayChaseMusicAbility>()) continue;
    if (auto* sight = enemy->GetComponent<IA::IEnemySeeTarget>()) {
      enemiesSeeTarget.push_back(sight);
      subscriptions.push_back(sight->OnTargetSeen.Add([this] { OnTargetSeen(); }));
    }
    // Electrocution ends the chase only for enemies that are also trappable.
    if (enemy->GetComponent<IA::ITrappable>())
      if (auto* electrocutable = enemy->GetComponent<Environment::IElectrocutable>())
        subscriptions.push_back(electrocutable->OnTemporarilyElectrocuted.Add([this](float) { StopChase(); }));
    if (auto* hittable = enemy->GetComponent<IA::IHittableByItem>())
      subscriptions.push_back(hittable->OnGetHitByItem.Add([this] { StopChase(); }));
    if (auto* hittable = enemy->GetComponent<IA::IHittableByProjectil>())
      subscriptions.push_back(hittable->OnHit.Add([this](float) { StopChase(); }));
  }
}

void ChaseAudioBehaviour::OnTargetSeen() {
  IPlayerCamera* camera = player->PlayerCamera();
  Engine::Transform* view = camera ? camera->Transform() : nullptr;
  if (!view) return;
  bool counted = false;
  // The event does not say which enemy raised it, so all marked enemies that see their target now
  // are tested.
  for (IA::IEnemySeeTarget* sight : enemiesSeeTarget) {
    if (!sight->SeeTarget()) continue;
    Engine::Transform* eyes = sight->OriginPoint();
    if (!eyes) continue;
    const glm::vec3 toEyes = eyes->Position() - view->Position();
    const float length = glm::length(toEyes);
    // Eyes at the camera's own position give no direction, and dividing by that length would yield
    // NaN.
    if (length < 1e-6f) continue;
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns
    // NaN.
    const float cosine = glm::clamp(glm::dot(glm::normalize(view->Forward()), toEyes / length), -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(cosine));
    // acos gives 0 to 180 with no left or right, so a default minimum of -80 always passes and the
    // maximum decides: eyes 60 degrees to either side count, eyes at 90 do not.
    if (angle >= minAngle && angle <= maxAngle) counted = true;
  }
  if (!counted) return;
  // Refilled before the inChase test, so a running chase is prolonged and a new one finds time on
  // its countdown.
  currentChaseTimeLeft = neededTimeToEndChase;
  if (!inChase) Chase(++chaseGeneration).Forget();
}

Engine::Task<> ChaseAudioBehaviour::Chase(int generation) {
  checking = true;
  inChase = true;
  audioProvider->PlaySound("TenseHit");
  OnStartChase.Raise();
  while (checking) {
    // A sighting 0.4 s into a tick sets the time to 10. That tick ends 0.6 s later and leaves 9,
    // and nine more ticks end the chase 9.6 s after the sighting.
    if (currentChaseTimeLeft > 0.0f) {
      co_await timeAdapter->Delay(1000);
      // A stopped chase's countdown ends here, also when a new chase has started meanwhile.
      if (IsDestroyed() || !checking || generation != chaseGeneration) co_return;
      currentChaseTimeLeft -= 1.0f;
    } else {
      StopChase();
      co_return;
    }
  }
}

void ChaseAudioBehaviour::StopChase() {
  // A countdown still waiting in its delay is not cancelled; it wakes, finds the flag cleared or a
  // newer generation, and leaves without ending anything. OnEndChase is raised even when no chase
  // was running, so listeners must cope with repeated ends.
  checking = false;
  inChase = false;
  OnEndChase.Raise();
}

void ChaseAudioBehaviour::OnDestroy() {
  // Destruction ends the countdown without raising OnEndChase. Dropping the subscriptions matters
  // because their handlers capture this.
  checking = false;
  subscriptions.clear();
}

// The TenseHit entry declares the sound that Chase plays by name, so the two strings must change
// together.
void ChaseAudioBehaviour::Reflect(Engine::TypeBuilder<ChaseAudioBehaviour>& t) {
  t.Field("minAngle", &ChaseAudioBehaviour::minAngle)
      .Field("maxAngle", &ChaseAudioBehaviour::maxAngle)
      .Field("neededTimeToEndChase", &ChaseAudioBehaviour::neededTimeToEndChase)
      .Uses(Engine::NameKind::SoundGroup, "TenseHit");
}

BRASK_REGISTER_COMPONENT(ChaseAudioBehaviour);

}  // namespace Orvalis::Game::Player
