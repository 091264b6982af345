#pragma once
// What the crosshair selects: names the object, gives its interact icon, finds its interactable,
// carried-item and consumable parts and its colliders when created, and runs its select and
// unselect responses (never awaited) once per stay of the ray. Unselect also stops the
// interactable's running interaction. The variants change the object's look while selected.
#include <memory>
#include <string>
#include <vector>

#include "interaction/ISelectable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/widgets/Sprite.h"

namespace Engine {
class Material;
class MeshRenderer;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Game::Interaction {

class Selectable : public Engine::Component, public ISelectable {
 public:
  static void Reflect(Engine::TypeBuilder<Selectable>& t);
  void Inject(Engine::Resolver& resolver) override;

  const std::string& ItemName() const override { return itemName; }
  void SetItemName(std::string value) override { itemName = std::move(value); }
  const std::string& LocalizedName() const override { return localizedName; }
  IInteractable* Interactable() const override { return interactable; }
  IGrabbable* Grabbable() const override { return grabbable; }
  IConsumable* Consumable() const override { return consumable; }
  const std::vector<Engine::Collider*>& Collider() const override { return builtColliders; }
  Engine::Sprite* InteractIcon() const override;
  bool IsActive() const override;
  Engine::Transform* Transform() const override { return mTransform; }
  void SetLocalizedName(std::string text) override { localizedName = std::move(text); }
  void Select() override;
  void Unselect() override;

  virtual bool Selected() const { return selected; }
  virtual void SetSelected(bool value) { selected = value; }

 protected:
  void Awake() override;
  virtual void ItemResponseToSelect() {}
  virtual void ItemResponseToUnselect() {}

 private:
  // Authored fields.
  std::string itemName;
  Engine::Sprite interactIconSprite;
  std::vector<Engine::Ref<Engine::Collider>> colliders;

  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
  Engine::Transform* mTransform = nullptr;
  std::vector<Engine::Collider*> builtColliders;
  IInteractable* interactable = nullptr;
  IGrabbable* grabbable = nullptr;
  IConsumable* consumable = nullptr;
  bool selected = false;
  std::string localizedName;
};

class SelectableChangeMaterial final : public Selectable {
 public:
  static void Reflect(Engine::TypeBuilder<SelectableChangeMaterial>& t);

 protected:
  void ItemResponseToSelect() override;
  void ItemResponseToUnselect() override;

 private:
  Engine::Ref<Engine::MeshRenderer> itemRenderer;
  std::shared_ptr<Engine::Material> defaultMaterial;
  std::shared_ptr<Engine::Material> highlightMaterial;
};

// Only says on the developer log when it would outline the object.
class SelectableWithOutline final : public Selectable {
 public:
  static void Reflect(Engine::TypeBuilder<SelectableWithOutline>& t);

 protected:
  void ItemResponseToSelect() override;
  void ItemResponseToUnselect() override;
};

}  // namespace Orvalis::Game::Interaction
