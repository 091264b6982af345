#pragma once
// Draws a solid cube for every box collider of its object, in `gizmoColor`, centred at the
// object's position plus the collider's centre with the collider's size (rotation and scale are
// ignored). With `showGizmosAlways` it draws on every repaint, otherwise only while its object is
// selected; DrawGizmoExternal draws whatever the selection (the zone graph's connectors draw the
// two zones they join that way).
#include "platform/core/math/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Gizmos.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Editor {

class DrawCubeGizmo final : public Engine::Component, public Engine::IGizmoDrawer {
 public:
  void DrawGizmoExternal();
  // Moves the object to the origin while its boxes stay where they are: the object's position is
  // added to every box collider's centre first.
  void SetPositionToZero();

  void OnDrawGizmos() override;
  void OnDrawGizmosSelected() override;

  static void Reflect(Engine::TypeBuilder<DrawCubeGizmo>& t);

 private:
  void Draw();

  // Authored fields.
  Engine::Color gizmoColor = Engine::Color::White();
  bool showGizmosAlways = false;
};

}  // namespace Orvalis::Editor
