#pragma once
// Developer drawings (boxes of zones and the like) for an editor view. There is no editor in
// the headless engine: a repaint calls the drawers and every shape goes to the installed sink,
// or nowhere when there is none. Tests install a GizmoCapture.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/math/Color.h"

namespace Engine {

class GameObject;
class Runtime;

struct GizmoShape {
  enum class Kind { SolidCube, WireCube };
  Kind kind = Kind::SolidCube;
  glm::vec3 center{0.0f};
  glm::vec3 size{0.0f};
  Engine::Color color = Engine::Color::White();
};

// A component that draws gizmos implements this. OnDrawGizmos runs on every repaint,
// OnDrawGizmosSelected only while its object is the selected one; both only while the
// component is enabled and its object active.
class IGizmoDrawer {
 public:
  virtual ~IGizmoDrawer() = default;
  virtual void OnDrawGizmos() {}
  virtual void OnDrawGizmosSelected() {}
};

class Gizmos {
 public:
  using Sink = std::function<void(const GizmoShape&)>;

  // The colour of the shapes drawn next; every drawer's callback starts with white.
  static Engine::Color Color();
  static void SetColor(Engine::Color value);
  // Axis-aligned boxes in world space.
  static void DrawCube(glm::vec3 center, glm::vec3 size);
  static void DrawWireCube(glm::vec3 center, glm::vec3 size);

  // Replaces the sink and returns the previous one; an empty sink drops the shapes.
  static Sink SetSink(Sink sink);

  // One editor repaint over every loaded scene of the runtime, in scene then hierarchy order.
  static void Repaint(Runtime& runtime, const GameObject* selected = nullptr);
};

// Collects every shape drawn while it lives, and restores the previous sink when it dies.
class GizmoCapture {
 public:
  GizmoCapture();
  ~GizmoCapture();
  GizmoCapture(const GizmoCapture&) = delete;
  GizmoCapture& operator=(const GizmoCapture&) = delete;

  const std::vector<GizmoShape>& Shapes() const { return shapes; }
  void Clear() { shapes.clear(); }

 private:
  std::vector<GizmoShape> shapes;
  Gizmos::Sink previous;
};

}  // namespace Engine
