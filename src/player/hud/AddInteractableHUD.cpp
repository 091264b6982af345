/*
 * Turns marker components into anchors by way of InteractableHUD::Create. The single marker builds
 * its anchor at Start or at a later enabling, the multiple one during Awake. Both copy the preview
 * pointer stored by Inject into what they create, so injection has to come first: an anchor
 * already made would not learn of a preview set afterwards.
 */
#include "player/hud/AddInteractableHUD.h"

#include "interaction/ISelectable.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/hands/IItemsInteractorPreview.h"
#include "player/hud/InteractableHUD.h"

namespace Orvalis::Game::Player {

void AddInteractableHUD::Inject(Engine::Resolver& r) { itemsInteractorPreview = &r.Resolve<IItemsInteractorPreview>(); }

void AddInteractableHUD::OnEnable() {
  // The first enabling comes before Start, which makes the anchor; later ones make it when missing.
  if (started) CreateAnchor();
}

void AddInteractableHUD::CreateAnchor() {
  // Set even when the anchor already exists, since it is what lets OnEnable call this method. The
  // second flag is raised before Create runs, so a repeated or nested call cannot make another
  // anchor.
  started = true;
  if (initialized) return;
  initialized = true;
  // Without an authored parent the anchor hangs under the marker itself; the selectable is looked
  // up on this object in either case.
  Engine::Transform* parent = addInteractableHUDParent.Get();
  InteractableHUD::Create(gameObject(), parent ? *parent : transform(), colliderSize, itemsInteractorPreview, icon,
                          GetComponent<Interaction::ISelectable>(), localOffset, offset, displayHUDSinceStart,
                          needsInteractable);
}

void AddMultipleInteractableHUD::Inject(Engine::Resolver& r) {
  itemsInteractorPreview = &r.Resolve<IItemsInteractorPreview>();
}

void AddMultipleInteractableHUD::Awake() {
  // Looked up once and shared, so every anchor made below refers to the same selectable.
  auto* selectable = GetComponent<Interaction::ISelectable>();
  const glm::vec3 box{0.1f, 0.1f, 0.1f};
  if (multipleHudParents.empty()) {
    // The empty sprite makes InteractableHUD::Icon() return null, which stands for the preview's
    // default icon; the sprite field serves the list below.
    InteractableHUD::Create(gameObject(), transform(), box, itemsInteractorPreview, {}, selectable, localOffset,
                            glm::vec3(0.0f), true, needsInteractable);
    return;
  }
  for (const ParentOffset& entry : multipleHudParents) {
    // An entry without a transform falls back to this object, so two such entries with offsets (1,
    // 0, 0) and (-1, 0, 0) give two separate anchors under it.
    Engine::Transform* parent = entry.ParentTransform.Get();
    InteractableHUD::Create(gameObject(), parent ? *parent : transform(), box, itemsInteractorPreview, sprite,
                            selectable, localOffset, entry.Offset, true, needsInteractable);
  }
}

void AddInteractableHUD::Reflect(Engine::TypeBuilder<AddInteractableHUD>& t) {
  t.Field("addInteractableHUDParent", &AddInteractableHUD::addInteractableHUDParent)
      .Field("localOffset", &AddInteractableHUD::localOffset)
      .Field("offset", &AddInteractableHUD::offset)
      .Field("displayHUDSinceStart", &AddInteractableHUD::displayHUDSinceStart)
      .Field("icon", &AddInteractableHUD::icon)
      .Field("colliderSize", &AddInteractableHUD::colliderSize)
      .Field("needsInteractable", &AddInteractableHUD::needsInteractable);
}

void ParentOffset::Reflect(Engine::TypeBuilder<ParentOffset>& t) {
  t.Field("ParentTransform", &ParentOffset::ParentTransform).Field("Offset", &ParentOffset::Offset);
}

void AddMultipleInteractableHUD::Reflect(Engine::TypeBuilder<AddMultipleInteractableHUD>& t) {
  t.Field("multipleHudParents", &AddMultipleInteractableHUD::multipleHudParents)
      .Field("localOffset", &AddMultipleInteractableHUD::localOffset)
      .Field("needsInteractable", &AddMultipleInteractableHUD::needsInteractable)
      .Field("sprite", &AddMultipleInteractableHUD::sprite);
}

BRASK_REGISTER_COMPONENT(AddInteractableHUD);
BRASK_REGISTER_COMPONENT(AddMultipleInteractableHUD);

}  // namespace Orvalis::Game::Player
