/*
 * Plays the lamp change after a lost life as one coroutine: the old lamps are set, the view shows,
 * a sound plays, the lamps fade out, and after a pause one more lamp than before fades in with the
 * next sprite. UsableLamps bounds both lamp counts, so the loops can index the image and canvas
 * lists directly. The view may be destroyed during a wait, so IsDestroyed is checked after each
 * wait that has more work behind it.
 */
#include "screens/modal/LifeProgressView.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/data/ISettings.h"
#include "core/services/IAudioProvider.h"
#include "core/utils/ITimeAdapter.h"
#include "core/utils/extensions/DOTweenExtensions.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/widgets/Image.h"

namespace Orvalis::Views {

using Engine::CancellationToken;
using Engine::Task;
using Utils::Extensions::DOTweenExtensions;

void LifeProgressView::Inject(Engine::Resolver& resolver) {
  View::Inject(resolver);
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
  audioProvider = &resolver.Resolve<Game::Audio::IAudioProvider>();
}

// Turns the index of the last lamp into a count, held between 0 and the length of the shorter
// list. With three images and three canvases, last = 1 gives 2, last = -1 gives 0, and last = 3
// logs the warning and gives 3.
int LifeProgressView::UsableLamps(int last) const {
  const int lamps = static_cast<int>(std::min(alarmImages.size(), alarmCanvases.size()));
  if (last + 1 > lamps)
    Engine::Debug::LogWarning(
        fmt::format("{}: lamp {} is asked for but the level data gives {} lamps", Name(), last, lamps));
  return std::clamp(last + 1, 0, lamps);
}

Task<> LifeProgressView::ShowLifeProgress(CancellationToken token) {
  const int lives = settings->CurrentGameLifes();
  const int lamps = static_cast<int>(alarmCanvases.size());
  // Darkens the whole row first, so lamps left lit by an earlier run do not show beside the old
  // ones.
  for (auto& canvas : alarmCanvases)
    if (Engine::CanvasGroup* group = canvas.Get()) group->SetAlpha(0.0f);

  const Engine::Sprite& oldLook = lives == 2 ? spriteLow : spriteMedium;
  // The next look is picked by comparing sprites, not lives, so spriteLow and spriteMedium must
  // differ: were they equal, one life left would give medium instead of high.
  const Engine::Sprite newLook = oldLook == spriteLow ? spriteMedium : spriteHigh;
  // With three lamps and two lives left the last old lamp is index 0, so one is lit; with one life
  // left it is index 1, so two are. When lives equal lamps the index is -1 and none is lit.
  const int oldLit = UsableLamps(lamps - lives - 1);
  for (int i = 0; i < oldLit; ++i) {
    if (Engine::CanvasGroup* group = alarmCanvases[i].Get()) group->SetAlpha(1.0f);
    if (Engine::Image* image = alarmImages[i].Get()) image->SetSprite(oldLook);
  }

  Task<> shown = Show(token);
  co_await shown;
  if (IsDestroyed()) co_return;
  audioProvider->PlaySound(audioSequence);
  Task<> before = timeAdapter->Delay(Utils::TimeSpan(timeBeforeSwitchOff), token);
  co_await before;
  if (IsDestroyed()) co_return;

  // Joined fades run side by side, so the old lamps go dark together within switchOffTime.
  auto off = Engine::Sequence::Create();
  for (int i = 0; i < oldLit; ++i)
    if (Engine::CanvasGroup* group = alarmCanvases[i].Get()) off->Join(Engine::DOFade(*group, 0.0f, switchOffTime));
  Task<> dark = DOTweenExtensions::DOAsync(off, token);
  co_await dark;
  if (IsDestroyed()) co_return;
  Task<> pause = timeAdapter->Delay(Utils::TimeSpan(timeBetweenOffAndOn), token);
  co_await pause;
  if (IsDestroyed()) co_return;

  // One index further than for the old lamps: three lamps and two lives give 2 here after 1
  // before. Both counts rest on the lives read at the start, so a change during the waits does not
  // matter.
  const int newLit = UsableLamps(lamps - lives);
  auto on = Engine::Sequence::Create();
  for (int i = 0; i < newLit; ++i) {
    Engine::CanvasGroup* group = alarmCanvases[i].Get();
    if (!group) continue;
    group->SetEnabled(true);
    // The sprite is changed after the fade-out and before the fade-in, so the swap itself is not
    // seen.
    if (Engine::Image* image = alarmImages[i].Get()) image->SetSprite(newLook);
    on->Join(Engine::DOFade(*group, 1.0f, switchOnTime));
  }
  Engine::Debug::Log(fmt::format("{}: {} of {} alarms lit", Name(), newLit, lamps));
  Task<> lit = DOTweenExtensions::DOAsync(on, token);
  co_await lit;
}

void LifeProgressView::Reflect(Engine::TypeBuilder<LifeProgressView>& t) {
  t.Base<View>()
      .Field("timeBeforeSwitchOff", &LifeProgressView::timeBeforeSwitchOff)
      .Field("switchOffTime", &LifeProgressView::switchOffTime)
      .Field("timeBetweenOffAndOn", &LifeProgressView::timeBetweenOffAndOn)
      .Field("switchOnTime", &LifeProgressView::switchOnTime)
      .Field("alarmImages", &LifeProgressView::alarmImages)
      .Field("alarmCanvases", &LifeProgressView::alarmCanvases)
      .Field("spriteLow", &LifeProgressView::spriteLow)
      .Field("spriteMedium", &LifeProgressView::spriteMedium)
      .Field("spriteHigh", &LifeProgressView::spriteHigh)
      .Field("audioSequence", &LifeProgressView::audioSequence).Names(Engine::NameKind::SoundGroup);
}

BRASK_REGISTER_COMPONENT(LifeProgressView);

}  // namespace Orvalis::Views
