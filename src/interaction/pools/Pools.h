#pragma once
// Named pools of recycled scene objects. A pool hands out its first available element, asking its
// spawner for a new one only when none is left; recycling returns every element handed out at
// once (deactivated, under the pool, at the world origin), in order. A recycled element's
// ResetOnRecycle resets every Resetable of its object and children.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Utils {
class IOrvalisFactory;
}

namespace Orvalis::Game::Spawn::Pooling {

class IPoolable {
 public:
  virtual ~IPoolable() = default;
  virtual Engine::GameObject& GameObject() = 0;
  virtual const std::string& PoolName() const = 0;
  virtual void OnRecycle() = 0;
  virtual void OnSpawn() = 0;
  Engine::Event<> OnSpawnEvent;
  Engine::Event<> OnRecycleEvent;
};

class IPool {
 public:
  virtual ~IPool() = default;
  virtual const std::string& PoolName() const = 0;
  // Null when the pool is empty and its spawner makes nothing.
  virtual IPoolable* Spawn() = 0;
};

class IPoolSpawner {
 public:
  virtual ~IPoolSpawner() = default;
  virtual IPoolable* Spawn() = 0;
};

class IPoolService {
 public:
  virtual ~IPoolService() = default;
  // Null, with an error, for a name no pool has.
  virtual IPoolable* Spawn(const std::string& poolName) = 0;
  virtual void RecycleAll() = 0;
};

class Pool;

class PoolSpawner : public Engine::Component, public IPoolSpawner {
 public:
  static void Reflect(Engine::TypeBuilder<PoolSpawner>& t);

 protected:
  Engine::Ref<Pool> pool;  // authored
};

class Pool final : public Engine::Component, public IPool {
 public:
  static void Reflect(Engine::TypeBuilder<Pool>& t);
  const std::string& PoolName() const override { return poolName; }
  IPoolable* Spawn() override;
  void Recycle();
  size_t Available() const { return availableElements.size(); }
  size_t Active() const { return activeElements.size(); }

 private:
  // Authored fields.
  std::string poolName;
  Engine::Ref<PoolSpawner> spawner;

  std::vector<Engine::Ref<IPoolable>> availableElements;
  std::vector<Engine::Ref<IPoolable>> activeElements;
};

class PoolService final : public Engine::Component, public IPoolService {
 public:
  static void Reflect(Engine::TypeBuilder<PoolService>&) {}
  IPoolable* Spawn(const std::string& poolName) override;
  void RecycleAll() override;

 protected:
  void Awake() override;

 private:
  std::vector<Engine::Ref<Pool>> pools;
};

class Poolable final : public Engine::Component, public IPoolable {
 public:
  static void Reflect(Engine::TypeBuilder<Poolable>& t);
  Engine::GameObject& GameObject() override { return gameObject(); }
  const std::string& PoolName() const override { return poolName; }
  void OnRecycle() override;
  void OnSpawn() override;

 private:
  std::string poolName;  // authored
};

class ResetOnRecycle final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ResetOnRecycle>&) {}

 protected:
  void Awake() override;

 private:
  void Recycled();
  Engine::Subscription onRecycle;
};

}  // namespace Orvalis::Game::Spawn::Pooling
