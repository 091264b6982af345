/*
 * Writes the radar's name, distance and arrow into the HUD. Each setter changes its own element
 * and skips it when the reference is unset, so they can be called in any order once Inject has
 * supplied the localization service. Start clears the distance and the arrow.
 */
#include "screens/hud/RadarView.h"

#include <fmt/format.h>

#include "core/services/ILocalizationService.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"

namespace Orvalis::Views {

void RadarView::Inject(Engine::Resolver& resolver) {
  View::Inject(resolver);
  localizationService = &resolver.Resolve<Game::ILocalizationService>();
}

void RadarView::Start() {
  View::Start();
  HideDistance();
  HideHighIcon();
}

void RadarView::HideDistance() {
  // Empties the text and leaves the label enabled, so SetDistance only has to write a new one.
  if (Engine::Text* label = textDistance.Get()) label->SetText("");
}

void RadarView::HideHighIcon() {
  // One image serves both arrows, so this hides the down arrow as well as the up arrow.
  if (Engine::Image* arrow = arrowImage.Get()) arrow->SetEnabled(false);
}

void RadarView::SetDistance(float meters) {
  // 12 is written as "12.0m", and 3.46 is rounded to "3.5m".
  if (Engine::Text* label = textDistance.Get()) label->SetText(fmt::format("{:.1f}m", meters));
}

void RadarView::SetElementName(const std::string& elementName) {
  Engine::Text* label = textElementName.Get();
  if (!label) return;
  std::string shown = localizationService->GetLocalizedText(elementName);
  // Compares the localized text, not the key, so the same key is written again once its
  // translation differs, for example after a language change.
  if (shown == label->GetText()) return;
  // Written every frame by a running radar: the log hears of a new name only.
  Engine::Debug::Log(fmt::format("{}: {}", Name(), shown));
  label->SetText(std::move(shown));
}

void RadarView::ShowArrow(const Engine::Sprite& sprite) {
  Engine::Image* arrow = arrowImage.Get();
  if (!arrow) return;
  // The sprite is set before the image is enabled, so the arrow never comes on with the previous
  // direction.
  arrow->SetSprite(sprite);
  arrow->SetEnabled(true);
}

void RadarView::SetUpIcon() { ShowArrow(upArrow); }
void RadarView::SetDownIcon() { ShowArrow(downArrow); }

void RadarView::Reflect(Engine::TypeBuilder<RadarView>& t) {
  t.Base<View>()
      .Field("textDistance", &RadarView::textDistance)
      .Field("textElementName", &RadarView::textElementName)
      .Field("arrowImage", &RadarView::arrowImage)
      .Field("upArrow", &RadarView::upArrow)
      .Field("downArrow", &RadarView::downArrow);
}

BRASK_REGISTER_COMPONENT(RadarView);

}  // namespace Orvalis::Views
