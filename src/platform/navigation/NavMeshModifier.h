#pragma once
// Marks its object's geometry (its MeshFilter mesh, else its solid box and mesh colliders) as a
// source of the navigation mesh and says how it bakes: with its area number, not walkable at all
// (it still blocks), or not at all. With applyToChildren, descendants without a modifier of their
// own bake the same way. Objects with no modifier on or above them are not part of the mesh.
#include "platform/core/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

class NavMeshModifier final : public Component {
 public:
  static void Reflect(TypeBuilder<NavMeshModifier>& t);

  int Area() const { return area; }
  void SetArea(int value);
  bool IgnoreFromBuild() const { return ignoreFromBuild; }
  void SetIgnoreFromBuild(bool value) { ignoreFromBuild = value; }
  bool NotWalkable() const { return notWalkable; }
  void SetNotWalkable(bool value) { notWalkable = value; }
  bool ApplyToChildren() const { return applyToChildren; }
  void SetApplyToChildren(bool value) { applyToChildren = value; }

  // The area the geometry bakes with: Not Walkable when notWalkable is set.
  int EffectiveArea() const;

 protected:
  void Awake() override;

 private:
  int area = 0;
  bool ignoreFromBuild = false;
  bool notWalkable = false;
  bool applyToChildren = true;
};

}  // namespace Engine
