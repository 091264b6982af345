/*
 * Decides on each update which anchors show an icon, where and how strongly. Zone events,
 * subscribed to in AddNewInteractable, move anchors in and out of currentInteractableHuds, and
 * Update walks only that list, sending each anchor through ShowIfVisible and, on false, HideIcon.
 * The set of shown anchors is shared by both, so Show and Hide are called on a change and not on
 * every frame. Nothing is examined until Begin, which also looks up the detection sphere; Stop
 * ends the pass and empties the list.
 */
#include "player/hands/ItemsInteractorPreview.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/data/ISettings.h"
#include "core/services/IGameRestarter.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/views/ICanvasRoot.h"
#include "interaction/IInteractable.h"
#include "interaction/ISelectable.h"
#include "interaction/items/IConsumable.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Runtime.h"
#include "platform/di/Resolver.h"
#include "platform/level/templates/Instantiate.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/RectTransformUtility.h"
#include "player/hud/IHUD.h"
#include "player/hud/IInteractableHUD.h"
#include "player/hands/IItemsGrabber.h"
#include "player/IPlayer.h"
#include "player/camera/IPlayerCamera.h"
#include "player/movement/IPlayerMovement.h"

namespace Orvalis::Game::Player {

void ItemsInteractorPreview::Inject(Engine::Resolver& r) {
  canvasRoot = &r.Resolve<Views::ICanvasRoot>();
  player = &r.Resolve<IPlayer>();
  playerCamera = player->PlayerCamera();
  settings = &r.Resolve<Data::ISettings>();
  gameRestarter = &r.Resolve<IGameRestarter>();
  ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>();
}

void ItemsInteractorPreview::Start() {
  onEndGame = gameRestarter->OnEndGame.Add([this] { OnEndGame(); });
  SetPreviewDistance(defaultPreviewDistance);
}

// The sphere's radius is the distance, so no second copy can drift from it. Until Begin has found
// a sphere, the authored default is the answer.
float ItemsInteractorPreview::PreviewDistance() const {
  if (Engine::SphereCollider* sphere = detectionCollider.Get()) return sphere->Radius();
  return defaultPreviewDistance;
}

void ItemsInteractorPreview::SetPreviewDistance(float value) {
  if (Engine::SphereCollider* sphere = detectionCollider.Get()) sphere->SetRadius(value);
}

void ItemsInteractorPreview::AddNewInteractable(IInteractableHUD* anchor, Engine::Sprite* icon) {
  if (!anchor) return;
  allInteractableHuds.push_back(anchor);
  // Both subscriptions are filed under the anchor, so erasing its entry ends them together.
  auto& subscriptions = zoneSubscriptions[anchor];
  subscriptions.push_back(anchor->OnEnterInteractZone.Add([this](IInteractableHUD* a) { OnEnterZone(a); }));
  subscriptions.push_back(anchor->OnExitInteractZone.Add([this](IInteractableHUD* a) { OnExitZone(a); }));
  // An anchor that already has an icon view keeps it and needs only the subscriptions above.
  if (anchor->Hud()) return;
  Engine::Image* parentImage = canvasRoot->HudsImage();
  if (!hudPrefab || !parentImage) {
    Engine::Debug::LogWarning(fmt::format("{}: no 'hudPrefab' or icons image; the anchor gets no icon", Name()));
    return;
  }
  // A plain copy: icon views read no injected service.
  Engine::GameObject& copy = Engine::Instantiate(*hudPrefab, &parentImage->transform());
  copy.transform().SetLocalPosition(glm::vec3(0.0f));
  copy.SetActive(false);
  // The search has to include inactive objects, because the copy was deactivated just above.
  auto* hud = copy.GetComponentInChildren<IHUD>(true);
  if (!hud) {
    Engine::Debug::LogWarning(fmt::format("{}: 'hudPrefab' has no icon view", Name()));
    // Without this, the useless copy would stay under the icons image.
    Engine::Destroy(copy);
    return;
  }
  // A null icon and an empty sprite both fall back to the default one.
  if (Engine::Image* image = hud->Icon()) image->SetSprite(icon && *icon ? *icon : defaultIcon);
  anchor->SetHUD(hud);
}

// The anchors are raw pointers that Update dereferences, so one that goes away has to leave all
// four containers. No Hide is called and OnRemoveInteractable is not raised; an unknown anchor
// changes nothing.
void ItemsInteractorPreview::RemoveInteractable(IInteractableHUD* anchor) {
  zoneSubscriptions.erase(anchor);
  shown.erase(anchor);
  allInteractableHuds.erase(std::remove(allInteractableHuds.begin(), allInteractableHuds.end(), anchor),
                            allInteractableHuds.end());
  currentInteractableHuds.erase(
      std::remove(currentInteractableHuds.begin(), currentInteractableHuds.end(), anchor),
      currentInteractableHuds.end());
}

void ItemsInteractorPreview::OnEnterZone(IInteractableHUD* anchor) {
  // A repeated enter is ignored, which keeps an anchor in the list at most once; OnExitZone relies
  // on that when it erases a single entry.
  if (std::find(currentInteractableHuds.begin(), currentInteractableHuds.end(), anchor) !=
      currentInteractableHuds.end())
    return;
  currentInteractableHuds.push_back(anchor);
  OnAddInteractable.Raise(anchor);
}

void ItemsInteractorPreview::OnExitZone(IInteractableHUD* anchor) {
  auto it = std::find(currentInteractableHuds.begin(), currentInteractableHuds.end(), anchor);
  if (it == currentInteractableHuds.end()) return;
  // Hidden before it leaves the list: Update and HideCurrentIcons reach only listed anchors, so an
  // icon still showing afterwards would stay on screen. The event comes last, when the list no
  // longer holds the anchor.
  HideIcon(*anchor);
  currentInteractableHuds.erase(it);
  OnRemoveInteractable.Raise(anchor);
}

void ItemsInteractorPreview::Begin() {
  canPreview = true;
  IPlayerMovement* movement = player->PlayerMovement();
  Engine::CharacterController* controller = movement ? movement->CharacterController() : nullptr;
  if (!controller) return;
  Engine::Transform& body = controller->transform();
  // Only direct children are searched, and the first one with this name ends the search.
  for (size_t i = 0; i < body.ChildCount(); ++i) {
    Engine::GameObject& child = body.GetChild(i)->gameObject();
    if (child.Name() != "InteractableHudsDetector") continue;
    detectionCollider = child.GetComponent<Engine::SphereCollider>();
    return;
  }
}

void ItemsInteractorPreview::Stop() {
  canPreview = false;
  // The icons are hidden through the list, so this has to precede the clear.
  HideCurrentIcons();
  currentInteractableHuds.clear();
}

void ItemsInteractorPreview::OnEndGame() {
  Stop();
  // Walks from the back so that erasing shifts no anchor still to come. The test precedes the
  // decrement: with 3 anchors i runs 2, 1, 0, and the unsigned index never wraps inside the body.
  for (size_t i = allInteractableHuds.size(); i-- > 0;) {
    IInteractableHUD* anchor = allInteractableHuds[i];
    zoneSubscriptions.erase(anchor);
    shown.erase(anchor);
    allInteractableHuds.erase(allInteractableHuds.begin() + static_cast<std::ptrdiff_t>(i));
    // The anchor has left every container by now, so a RemoveInteractable call during its
    // destruction would find nothing to erase and could not disturb the loop.
    if (Engine::Transform* t = anchor->Transform()) Engine::Destroy(t->gameObject());
  }
  allInteractableHuds = {};
  currentInteractableHuds = {};
  zoneSubscriptions.clear();
}

void ItemsInteractorPreview::OnDestroy() {
  // The handlers capture this component, so they must not outlive it.
  zoneSubscriptions.clear();
  onEndGame.Reset();
}

void ItemsInteractorPreview::HideIcon(IInteractableHUD& anchor) {
  // The erase yields 0 for an anchor that is not shown, which makes repeated calls harmless and
  // pairs each Hide with an earlier Show.
  if (!shown.erase(&anchor)) return;
  if (IHUD* hud = anchor.Hud()) hud->Hide(ctProvider->GetToken()).Forget();
}

void ItemsInteractorPreview::HideCurrentIcons() {
  for (IInteractableHUD* anchor : currentInteractableHuds) HideIcon(*anchor);
}

// Tells whether the anchor's target can be used now. An anchor that needs no interactable passes
// at once; the others need a player free to look and move, and an active selectable with an
// enabled interactable that is neither carried nor consumed.
bool ItemsInteractorPreview::Usable(IInteractableHUD& anchor) const {
  if (!anchor.NeedsInteractable()) return true;
  if (!anchor.Enabled() || !player->CanLook() || !player->CanMove()) return false;
  Interaction::ISelectable* selectable = anchor.Selectable();
  if (!selectable || !selectable->IsActive()) return false;
  Interaction::IInteractable* interactable = selectable->Interactable();
  if (!interactable || !interactable->Enabled()) return false;
  IItemsGrabber* hands = player->ItemsGrabber();
  // The grabbable is tested for null first: with empty hands, null would otherwise equal the null
  // of an item that cannot be grabbed, and its icon would be refused.
  if (hands && selectable->Grabbable() && hands->CurrentItem() == selectable->Grabbable()) return false;
  Interaction::IConsumable* consumable = selectable->Consumable();
  return !consumable || !consumable->Consumed();
}

bool ItemsInteractorPreview::ShowIfVisible(IInteractableHUD& anchor) {
  Engine::Camera* camera = playerCamera ? playerCamera->Camera() : nullptr;
  Engine::Transform* anchorTransform = anchor.Transform();
  IHUD* hud = anchor.Hud();
  if (!camera || !anchorTransform || !hud) return false;
  const glm::vec3 anchorPosition = anchorTransform->Position();
  const glm::vec3 screen = camera->WorldToScreenPoint(anchorPosition);
  if (!Usable(anchor)) return false;
  const glm::vec3 viewport = camera->ScreenToViewportPoint(screen);
  // Keeps a margin of 5% at each edge: on a screen 1920 wide, x must lie between 96 and 1824. A
  // negative z is behind the camera, where a point can still project inside the viewport.
  if (!(viewport.x > 0.05f && viewport.x < 0.95f && viewport.y > 0.05f && viewport.y < 0.95f && viewport.z >= 0.0f))
    return false;
  Engine::Canvas* canvas = canvasRoot->Canvas();
  auto* rect = canvas ? canvas->GetComponent<Engine::RectTransform>() : nullptr;
  glm::vec3 canvasPoint{0.0f};
  if (!rect || !Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, {screen.x, screen.y}, canvasPoint))
    return false;
  const glm::vec3 eye = camera->transform().Position();
  Engine::RaycastHit hit;
  // Being in sight means hitting the anchor's own collider, so a line that meets nothing also
  // fails. The collider therefore has to be on a layer of the mask and must not be a trigger.
  if (!Engine::Physics::Linecast(eye, anchorPosition, hit, checkCollisionLayer,
                                 Engine::QueryTriggerInteraction::Ignore))
    return false;
  // The hit has to belong to the anchor itself or to one of its selectable's colliders; a wall in
  // between gives a foreign collider and hides the icon.
  bool own = hit.collider && hit.collider == anchor.Collider();
  if (!own && hit.collider)
    if (Interaction::ISelectable* selectable = anchor.Selectable()) {
      const auto& colliders = selectable->Collider();
      own = std::find(colliders.begin(), colliders.end(), hit.collider) != colliders.end();
    }
  if (!own) return false;
  // The insert succeeds only when the icon was not shown yet, so Show starts once while position
  // and opacity follow every pass.
  if (shown.insert(&anchor).second) hud->Show(ctProvider->GetToken()).Forget();
  if (Engine::Transform* view = hud->Transform()) view->SetPosition(canvasPoint);
  const float distance = glm::length(anchorPosition - eye);
  const float range = PreviewDistance();
  // Nearness is 1 at the eye and 0 at the range or beyond: with a range of 5, a distance of 1
  // gives 0.8, which the default linear curve keeps as the opacity. A range of 0 gives 0 instead
  // of dividing by it.
  const float nearness = range > 0.0f ? std::clamp(1.0f - distance / range, 0.0f, 1.0f) : 0.0f;
  hud->SetOpacity(opacityByDistance.Evaluate(nearness));
  return true;
}

void ItemsInteractorPreview::Update() {
  if (!canPreview) return;
  if (!settings->InteractionPreview()) {
    // The icons are hidden once, on the first pass after the option goes off. The list is kept, so
    // anchors still in the zone can show again when it returns.
    if (iconsOn) HideCurrentIcons();
    iconsOn = false;
    return;
  }
  iconsOn = true;
  for (IInteractableHUD* anchor : currentInteractableHuds)
    if (!ShowIfVisible(*anchor)) HideIcon(*anchor);
}

void ItemsInteractorPreview::Reflect(Engine::TypeBuilder<ItemsInteractorPreview>& t) {
  t.Field("hudPrefab", &ItemsInteractorPreview::hudPrefab)
      .Field("checkCollisionLayer", &ItemsInteractorPreview::checkCollisionLayer)
      .Field("defaultIcon", &ItemsInteractorPreview::defaultIcon)
      .Field("opacityByDistance", &ItemsInteractorPreview::opacityByDistance)
      .Field("defaultPreviewDistance", &ItemsInteractorPreview::defaultPreviewDistance);
}

BRASK_REGISTER_COMPONENT(ItemsInteractorPreview);

}  // namespace Orvalis::Game::Player
