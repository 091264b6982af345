#pragma once
// One authored cutscene as its manager's list gives it out.
#include <string>

namespace Engine {
class Transform;
}

namespace Orvalis::Game::Cutscenes {

class ICutscene {
 public:
  virtual ~ICutscene() = default;
  virtual const std::string& CutSceneName() const = 0;
  // The cutscene's object.
  virtual Engine::Transform* Transform() const = 0;
  // Seconds left until the sequence's end.
  virtual float LeftTime() const = 0;
};

}  // namespace Orvalis::Game::Cutscenes
