#pragma once
// Material feedbacks of a code: the wrong one blinks the renderers between `initialMaterial` and
// `neutralMaterial` (1000, 200, 200, 200 and 400 ms of game time, so 2 s) ending on the initial
// one, then shows `wrongText` on the one-line message view; the right one gives `rightMaterial`
// after 1000 ms and achieves `eventToAchieveName`. A renderer gone meanwhile is skipped.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "world/puzzles/IPasswordFeedback.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Material;
class MeshRenderer;
}  // namespace Engine
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::Views {
class ICanvasRoot;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Puzzles {

class WrongPasswordFeedbackMaterials final : public Engine::Component, public IWrongPasswordFeedback {
 public:
  Engine::Task<> ShowWrongPasswordFeedback(Engine::CancellationToken token) override;
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<WrongPasswordFeedbackMaterials>& t);

 private:
  void SetMaterial(const std::shared_ptr<Engine::Material>& material) const;

  std::vector<Engine::Ref<Engine::MeshRenderer>> renderers;  // authored
  std::shared_ptr<Engine::Material> initialMaterial;          // authored
  std::shared_ptr<Engine::Material> neutralMaterial;          // authored
  std::string wrongText;                                      // authored
  Utils::ITimeAdapter* timeAdapter = nullptr;                 // injected
  Views::ICanvasRoot* canvasRoot = nullptr;                   // injected
};

class RightPasswordFeedbackMaterials final : public Engine::Component, public IRightPasswordFeedback {
 public:
  Engine::Task<> ShowRightPasswordFeedback(Engine::CancellationToken token) override;
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<RightPasswordFeedbackMaterials>& t);

 private:
  std::vector<Engine::Ref<Engine::MeshRenderer>> renderers;  // authored
  std::shared_ptr<Engine::Material> rightMaterial;            // authored
  std::string eventToAchieveName;                             // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;                                    // injected
};

}  // namespace Orvalis::Game::Puzzles
