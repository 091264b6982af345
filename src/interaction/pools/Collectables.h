#pragma once
// Collectables: pooled pick-ups with a name and an amount, collected by walking into them. The
// factory places them from spawn records through the pool named by each template's Poolable;
// a record naming no template is skipped.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "interaction/items/ICollectable.h"
#include "interaction/pools/Pools.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class ObjectTemplate;
}

namespace Orvalis::Game::Interaction::Collectables {

namespace Pooling = ::Orvalis::Game::Spawn::Pooling;

class Collectable final : public Engine::Component, public ICollectable {
 public:
  static void Reflect(Engine::TypeBuilder<Collectable>& t);
  const std::string& CollectableName() const override { return collectableName; }
  Engine::Transform& Transform() override { return transform(); }
  // Reports the amount, deactivates the object when set to, then calls its collect responses.
  void Collect() override;
  void SetAmount(int value) override { amount = value; }
  int Amount() const { return amount; }

 private:
  // Authored fields.
  std::string collectableName;
  bool disableOnCollect = false;

  int amount = 0;
};

struct CollectableSpawnData {
  static void Reflect(Engine::TypeBuilder<CollectableSpawnData>& t);
  std::string collectableName;
  int amount = 0;
  glm::vec3 position{0.0f};
  Engine::Ref<Engine::Transform> parent;
};

// The authored value of `field` on the template's root component of type `type` ("" when it has
// none): a template is read without being built.
std::string TemplateField(const Engine::ObjectTemplate& prefab, const std::string& type, const std::string& field);

class ICollectablesProvider {
 public:
  virtual ~ICollectablesProvider() = default;
  // The first template whose Collectable has that exact name, or null.
  virtual const Engine::ObjectTemplate* GetCollectable(const std::string& name) const = 0;
};

class ICollectablesFactory {
 public:
  virtual ~ICollectablesFactory() = default;
  virtual void Populate(const std::vector<CollectableSpawnData>& records) = 0;
  // The template of that name, or null.
  virtual const Engine::ObjectTemplate* GetCollectable(const std::string& name) const = 0;
};

class CollectablesProvider final : public Engine::Component, public ICollectablesProvider {
 public:
  static void Reflect(Engine::TypeBuilder<CollectablesProvider>& t);
  const Engine::ObjectTemplate* GetCollectable(const std::string& name) const override;

 private:
  std::vector<std::shared_ptr<Engine::ObjectTemplate>> collectables;  // authored: the templates
};

class CollectablesFactory final : public Engine::Component, public ICollectablesFactory {
 public:
  static void Reflect(Engine::TypeBuilder<CollectablesFactory>& t);
  void Inject(Engine::Resolver& resolver) override;
  void Populate(const std::vector<CollectableSpawnData>& records) override;
  const Engine::ObjectTemplate* GetCollectable(const std::string& name) const override;

 private:
  Engine::Ref<CollectablesProvider> provider;                    // authored
  Pooling::IPoolService* poolService = nullptr;           // injected
};

// Makes new elements of its pool from the collectable template named like the pool.
class CollectablesPoolSpawner final : public Pooling::PoolSpawner {
 public:
  static void Reflect(Engine::TypeBuilder<CollectablesPoolSpawner>& t);
  void Inject(Engine::Resolver& resolver) override;
  Pooling::IPoolable* Spawn() override;

 private:
  ICollectablesFactory* collectablesFactory = nullptr;  // injected
  Utils::IOrvalisFactory* orvalisFactory = nullptr;     // injected
};

}  // namespace Orvalis::Game::Interaction::Collectables
