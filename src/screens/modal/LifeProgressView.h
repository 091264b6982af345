#pragma once
// The alarm lamps of the scene transition after a death: the lamps of the days gone by light up
// in their old look, go dark, and one more lamp lights up in the next look. With n lives left and
// L lamps, the old look is low for n = 2 and medium otherwise; the new look follows the old one
// (medium after low, high otherwise). The view stays shown until its caller hides it. Lamps the
// level data lacks are passed over with a warning.
#include <string>
#include <vector>

#include "core/views/View.h"
#include "platform/core/Ref.h"
#include "platform/ui/widgets/Sprite.h"
#include "screens/ILifeProgressView.h"

namespace Engine {
class CanvasGroup;
class Image;
}  // namespace Engine
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}

namespace Orvalis::Views {

class LifeProgressView final : public View, public virtual ILifeProgressView {
 public:
  Engine::Task<> ShowLifeProgress(Engine::CancellationToken token) override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<LifeProgressView>& t);

 private:
  // The lamps 0 to last inclusive that both lists hold.
  int UsableLamps(int last) const;

  // Authored fields.
  float timeBeforeSwitchOff = 1.5f;
  float switchOffTime = 0.2f;
  float timeBetweenOffAndOn = 0.8f;
  float switchOnTime = 0.3f;
  std::vector<Engine::Ref<Engine::Image>> alarmImages;
  std::vector<Engine::Ref<Engine::CanvasGroup>> alarmCanvases;
  Engine::Sprite spriteLow;
  Engine::Sprite spriteMedium;
  Engine::Sprite spriteHigh;
  std::string audioSequence;

  Utils::ITimeAdapter* timeAdapter = nullptr;           // injected
  Game::Audio::IAudioProvider* audioProvider = nullptr;  // injected
};

}  // namespace Orvalis::Views
