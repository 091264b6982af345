#pragma once
// Placeholders that swap their mesh for another and back. When an object with
// ReplaceClosestReplaceableOnEnable becomes active, the scene's ReplaceablesManager restores every
// replaceable and replaces the one nearest to that object. A best distance of exactly 0 is taken
// over by the next object in the list; on a tie the earlier object stays the candidate.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Mesh;
class MeshFilter;
}  // namespace Engine

namespace Orvalis::Game::Items {

class IReplaceable {
 public:
  virtual ~IReplaceable() = default;
  virtual void Replace() = 0;
  virtual void Restore() = 0;
};

class MeshReplaceable final : public Engine::Component, public IReplaceable {
 public:
  static void Reflect(Engine::TypeBuilder<MeshReplaceable>& t);
  void Replace() override;
  void Restore() override;

 private:
  Engine::MeshFilter* Filter();

  // Authored fields.
  std::shared_ptr<Engine::Mesh> replaceWithMesh;
  std::shared_ptr<Engine::Mesh> originalMesh;
  Engine::Ref<Engine::MeshFilter> filter;
};

class ReplaceablesManager final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ReplaceablesManager>& t);
  void ReplaceClosestReplaceable(Engine::Transform& target);

 private:
  std::vector<Engine::Ref<Engine::GameObject>> replaceablesObjects;  // authored
};

class ReplaceClosestReplaceableOnEnable final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ReplaceClosestReplaceableOnEnable>&) {}

 protected:
  void OnEnable() override;
};

}  // namespace Orvalis::Game::Items
