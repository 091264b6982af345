/*
 * Turns trigger contacts into zone state. OnTriggerEnter adds to currentZones and raises the enter
 * events, OnTriggerExit removes the zone and records it as previousZone, and CurrentZone draws
 * from the list or falls back to previousZone when no listed zone is alive. ForceZone and the end
 * of a game rewrite the same state outside the trigger path. Injection must precede Start, where
 * the end-of-game handler is attached. The walkable zone list of AIZoneLimits is also filled here.
 */
#include "ai/zones/ZoneDetector.h"

#include <algorithm>

#include "ai/movement/ILocationChanger.h"
#include "ai/zones/AIZoneLimits.h"
#include "ai/zones/IHintTrigger.h"
#include "ai/zones/ZoneTrigger.h"
#include "core/services/IGameRestarter.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "flow/audio/IAudioZone.h"
#include "platform/core/GameObject.h"
#include "platform/core/math/Random.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

void ZoneDetector::Inject(Engine::Resolver& resolver) {
  Inject(resolver.TryResolve<IGameRestarter>(), resolver.TryResolve<Utils::ICancellationTokenProvider>());
}

void ZoneDetector::Inject(IGameRestarter* restarter, Utils::ICancellationTokenProvider* tokens) {
  gameRestarter = restarter;
  ctProvider = tokens;
}

void ZoneDetector::Awake() {
  zoneLimits = GetComponent<IAIZoneLimits>();
  locationChanger = GetComponent<ILocationChanger>();
  // After a start in a new location the zone left earlier no longer counts, so CurrentZone returns
  // null if the list holds no live zone either.
  if (locationChanger)
    newLocationSubscription = locationChanger->OnStartInNewLocation.Add([this](Location) { previousZone = nullptr; });
  currentZones.clear();
  // Passes the detector's own event on to the virtual OnZoneEntered, so a derived class can react
  // by overriding it.
  ownEnterSubscription =
      OnEnterZone.Add([this](ILocationTrigger* zone, Engine::CancellationToken token) { OnZoneEntered(zone, token); });
}

void ZoneDetector::Start() {
  if (gameRestarter) endGameSubscription = gameRestarter->OnEndGame.Add([this] { OnEndGame(); });
}

Engine::CancellationToken ZoneDetector::Token() const {
  return ctProvider ? ctProvider->GetToken() : Engine::CancellationToken{};
}

std::vector<ILocationTrigger*> ZoneDetector::CurrentZones() const {
  std::vector<ILocationTrigger*> zones;
  for (const auto& zone : currentZones)
    if (auto* z = zone.Get()) zones.push_back(z);
  return zones;
}

ILocationTrigger* ZoneDetector::PreviousZone() const { return previousZone.Get(); }

ILocationTrigger* ZoneDetector::CurrentZone() const {
  // Zones of an unloaded scene read as gone.
  int live = 0;
  // Live entries are counted first so that the draw covers only them. With three entries, the
  // second gone, live is 2; a pick of 1 drops to 0 at the first entry, the dead one leaves it
  // untouched, and the third is returned.
  for (const auto& zone : currentZones) live += zone.Get() ? 1 : 0;
  if (live == 0) return previousZone.Get();
  int pick = Engine::Random::Range(0, live);
  for (const auto& zone : currentZones)
    if (auto* z = zone.Get(); z && pick-- == 0) return z;
  return previousZone.Get();
}

void ZoneDetector::ForceZone(ILocationTrigger* zone) {
  // The list is emptied before the null check, so with neither a zone nor a default the detector
  // stands in no zone and previousZone is kept. OnEnterZone is not raised here.
  currentZones.clear();
  ILocationTrigger* forced = zone ? zone : defaultZone.Get();
  if (!forced) return;
  previousZone = forced;
  currentZones.emplace_back(forced);
}

void ZoneDetector::OnTriggerEnter(Engine::Collider& other) {
  Engine::GameObject& go = other.gameObject();
  if (!go.GetComponent<IZoneTrigger>()) return;
  if (auto* zone = go.GetComponent<ILocationTrigger>()) {
    const bool inside = std::any_of(currentZones.begin(), currentZones.end(),
                                    [&](const Engine::Ref<ILocationTrigger>& z) { return z.Get() == zone; });
    // Added before the event is raised, so handlers already find the zone in the list. A repeated
    // entry raises the event again but adds no second copy, which would double the zone's chance
    // in CurrentZone and survive the single erase on exit.
    if (!inside) currentZones.emplace_back(zone);
    OnEnterZone.Raise(zone, Token());
  }
  if (!CompareTag("Player")) return;
  if (auto* hint = go.GetComponent<IHintTrigger>()) {
    currentHintTrigger = hint;
    hint->DoOnEnterZone();
  }
  if (auto* audioZone = go.GetComponent<Audio::IAudioZone>()) OnEnterAudioZone.Raise(audioZone, Token());
}

void ZoneDetector::OnTriggerExit(Engine::Collider& other) {
  Engine::GameObject& go = other.gameObject();
  if (!go.GetComponent<IZoneTrigger>()) return;
  if (auto* zone = go.GetComponent<ILocationTrigger>()) {
    auto found = std::find_if(currentZones.begin(), currentZones.end(),
                              [&](const Engine::Ref<ILocationTrigger>& z) { return z.Get() == zone; });
    // Only a listed zone becomes the previous one. Leaving a volume that ForceZone has already
    // dropped from the list therefore doesn't replace the forced zone.
    if (found != currentZones.end()) {
      currentZones.erase(found);
      previousZone = zone;
    }
  }
  if (!CompareTag("Player")) return;
  // The hint zone left receives the exit, when one is current.
  if (auto* hint = go.GetComponent<IHintTrigger>(); hint && currentHintTrigger.Get()) {
    hint->DoOnExitZone();
    currentHintTrigger = nullptr;
  }
}

// previousZone survives, so CurrentZone still answers with it until another zone is entered.
// Clearing the hint keeps a later trigger exit from running DoOnExitZone a second time.
void ZoneDetector::OnEndGame() {
  currentZones.clear();
  if (IHintTrigger* hint = currentHintTrigger.Get()) {
    hint->DoOnExitZone();
    currentHintTrigger = nullptr;
  }
}

void ZoneDetector::Reflect(Engine::TypeBuilder<ZoneDetector>& t) { t.Field("defaultZone", &ZoneDetector::defaultZone); }
void EnemyZoneDetector::Reflect(Engine::TypeBuilder<EnemyZoneDetector>& t) { t.Base<ZoneDetector>(); }

void AIZoneLimits::Awake() {
  zones.clear();
  for (const auto& zone : walkableZones)
    if (auto* z = zone.Get()) zones.push_back(z);
}

void AIZoneLimits::SetWalkableZones(std::vector<ZoneTrigger*> value) {
  // The references are copied before the move empties value. Both lists are set because Awake
  // rebuilds zones from walkableZones and would otherwise discard zones given before it runs.
  walkableZones.assign(value.begin(), value.end());
  zones = std::move(value);
}

void AIZoneLimits::Reflect(Engine::TypeBuilder<AIZoneLimits>& t) { t.Field("walkableZones", &AIZoneLimits::walkableZones); }

BRASK_REGISTER_COMPONENT(ZoneDetector);
BRASK_REGISTER_COMPONENT(EnemyZoneDetector);
BRASK_REGISTER_COMPONENT(AIZoneLimits);

}  // namespace Orvalis::Game::IA
