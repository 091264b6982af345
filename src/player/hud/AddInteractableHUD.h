#pragma once
// Markers of usable objects: AddInteractableHUD makes one floating-icon anchor beside its object
// (when it starts or is enabled, once), AddMultipleInteractableHUD one per listed parent when it is
// created (or, without a list, one under itself with the default icon).
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/widgets/Sprite.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Player {

class IItemsInteractorPreview;

class AddInteractableHUD final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<AddInteractableHUD>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override { CreateAnchor(); }
  void OnEnable() override;

 private:
  void CreateAnchor();

  Engine::Ref<Engine::Transform> addInteractableHUDParent;
  bool localOffset = true;
  glm::vec3 offset{0.0f};
  bool displayHUDSinceStart = true;
  Engine::Sprite icon;
  IItemsInteractorPreview* itemsInteractorPreview = nullptr;  // injected
  bool initialized = false;
  glm::vec3 colliderSize{0.1f, 0.1f, 0.1f};
  bool needsInteractable = true;
  bool started = false;
};

struct ParentOffset {
  Engine::Ref<Engine::Transform> ParentTransform;
  glm::vec3 Offset{0.0f};
  static void Reflect(Engine::TypeBuilder<ParentOffset>& t);
};

class AddMultipleInteractableHUD final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<AddMultipleInteractableHUD>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Awake() override;

 private:
  std::vector<ParentOffset> multipleHudParents;
  bool localOffset = true;
  bool needsInteractable = true;
  Engine::Sprite sprite;
  IItemsInteractorPreview* itemsInteractorPreview = nullptr;  // injected
};

}  // namespace Orvalis::Game::Player
