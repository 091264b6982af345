#pragma once
// An invisible anchor beside a usable object, made at run time by the marker components: it sits
// at an offset from its parent on the "HUD" layer, registers itself with the preview, and reports
// each trigger collider (the player's detection sphere) that starts or stops overlapping its box.
// Destroyed, it leaves the preview's lists and takes its icon view with it.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/widgets/Sprite.h"
#include "player/hud/IInteractableHUD.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Player {

class IItemsInteractorPreview;

class InteractableHUD final : public Engine::Component, public IInteractableHUD {
 public:
  static void Reflect(Engine::TypeBuilder<InteractableHUD>&) {}

  bool Enabled() const override { return previewEnabled; }
  void SetEnabled(bool value) override { previewEnabled = value; }
  bool NeedsInteractable() const override { return needsInteractable; }
  void SetNeedsInteractable(bool value) override { needsInteractable = value; }
  Engine::Sprite* Icon() const override;
  Engine::Transform* Transform() const override { return &transform(); }
  Engine::Collider* Collider() const override { return col; }
  IHUD* Hud() const override { return hud; }
  Interaction::ISelectable* Selectable() const override { return selectable; }
  void SetHUD(IHUD* value) override { hud = value; }

  void Initialize(IItemsInteractorPreview* preview, Engine::Sprite icon, Interaction::ISelectable* selectable,
                  bool localOffset, glm::vec3 offset, bool displaySinceStart, bool needsInteractable);

  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

  // Makes an anchor object named after the marked object under `parent`, with its kinematic body
  // and box, and initialises it.
  static InteractableHUD& Create(Engine::GameObject& marked, Engine::Transform& parent, glm::vec3 colliderSize,
                                 IItemsInteractorPreview* preview, Engine::Sprite icon,
                                 Interaction::ISelectable* selectable, bool localOffset, glm::vec3 offset,
                                 bool displaySinceStart, bool needsInteractable);

 protected:
  void OnDestroy() override;

 private:
  IHUD* hud = nullptr;  // owned by the preview's canvas; destroyed with the anchor
  Engine::Sprite icon;
  Interaction::ISelectable* selectable = nullptr;
  Engine::Collider* col = nullptr;
  bool previewEnabled = false;
  bool needsInteractable = false;
  Engine::Ref<IItemsInteractorPreview> interactionPreview;
};

}  // namespace Orvalis::Game::Player
