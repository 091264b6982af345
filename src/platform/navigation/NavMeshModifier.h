#pragma once
// Marks its object's geometry (its MeshFilter) as a source of the navigation mesh and says how it
// bakes: its area number, or not walkable at all (it still blocks), or left out of the bake. With
// applyToChildren, descendants without a modifier of their own bake the same way. Objects with no
// modifier on themselves or above are not part of the navigation mesh.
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
