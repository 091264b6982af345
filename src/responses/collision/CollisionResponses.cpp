/*
 * Carries out the responses to physical contacts and trigger entries: breaking, decals, sounds,
 * events, revealed items, layers and stuns. Most of the work sits in DoOnCollision, which is
 * handed the contact; the event by tag and the trigger sound take the engine callbacks themselves.
 * One-time responses keep a flag on the component that is set before the effect runs and is not
 * cleared here. Services taken in Inject must be in place before the first contact, while
 * components looked up on objects are optional and skipped when absent.
 */
#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/views/View.h"
#include "core/services/IAudioProvider.h"
#include "core/services/INoiseManager.h"
#include "input/IGameInputControllerManager.h"
#include "interaction/IInteractable.h"
#include "interaction/items/IAppearItemSource.h"
#include "interaction/items/IGrabbable.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/math/Random.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/level/templates/Instantiate.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/mesh/MeshFilter.h"
#include "player/IPlayer.h"
#include "responses/collision/AchieveCheckableEventByTagOnCollision.h"
#include "responses/collision/AchieveCheckableEventOnCollision.h"
#include "responses/collision/AchieveCheckableEventOnFallFromHeight.h"
#include "responses/collision/AppearItemOnCollision.h"
#include "responses/collision/BreakOnCollision.h"
#include "responses/collision/BreakPieces.h"
#include "responses/collision/ChangeLayerOnCollision.h"
#include "responses/collision/DecalOnCollision.h"
#include "responses/collision/PlaySoundByTagOnCollision.h"
#include "responses/collision/PlaySoundByTagOnTriggerEnter.h"
#include "responses/collision/PlaySoundOnCollision.h"
#include "responses/collision/ShowStunPlayer2DEffectViewOnCollision.h"
#include "responses/collision/StunPlayerOnCollision.h"
#include "screens/hud/IHudOverlayViews.h"

namespace Orvalis::Game::Interaction {

void SoundNameByTag::Reflect(Engine::TypeBuilder<SoundNameByTag>& t) {
  t.Field("tag", &SoundNameByTag::tag).Field("soundName", &SoundNameByTag::soundName).Names(Engine::NameKind::SoundGroup);
}

namespace {

// A contact may be reported without points; the fallback's position then stands in, so that a
// sound still has a place to play.
glm::vec3 ContactPosition(const Engine::Collision& collision, const Engine::Transform& fallback) {
  return collision.contacts.empty() ? fallback.Position() : collision.contacts[0].point;
}

// The rotation that turns the up direction onto `normal`.
glm::quat UpTo(glm::vec3 normal) {
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  // A zero normal cannot be normalized, so it counts as straight up and gives no rotation.
  const glm::vec3 n = glm::length(normal) > 0.0f ? glm::normalize(normal) : up;
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos would return
  // NaN.
  const float cosine = glm::clamp(glm::dot(up, n), -1.0f, 1.0f);
  // Near up or down the cross product below shrinks towards zero and gives no usable axis. Normals
  // within about 0.8 degrees of up therefore get the identity, and those as close to down a half
  // turn about X.
  if (cosine > 0.9999f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  if (cosine < -0.9999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f));
  // For the normal (1, 0, 0) the cosine is 0, the angle 90 degrees and the axis (0, 0, -1), which
  // carries up onto +X.
  return glm::angleAxis(std::acos(cosine), glm::normalize(glm::cross(up, n)));
}

}  // namespace

void BreakOnCollision::DoOnCollision(const Engine::Collision& collision) {
  if (met) return;
  // Set before the release, so that a contact reported while the pieces come loose cannot break
  // the item again.
  met = true;
  const glm::vec3 point = collision.contacts.empty() ? transform().Position() : collision.contacts[0].point;
  std::function<void(Engine::Rigidbody&)> push;
  // Left empty when no explosion is wanted, which ReleasePieces takes as no push. The point is
  // captured by value, so each piece is pushed from the same spot.
  if (doExplosionForce) push = [this, point](Engine::Rigidbody& body) { body.AddExplosionForce(explosionForce, point, 1.0f); };
  ReleasePieces(gameObject(), break_pieces, searchPiecesInChild, push);
  if (disableInteraction)
    if (auto* interactable = GetComponent<IInteractable>()) interactable->SetEnabled(false);
  // Comes last because the released pieces have left their parents by now and do not go off with
  // the item. When the item is itself one of the pieces, it is switched off all the same.
  if (disableOnBreak) gameObject().SetActive(false);
}

void BreakOnCollision::Reflect(Engine::TypeBuilder<BreakOnCollision>& t) {
  t.Field("break_pieces", &BreakOnCollision::break_pieces)
      .Field("searchPiecesInChild", &BreakOnCollision::searchPiecesInChild)
      .Field("disableInteraction", &BreakOnCollision::disableInteraction)
      .Field("disableOnBreak", &BreakOnCollision::disableOnBreak)
      .Field("doExplosionForce", &BreakOnCollision::doExplosionForce)
      .Field("explosionForce", &BreakOnCollision::explosionForce);
}

BRASK_REGISTER_COMPONENT(BreakOnCollision);

// Leaves one decal in the component's lifetime. Contacts without a point or with an excluded tag
// return before met is set, so they do not use it up.
void DecalOnCollision::DoOnCollision(const Engine::Collision& collision) {
  if (met || !decalPrefab || collision.contacts.empty()) return;
  const std::string& tag = collision.gameObject ? collision.gameObject->Tag() : std::string();
  for (const std::string& excluded : excludedTags)
    if (excluded == tag) return;
  met = true;
  const Engine::ContactPoint& contact = collision.contacts[0];
  // The decal sits 0.02 units out along the normal, so that it does not coincide with the surface
  // and flicker: a contact at height 0 on level ground puts it at 0.02.
  Engine::GameObject& decal = Engine::Instantiate(*decalPrefab, contact.point + contact.normal * 0.02f, UpTo(contact.normal));
  if (!decalMeshes.empty())
    if (auto* filter = decal.GetComponent<Engine::MeshFilter>())
      filter->SetMesh(decalMeshes[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(decalMeshes.size())))]);
  // Parented with its world placement kept, so the decal stays where it was put and then moves
  // with the object that was hit.
  if (collision.transform) decal.transform().SetParent(collision.transform, true);
}

void DecalOnCollision::Reflect(Engine::TypeBuilder<DecalOnCollision>& t) {
  t.Field("decalPrefab", &DecalOnCollision::decalPrefab)
      .Field("decalMeshes", &DecalOnCollision::decalMeshes)
      .Field("excludedTags", &DecalOnCollision::excludedTags);
}

BRASK_REGISTER_COMPONENT(DecalOnCollision);

// Chooses the sound by the tag of the other object. The default plays when no entry matches, and a
// contact without a game object is looked up under an empty tag.
void PlaySoundByTagOnCollision::DoOnCollision(const Engine::Collision& collision) {
  if (playOnce && played) return;
  played = true;
  const std::string tag = collision.gameObject ? collision.gameObject->Tag() : std::string();
  std::string sound = defaultSoundName;
  for (const SoundNameByTag& entry : soundsByTags)
    if (entry.tag == tag) {
      sound = entry.soundName;
      // The first match wins, so of two entries with the same tag the later one is not used.
      break;
    }
  audioProvider->Play3DSoundAtPosition(sound, ContactPosition(collision, transform()));
}

void PlaySoundByTagOnCollision::Reflect(Engine::TypeBuilder<PlaySoundByTagOnCollision>& t) {
  t.Field("soundsByTags", &PlaySoundByTagOnCollision::soundsByTags)
      .Field("defaultSoundName", &PlaySoundByTagOnCollision::defaultSoundName).Names(Engine::NameKind::SoundGroup)
      .Field("playOnce", &PlaySoundByTagOnCollision::playOnce);
}

BRASK_REGISTER_COMPONENT(PlaySoundByTagOnCollision);

void PlaySoundOnCollision::DoOnCollision(const Engine::Collision& collision) {
  if (playOnce && played) return;
  played = true;
  // The base response receives both the contact position and the object's own position.
  PlayAt(ContactPosition(collision, transform()), transform().Position());
}

void PlaySoundOnCollision::Reflect(Engine::TypeBuilder<PlaySoundOnCollision>& t) {
  t.Base<PlaySoundResponse>().Field("playOnce", &PlaySoundOnCollision::playOnce);
}

BRASK_REGISTER_COMPONENT(PlaySoundOnCollision);

void AchieveCheckableEventOnCollision::DoOnCollision(const Engine::Collision& collision) {
  auto event = checkableEventsProvider->GetCheckableEvent(eventToAchieveOnCollisionName);
  // The once-only rule asks the event itself rather than a flag here, so an event already achieved
  // elsewhere is not achieved again either.
  if (!achieveEventJustOnce || !event->Achieved()) event->Achieve();
}

void AchieveCheckableEventOnCollision::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void AchieveCheckableEventOnCollision::Reflect(Engine::TypeBuilder<AchieveCheckableEventOnCollision>& t) {
  t.Field("eventToAchieveOnCollisionName", &AchieveCheckableEventOnCollision::eventToAchieveOnCollisionName)
      .Field("achieveEventJustOnce", &AchieveCheckableEventOnCollision::achieveEventJustOnce);
}

BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnCollision);

void AchieveCheckableEventOnFallFromHeight::Start() {
  // Each drop overwrites the height of the one before. On an object without an IGrabbable,
  // droppedY keeps its initial 0 and contacts are measured from world height 0.
  if (auto* grabbable = GetComponent<IGrabbable>()) onDrop = grabbable->OnDrop.Add([this] { droppedY = transform().Position().y; });
}

// With a drop at height 10 and heightNeeded 4, a contact at 5 is a fall of 5 and achieves the
// success event; one at 7 is a fall of 3 and achieves the failed event; one at 8 is exactly 2 and
// does nothing. A contact does not reset droppedY, so later contacts are judged against the same
// drop.
void AchieveCheckableEventOnFallFromHeight::DoOnCollision(const Engine::Collision& collision) {
  const float y = transform().Position().y;
  const float fall = std::fabs(droppedY - y);
  if (y >= droppedY) return;
  if (fall > heightNeeded) {
    auto event = checkableEventsProvider->GetCheckableEvent(eventToAchieveOnCollisionName);
    if (!achieveEventJustOnce || !event->Achieved()) event->Achieve();
  } else if (fall > 2.0f) {
    checkableEventsProvider->GetCheckableEvent(eventToAchieveOnCollisionFailedName)->Achieve();
  }
}

void AchieveCheckableEventOnFallFromHeight::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void AchieveCheckableEventOnFallFromHeight::Reflect(Engine::TypeBuilder<AchieveCheckableEventOnFallFromHeight>& t) {
  t.Field("eventToAchieveOnCollisionName", &AchieveCheckableEventOnFallFromHeight::eventToAchieveOnCollisionName)
      .Field("eventToAchieveOnCollisionFailedName", &AchieveCheckableEventOnFallFromHeight::eventToAchieveOnCollisionFailedName)
      .Field("achieveEventJustOnce", &AchieveCheckableEventOnFallFromHeight::achieveEventJustOnce)
      .Field("heightNeeded", &AchieveCheckableEventOnFallFromHeight::heightNeeded);
}

BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnFallFromHeight);

// May stay null when the object has no source; contacts then reveal nothing but can still switch
// the object off.
void AppearItemOnCollision::Awake() { appearItemSource = GetComponent<IAppearItemSource>(); }

void AppearItemOnCollision::DoOnCollision(const Engine::Collision& collision) {
  if (meetOnce && met) return;
  // Set before the item is asked for, so with meetOnce a contact for which the source has no item
  // still counts as the one.
  met = true;
  Engine::Debug::Log("Break on colision");
  Engine::GameObject* item = appearItemSource ? appearItemSource->GetItem() : nullptr;
  if (item) {
    item->SetActive(true);
    Engine::Transform* point = spawnPoint.Get();
    item->transform().SetPosition(!point || spawnInProceduralPoint ? transform().Position() + glm::vec3(0.0f, 0.5f, 0.0f)
                                                                   : point->Position());
    // The body turns dynamic after the item has been placed, so that physics takes over from the
    // spawn position.
    if (auto* body = item->GetComponent<Engine::Rigidbody>()) body->SetIsKinematic(false);
  }
  if (disableOnCollision) gameObject().SetActive(false);
}

void AppearItemOnCollision::Reflect(Engine::TypeBuilder<AppearItemOnCollision>& t) {
  t.Field("spawnInProceduralPoint", &AppearItemOnCollision::spawnInProceduralPoint)
      .Field("spawnPoint", &AppearItemOnCollision::spawnPoint)
      .Field("disableOnCollision", &AppearItemOnCollision::disableOnCollision)
      .Field("meetOnce", &AppearItemOnCollision::meetOnce);
}

BRASK_REGISTER_COMPONENT(AppearItemOnCollision);

void ChangeLayerOnCollision::DoOnCollision(const Engine::Collision& collision) {
  // The name is looked up at each contact. A negative index means there is no such layer, and the
  // objects then keep the layers they have.
  const int layer = Engine::LayerMask::NameToLayer(layerName);
  if (layer < 0) {
    Engine::Debug::LogWarning(fmt::format("{}: no layer named '{}'; layers unchanged", Name(), layerName));
    return;
  }
  for (const Engine::Ref<Engine::GameObject>& each : objectsToChangeLayer)
    if (Engine::GameObject* object = each.Get()) object->SetLayer(layer);
}

void ChangeLayerOnCollision::Reflect(Engine::TypeBuilder<ChangeLayerOnCollision>& t) {
  t.Field("layerName", &ChangeLayerOnCollision::layerName)
      .Field("objectsToChangeLayer", &ChangeLayerOnCollision::objectsToChangeLayer);
}

BRASK_REGISTER_COMPONENT(ChangeLayerOnCollision);

void StunPlayerOnCollision::DoOnCollision(const Engine::Collision& collision) {
  if (!collision.gameObject) return;
  // The collider that was hit may belong to a child of the player, so the parents are searched as
  // well. A player who is not alive is left alone; a living one is stunned again at each contact.
  auto* player = collision.gameObject->GetComponentInParent<Player::IPlayer>();
  if (player && player->Alive()) player->Stun();
}

void StunPlayerOnCollision::Reflect(Engine::TypeBuilder<StunPlayerOnCollision>&) {}

BRASK_REGISTER_COMPONENT(StunPlayerOnCollision);

void ShowStunPlayer2DEffectViewOnCollision::DoOnCollision(const Engine::Collision& collision) {
  // Whether the player is alive is not asked here, unlike in the stun response.
  if (!collision.gameObject || !collision.gameObject->GetComponentInParent<Player::IPlayer>()) return;
  for (Views::View* view : gameInputControllerManager->GameInputViews())
    if (auto* overlay = dynamic_cast<Views::IStunPlayer2DEffectView*>(view)) {
      // Forget lets the contact callback return without waiting for the effect. The new token is
      // not tied to this object, and the search ends at the first fitting view.
      overlay->Show(Engine::CancellationToken{}).Forget();
      return;
    }
}

void ShowStunPlayer2DEffectViewOnCollision::Inject(Engine::Resolver& r) {
  gameInputControllerManager = &r.Resolve<Input::IGameInputControllerManager>();
}

void ShowStunPlayer2DEffectViewOnCollision::Reflect(Engine::TypeBuilder<ShowStunPlayer2DEffectViewOnCollision>&) {}

BRASK_REGISTER_COMPONENT(ShowStunPlayer2DEffectViewOnCollision);

void AchieveCheckableEventByTagOnCollision::OnCollisionEnter(const Engine::Collision& collision) {
  if (done) return;
  const std::string tag = collision.gameObject ? collision.gameObject->Tag() : std::string();
  // Contacts with other tags leave done clear, so the response keeps waiting for the right one.
  // The flag goes up before Achieve, so a contact that this call brings about cannot achieve the
  // event twice.
  if (tag == requiredTag) {
    done = true;
    checkableEventsProvider->GetCheckableEvent(eventToAchieveOnCollision)->Achieve();
  } else {
    // The Spanish message says that no event is raised because another tag was detected.
    Engine::Debug::Log("no lanza evento, porque ha detectado otro tag:" + tag);
  }
}

void AchieveCheckableEventByTagOnCollision::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void AchieveCheckableEventByTagOnCollision::Reflect(Engine::TypeBuilder<AchieveCheckableEventByTagOnCollision>& t) {
  t.Field("requiredTag", &AchieveCheckableEventByTagOnCollision::requiredTag)
      .Field("eventToAchieveOnCollision", &AchieveCheckableEventByTagOnCollision::eventToAchieveOnCollision);
}

BRASK_REGISTER_COMPONENT(AchieveCheckableEventByTagOnCollision);

void PlaySoundByTagOnTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  // The tag is checked before played is set, so other objects passing through do not use up a
  // playOnce sound.
  if (!other.CompareTag(tagToDetect) || (playOnce && played)) return;
  played = true;
  // Plays from this object's transform, not from the collider that entered.
  PlayAt(transform());
}

void PlaySoundByTagOnTriggerEnter::Reflect(Engine::TypeBuilder<PlaySoundByTagOnTriggerEnter>& t) {
  t.Base<PlaySoundResponse>()
      .Field("playOnce", &PlaySoundByTagOnTriggerEnter::playOnce)
      .Field("tagToDetect", &PlaySoundByTagOnTriggerEnter::tagToDetect);
}

BRASK_REGISTER_COMPONENT(PlaySoundByTagOnTriggerEnter);

}  // namespace Orvalis::Game::Interaction
