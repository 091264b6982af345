#pragma once
// The radar readout. When it starts the distance is empty and no arrow shows; the element name
// keeps its last text until set again, and each new name is written to the developer log. The
// arrow image keeps its sprite while hidden. The decimal separator is always a point.
#include <string>

#include "core/views/View.h"
#include "platform/core/Ref.h"
#include "platform/ui/widgets/Sprite.h"
#include "screens/hud/IRadarView.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine
namespace Orvalis::Game {
class ILocalizationService;
}

namespace Orvalis::Views {

class RadarView final : public View, public virtual IRadarView {
 public:
  void HideDistance() override;
  void HideHighIcon() override;
  void SetDistance(float meters) override;
  void SetDownIcon() override;
  void SetElementName(const std::string& elementName) override;
  void SetUpIcon() override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<RadarView>& t);

 protected:
  void Start() override;

 private:
  void ShowArrow(const Engine::Sprite& sprite);

  // Authored fields.
  Engine::Ref<Engine::Text> textDistance;
  Engine::Ref<Engine::Text> textElementName;
  Engine::Ref<Engine::Image> arrowImage;
  Engine::Sprite upArrow;
  Engine::Sprite downArrow;

  Game::ILocalizationService* localizationService = nullptr;  // injected
};

}  // namespace Orvalis::Views
