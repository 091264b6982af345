#pragma once
// The steps that teach one control each: the movement control (highlighted while the step waits),
// the look control (over the touch-screen overlay, nothing highlighted), and the two posture
// buttons. A posture step leaves its own button highlighted and switches the other one's
// highlight off, so a chain of the two keeps only the latest lit.
#include "hints/tutorial/ControlsTutorial.h"

namespace Orvalis::Game::Input {
class IGameInputControllerManager;
}
namespace Orvalis::Views {
class ICanvasRoot;
}

namespace Orvalis::Game::Tutorial {

class PlayerMovementControlTutorial final : public ControlsTutorial {
 public:
  Engine::Task<bool> PlayGameSequence(Engine::CancellationToken token) override;
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlayerMovementControlTutorial>&) {}

 private:
  Input::IGameInputControllerManager* gameInputControllerManager = nullptr;  // injected
};

// Without a touch-screen overlay among the canvas root's views the step waits without it.
class CameraControlTutorial final : public ControlsTutorial {
 public:
  Engine::Task<bool> PlayGameSequence(Engine::CancellationToken token) override;
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<CameraControlTutorial>&) {}

 private:
  Views::ICanvasRoot* canvasRoot = nullptr;                                  // injected
  Input::IGameInputControllerManager* gameInputControllerManager = nullptr;  // injected
};

class StandUpControlTutorial final : public ControlsTutorial {
 public:
  Engine::Task<bool> PlayGameSequence(Engine::CancellationToken token) override;
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<StandUpControlTutorial>&) {}

 private:
  Input::IGameInputControllerManager* gameInputControllerManager = nullptr;  // injected
};

class BendDownControlTutorial final : public ControlsTutorial {
 public:
  Engine::Task<bool> PlayGameSequence(Engine::CancellationToken token) override;
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<BendDownControlTutorial>&) {}

 private:
  Input::IGameInputControllerManager* gameInputControllerManager = nullptr;  // injected
};

}  // namespace Orvalis::Game::Tutorial
