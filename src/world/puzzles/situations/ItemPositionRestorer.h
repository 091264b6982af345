#pragma once
// Puts items back where they lay when the component was created: the same parent, world position
// and rotation, with their rigid bodies made kinematic for good, so that thrown or falling items
// stop where they belong. An object listed twice is recorded once.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Game::Puzzles {

class ItemPositionRestorer final : public Engine::Component {
 public:
  void RestoreItems();

  static void Reflect(Engine::TypeBuilder<ItemPositionRestorer>& t);

 protected:
  void Awake() override;

 private:
  struct Pose {
    Engine::Ref<Engine::GameObject> item;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Ref<Engine::Transform> parent;  // not set for an item at the scene's root
  };

  std::vector<Engine::Ref<Engine::GameObject>> itemsToRestore;  // authored
  std::vector<Pose> itemsTransformsDictionary;                  // in list order
};

// Restores its restorer's items whenever an enemy's collider enters its trigger.
class CallToRestorerOnEnemyTriggerEnter final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<CallToRestorerOnEnemyTriggerEnter>& t);

  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  Engine::Ref<ItemPositionRestorer> restorer;  // authored
};

}  // namespace Orvalis::Game::Puzzles
