// The parts of item objects: crafted parts, fills, consuming, contacts and falling.
#include <algorithm>

#include <fmt/format.h>

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/services/IAudioProvider.h"
#include "interaction/IInteractable.h"
#include "interaction/items/Collisionable.h"
#include "interaction/items/Consumable.h"
#include "interaction/items/Crafteable.h"
#include "interaction/items/FallObjectTrigger.h"
#include "interaction/items/Fillable.h"
#include "interaction/items/Grabbable.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/level/DataAsset.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "responses/IOnCollision.h"
#include "responses/IOnConsume.h"
#include "responses/IOnCraft.h"
#include "responses/IOnFill.h"

namespace Orvalis::Game::Interaction {

// ---- Crafteable ------------------------------------------------------------------------------

void Crafteable::Inject(Engine::Resolver& resolver) {
  // Start and OnCraftItem dereference this pointer, so injection has to come before either.
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

// Ties every part to its checkable event. Nothing is evaluated here, so the parts keep their
// authored visibility until one of the events fires.
void Crafteable::Start() {
  for (const CraftItem& part : craftItems) {
    auto event = checkableEventsProvider->GetCheckableEvent(part.craftedEventName);
    subscriptions.push_back(event->OnAchieve.Add([this] { OnCraftItem(); }));
    // A failure runs the same handler as an achievement, so a part whose event is no longer
    // achieved is hidden again and the leader is chosen anew.
    subscriptions.push_back(event->OnFail.Add([this] { OnCraftItem(); }));
  }
}

// Works out the whole assembly from the current state of all events, whichever one fired, so the
// order in which parts are made does not matter.
void Crafteable::OnCraftItem() {
  const CraftItem* leader = nullptr;
  for (const CraftItem& part : craftItems) {
    const bool achieved = checkableEventsProvider->GetCheckableEvent(part.craftedEventName)->Achieved();
    if (Engine::GameObject* shown = part.itemReference.Get()) shown->SetActive(achieved);
    // The lowest priority number leads, and a tie goes to the earlier part: with achieved
    // priorities 2, 1 and 1, the second part wins.
    if (achieved && (!leader || part.priority < leader->priority)) leader = &part;
  }
  // With no part achieved, the grabbable keeps the animator and pose it had.
  if (!leader) return;
  if (auto* grabbable = GetComponent<Grabbable>()) {
    grabbable->SetItemAnimator(leader->animator);
    // A leader without a grabTransform clears the pose, and Grabbable then refuses to move to the
    // hand.
    grabbable->SetOffsetOnGrab(leader->grabTransform.Get());
  }
}

void Crafteable::Craft() {
  OnCraft.Raise();
  for (IOnCraft* response : gameObject().GetComponents<IOnCraft>()) response->DoOnCraft();
}

void CraftItem::Reflect(Engine::TypeBuilder<CraftItem>& t) {
  t.Field("craftedEventName", &CraftItem::craftedEventName)
      .Field("itemReference", &CraftItem::itemReference)
      .Field("animator", &CraftItem::animator)
      .Field("grabTransform", &CraftItem::grabTransform)
      .Field("priority", &CraftItem::priority);
}

void Crafteable::Reflect(Engine::TypeBuilder<Crafteable>& t) { t.Field("craftItems", &Crafteable::craftItems); }

// ---- Fillable --------------------------------------------------------------------------------

void Fillable::Inject(Engine::Resolver& resolver) { audioProvider = &resolver.Resolve<Audio::IAudioProvider>(); }

void Fillable::Fill(const std::string& fillEventName) {
  // Only the first entry with this name is used; a later duplicate is never counted.
  auto found = std::find_if(fillEvents.begin(), fillEvents.end(),
                            [&](const FillItem& item) { return item.fillEventName == fillEventName; });
  Engine::Debug::Log("Fill event " + fillEventName);
  if (found == fillEvents.end()) return;
  // A listed entry with an empty name skips the count and the responses but still reaches OnFill
  // listeners.
  if (!found->fillEventName.empty()) {
    // Counted before the responses run, so a response reading FillEvents sees the new total: 2
    // during the second fill of a content.
    ++found->count;
    for (IOnFill* response : gameObject().GetComponents<IOnFill>()) response->DoOnFill(fillEventName);
  }
  OnFill.Raise(fillEventName);
}

void Fillable::UnFill() {
  // The entries themselves stay, so the container accepts the same contents again.
  for (FillItem& item : fillEvents) item.count = 0;
  // GetColor reads this same material, so it reports the start colour from here on.
  if (Engine::MeshRenderer* renderer = liquidRenderer.Get())
    if (auto material = renderer->SharedMaterial()) material->SetColor(startColor);
  if (!soundToPlayOnUnfill.empty()) audioProvider->PlaySound(soundToPlayOnUnfill);
  OnUnFill.Raise();
}

// Falls back to startColor when there is no liquid renderer or it has no material.
Engine::Color Fillable::GetColor() const {
  if (Engine::MeshRenderer* renderer = liquidRenderer.Get())
    if (auto material = renderer->SharedMaterial()) return material->Color();
  return startColor;
}

void FillItem::Reflect(Engine::TypeBuilder<FillItem>& t) {
  t.Field("item", &FillItem::item)
      .Field("color", &FillItem::color)
      .Field("fillEventName", &FillItem::fillEventName)
      .Field("count", &FillItem::count);
}

void Fillable::Reflect(Engine::TypeBuilder<Fillable>& t) {
  t.Field("fillEvents", &Fillable::fillEvents)
      .Field("soundToPlayOnUnfill", &Fillable::soundToPlayOnUnfill)
      .Field("startColor", &Fillable::startColor)
      .Field("liquidRenderer", &Fillable::liquidRenderer);
}

// ---- Consumable ------------------------------------------------------------------------------

void Consumable::Consume(bool deleteObject) {
  if (consumed) return;
  // Set before anything is notified, so a listener or response that calls Consume again returns at
  // once instead of recursing.
  consumed = true;
  OnConsume.Raise();
  for (IOnConsume* response : gameObject().GetComponents<IOnConsume>()) response->DoOnConsume();
  if (auto* interactable = GetComponent<IInteractable>()) interactable->SetEnabled(false);
  // Deactivation comes last, so the responses start while the object is still active.
  if (deleteObject) gameObject().SetActive(false);
}

// ---- Collisionable ---------------------------------------------------------------------------

void Collisionable::Awake() {
  mRigidbody = GetComponent<Engine::Rigidbody>();
  SetKinematic(kinematicOnStart);
}

void Collisionable::FixedUpdate() {
  Engine::Rigidbody* body = mRigidbody.Get();
  // Taken before the physics step because by the time a collision is reported the impact has
  // already changed the velocity: an item landing at speed 5 may then read almost 0. Without a
  // body the speed counts as 0.
  speedBeforeStep = body ? glm::length(body->Velocity()) : 0.0f;
}

void Collisionable::SetKinematic(bool kinematic) {
  // Another component may call this before Awake has run, so the body is looked up on demand.
  if (!mRigidbody) mRigidbody = GetComponent<Engine::Rigidbody>();
  if (Engine::Rigidbody* body = mRigidbody.Get()) body->SetIsKinematic(kinematic);
}

void Collisionable::OnCollisionEnter(const Engine::Collision& collision) {
  if (!fireEventsEnabled) return;
  // Only this object's own speed counts, so an item at rest that is struck by another one measures
  // 0. The limit is inclusive: with a minimum of 1.5, a speed of 1.5 passes and 1.4 does not.
  if (speedBeforeStep < minVelocityForEvent) return;
  OnCollision.Raise(collision);
  for (IOnCollision* response : gameObject().GetComponents<IOnCollision>()) response->DoOnCollision(collision);
}

void Collisionable::Reflect(Engine::TypeBuilder<Collisionable>& t) {
  t.Field("minVelocityForEvent", &Collisionable::minVelocityForEvent)
      .Field("kinematicOnStart", &Collisionable::kinematicOnStart)
      .Field("fireEventsEnabled", &Collisionable::fireEventsEnabled);
}

// ---- Falling objects -------------------------------------------------------------------------

namespace {
// Tags must match exactly, and an empty list matches nothing.
bool Listed(const std::vector<std::string>& tags, const Engine::Collider& other) {
  return std::find(tags.begin(), tags.end(), other.Tag()) != tags.end();
}
}  // namespace

void FallObjectTrigger::Start() {
  rb = GetComponentInParent<Engine::Rigidbody>(true);
  // With no body to release, the trigger switches its own collider off.
  if (!rb)
    if (auto* own = GetComponent<Engine::Collider>()) own->SetEnabled(false);
  // The body may sit anywhere up the hierarchy, but the Collisionable is looked for on the direct
  // parent alone.
  if (Engine::Transform* parent = transform().Parent())
    collisionableObject = parent->gameObject().GetComponent<Collisionable>();
}

void FallObjectTrigger::OnTriggerEnter(Engine::Collider& other) {
  Engine::Rigidbody* body = rb.Get();
  if (!body || !Listed(tags, other)) return;
  body->SetIsKinematic(false);
  // Makes the fall happen once: with the collider off, later touches cannot release the body
  // again.
  if (auto* own = GetComponent<Engine::Collider>()) own->SetEnabled(false);
  // An item authored with its collision responses off stays silent until it is knocked loose.
  if (Collisionable* collisionable = collisionableObject.Get()) collisionable->SetFireEventsEnabled(true);
}

void FallObjectSameObjectTrigger::Start() {
  rb = GetComponent<Engine::Rigidbody>();
  if (!rb)
    if (auto* own = GetComponent<Engine::Collider>()) own->SetEnabled(false);
  collisionableObject = GetComponent<Collisionable>();
}

void FallObjectSameObjectTrigger::OnTriggerEnter(Engine::Collider& other) {
  Engine::Rigidbody* body = rb.Get();
  // The collider stays enabled after a release here, so the kinematic state serves as the
  // once-only mark: a body already falling ignores further touches.
  if (!body || !body->IsKinematic() || !Listed(tags, other)) return;
  body->SetIsKinematic(false);
  if (Collisionable* collisionable = collisionableObject.Get()) collisionable->SetFireEventsEnabled(true);
}

// Arms the trigger again by silencing contacts and making the body kinematic, the state
// OnTriggerEnter waits for. The object's position is left as it is.
void FallObjectSameObjectTrigger::DOReset() {
  Collisionable* collisionable = collisionableObject.Get();
  if (!collisionable) return;
  collisionable->SetFireEventsEnabled(false);
  if (Engine::Rigidbody* body = rb.Get())
    body->SetIsKinematic(true);
  else if (auto* own = GetComponent<Engine::Collider>())
    own->SetEnabled(false);
}

void FallObjectTrigger::Reflect(Engine::TypeBuilder<FallObjectTrigger>& t) { t.Field("tags", &FallObjectTrigger::tags); }
void FallObjectSameObjectTrigger::Reflect(Engine::TypeBuilder<FallObjectSameObjectTrigger>& t) {
  t.Field("tags", &FallObjectSameObjectTrigger::tags);
}

BRASK_REGISTER_COMPONENT(Crafteable);
BRASK_REGISTER_COMPONENT(Fillable);
BRASK_REGISTER_COMPONENT(Consumable);
BRASK_REGISTER_COMPONENT(Collisionable);
BRASK_REGISTER_COMPONENT(FallObjectTrigger);
BRASK_REGISTER_COMPONENT(FallObjectSameObjectTrigger);

}  // namespace Orvalis::Game::Interaction
