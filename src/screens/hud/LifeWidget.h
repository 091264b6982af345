#pragma once
// The HUD's three alarm lamps: whenever its object is enabled during play, one lamp per day so far
// lights up (lamps 0 to lost lives inclusive) in the look configured for that count of lost lives,
// and the following lamps go dark. Counts beyond the lamps or the looks the level data gives are
// held at the last one, with a warning.
#include <vector>

#include "platform/core/math/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/widgets/Sprite.h"

namespace Engine {
class Image;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Data {
class ISettings;
}

namespace Orvalis::UI::Widgets {

// The two images of one lamp: its glow and its body.
struct AlarmData {
  Engine::Ref<Engine::Image> shineImg;
  Engine::Ref<Engine::Image> alarmImg;
  static void Reflect(Engine::TypeBuilder<AlarmData>& t);
};

// The look of every lit lamp for one count of lost lives.
struct AlarmConfig {
  Engine::Color shineColor = Engine::Color::White();
  Engine::Sprite alarm;
  static void Reflect(Engine::TypeBuilder<AlarmConfig>& t);
};

class LifeWidget final : public Engine::Component {
 public:
  static constexpr int Lamps = 3;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<LifeWidget>& t);

 protected:
  void OnEnable() override;

 private:
  // Authored fields.
  std::vector<AlarmData> alarms;
  std::vector<AlarmConfig> configs;

  Data::ISettings* settings = nullptr;  // injected
};

}  // namespace Orvalis::UI::Widgets
