#pragma once
// A press that loads the scene named sceneToLoad in place of every loaded scene, straight through
// the engine rather than the game's scene loader.
#include <string>

#include "screens/widgets/buttons/OnPressButton.h"

namespace Orvalis::UI::Widgets {

class LoadSceneOnPressButton final : public OnPressButton {
 public:
  void OnPressed() override;
  static void Reflect(Engine::TypeBuilder<LoadSceneOnPressButton>& t);

 private:
  std::string sceneToLoad;
};

}  // namespace Orvalis::UI::Widgets
