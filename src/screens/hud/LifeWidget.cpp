/*
 * Sets the alarm lamps from the number of lost lives each time the object is enabled during play.
 * OnEnable reads the settings, lights the first lamps in one shared look and switches the
 * following ones off. Nothing updates the lamps in between, so a life lost while the object stays
 * enabled shows at the next enable. Inject has to run before the first OnEnable.
 */
#include "screens/hud/LifeWidget.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/data/ISettings.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Image.h"

namespace Orvalis::UI::Widgets {

void AlarmData::Reflect(Engine::TypeBuilder<AlarmData>& t) {
  t.Field("shineImg", &AlarmData::shineImg).Field("alarmImg", &AlarmData::alarmImg);
}

void AlarmConfig::Reflect(Engine::TypeBuilder<AlarmConfig>& t) {
  t.Field("shineColor", &AlarmConfig::shineColor).Field("alarm", &AlarmConfig::alarm);
}

void LifeWidget::Inject(Engine::Resolver& resolver) { settings = &resolver.Resolve<Data::ISettings>(); }

namespace {
void Switch(const Engine::Ref<Engine::Image>& image, bool on) {
  if (Engine::Image* i = image.Get()) i->SetEnabled(on);
}
}  // namespace

void LifeWidget::OnEnable() {
  // Outside play the images keep the state they had.
  if (!settings->IsPlaying()) return;
  Engine::Debug::Log(fmt::format("Current Lifes = {0}", settings->CurrentGameLifes()));
  // With 3 lives in the game and 2 left, lost is 1: lamps 0 and 1 light with configs[1], and lamp
  // 2 goes dark. With none left, lost is 3: three lamps give lit = 3, three looks give configs[2],
  // and the warning is logged.
  const int lost = settings->GameLifes() - settings->CurrentGameLifes();
  const int lamps = std::min(Lamps, static_cast<int>(alarms.size()));
  int lit = 0;
  // With more lives left than the game's count, lost is negative, lit stays 0 and the lamps go
  // dark. The check also keeps the casts to size_t below from wrapping.
  if (lost >= 0) {
    lit = std::min(lost + 1, lamps);
    // Stays null when no looks are configured; the lamps then light with the sprite and color they
    // already have.
    const AlarmConfig* look = nullptr;
    if (!configs.empty()) look = &configs[std::min<size_t>(static_cast<size_t>(lost), configs.size() - 1)];
    if (lost + 1 > lamps || static_cast<size_t>(lost) >= configs.size())
      Engine::Debug::LogWarning(fmt::format("{}: {} lives lost, and the level data gives {} lamps and {} looks",
                                            Name(), lost, alarms.size(), configs.size()));
    for (int i = 0; i < lit; ++i) {
      Switch(alarms[i].shineImg, true);
      Switch(alarms[i].alarmImg, true);
      if (!look) continue;
      if (Engine::Image* body = alarms[i].alarmImg.Get()) body->SetSprite(look->alarm);
      if (Engine::Image* glow = alarms[i].shineImg.Get()) glow->SetColor(look->shineColor);
    }
  }
  for (int i = lit; i < lamps; ++i) {
    Switch(alarms[i].shineImg, false);
    Switch(alarms[i].alarmImg, false);
  }
}

void LifeWidget::Reflect(Engine::TypeBuilder<LifeWidget>& t) {
  t.Field("alarms", &LifeWidget::alarms).Field("configs", &LifeWidget::configs);
}

BRASK_REGISTER_COMPONENT(LifeWidget);

}  // namespace Orvalis::UI::Widgets
