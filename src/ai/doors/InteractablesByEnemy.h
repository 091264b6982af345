#pragma once
// The interactables enemies use. InteractableByEnemy lets an enemy operate another interactable
// (with or without its conditions). InteractableByEnemyOpenClose is a door that an enemy opens
// silently and the player with noise, remembering the face through which each interaction came;
// the bidirectional kind opens away from that face (to the zero rotation when no entry matches).
// EnemyToInteractTransform marks the places an enemy uses an interactable from.
#include <vector>

#include <glm/vec3.hpp>

#include "ai/doors/IInteractableByEnemy.h"
#include "interaction/Interactable.h"
#include "interaction/InteractableOpenClose.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Resolver;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::Player {
class IItemsSelector;
}

namespace Orvalis::Game::IA {

class EnemyToInteractTransform final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyToInteractTransform>&) {}
  Engine::Transform& Transform() const { return transform(); }
};

class InteractableByEnemy : public Interaction::Interactable, public IInteractableByEnemy {
 public:
  static void Reflect(Engine::TypeBuilder<InteractableByEnemy>& t);
  bool Enabled() const override { return Interaction::Interactable::Enabled(); }
  virtual Engine::Task<> InteractByEnemy(glm::vec3 interactionNormal, Engine::CancellationToken token) override;
  virtual glm::vec3 GetClosestPositionToInteract(IEnemyWalker& walker) override;
  void SetInteractable(Interaction::Interactable* value) { interactable = value; }

 private:
  Engine::Ref<Interaction::Interactable> interactable;
  bool checkInteractableContidions = true;
};

class InteractableByEnemyOpenClose : public Interaction::InteractableOpenClose, public IInteractableByEnemy {
 public:
  static void Reflect(Engine::TypeBuilder<InteractableByEnemyOpenClose>& t);
  void Inject(Engine::Resolver& resolver) override;
  void SetPlayerSelector(Player::IItemsSelector* selector) { playerSelector = selector; }

  bool Enabled() const override { return Interaction::InteractableOpenClose::Enabled(); }
  Engine::Task<bool> Interact(Engine::CancellationToken token) override;
  virtual Engine::Task<> InteractByEnemy(glm::vec3 interactionNormal, Engine::CancellationToken token) override;
  virtual glm::vec3 GetClosestPositionToInteract(IEnemyWalker& walker) override;

  glm::vec3 LastInteractionNormal{0.0f};

 private:
  Player::IItemsSelector* playerSelector = nullptr;  // from the injected player
};

struct DoorRotationConfiguration {
  glm::vec3 normal{0.0f};
  glm::vec3 rotation{0.0f};

  template <class T>
  static void Reflect(Engine::TypeBuilder<T>& t) {
    t.Field("normal", &DoorRotationConfiguration::normal).Field("rotation", &DoorRotationConfiguration::rotation);
  }
};

class InteractableByEnemyOpenCloseBidirectional final : public InteractableByEnemyOpenClose {
 public:
  static void Reflect(Engine::TypeBuilder<InteractableByEnemyOpenCloseBidirectional>& t);
  glm::vec3 RotationOpen() const override;
  void SetDoorRotations(std::vector<DoorRotationConfiguration> value) { doorRotations = std::move(value); }

 private:
  std::vector<DoorRotationConfiguration> doorRotations;
};

}  // namespace Orvalis::Game::IA
