#pragma once
// A link between two points the mesh does not join (a ladder, a gap to jump, a drop), from
// startTransform to endTransform, crossable both ways with biDirectional. Paths over its area
// may use it; agents stop at its start until someone completes the link. Switching its area,
// cost or activation at run time takes effect on later paths at once; a link switched off stays
// in the mesh but no search finds it. Its ends are read when it is enabled (and by
// UpdatePositions, or every navigation update with autoUpdatePositions); a link still missing an
// end at the next navigation update says so, and joins once it has both.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {

template <class T>
class TypeBuilder;
class NavigationSystem;
class Transform;

class OffMeshLink final : public Component {
 public:
  static void Reflect(TypeBuilder<OffMeshLink>& t);

  ~OffMeshLink() override;

  Transform* StartTransform() const { return startTransform.Get(); }
  void SetStartTransform(Transform* value);
  Transform* EndTransform() const { return endTransform.Get(); }
  void SetEndTransform(Transform* value);
  int Area() const { return area; }
  void SetArea(int value);
  bool BiDirectional() const { return biDirectional; }
  void SetBiDirectional(bool value);
  bool Activated() const { return activated; }
  void SetActivated(bool value);
  // Cost per metre of crossing; negative uses the area's cost.
  float CostOverride() const { return costOverride; }
  void SetCostOverride(float value);
  bool AutoUpdatePositions() const { return autoUpdatePositions; }
  void SetAutoUpdatePositions(bool value) { autoUpdatePositions = value; }
  // Reads the ends again from the transforms.
  void UpdatePositions();
  // True while an agent stands on the link.
  bool Occupied() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;

  // Authored fields: names and defaults as the level data sees them.
  Ref<Transform> startTransform;
  Ref<Transform> endTransform;
  int area = 0;
  bool biDirectional = true;
  bool activated = true;
  float costOverride = -1.0f;
  bool autoUpdatePositions = false;

  NavigationSystem* system = nullptr;
  int linkId = 0;  // 0 until both ends are set
  bool warnedEnds = false;
};

}  // namespace Engine
