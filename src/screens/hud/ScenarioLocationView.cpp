/*
 * Shows the name and picture of the zone the player has just entered. Start subscribes to the
 * game's start and end events and shows the banner with its name rolled in. Between those events
 * the zone detector drives OnEnterZone, which fills the widgets and starts ShowLocation. That
 * coroutine unrolls the name and sets currentTimeToHide, which Update counts down before rolling
 * the name back in. Inject has to run before Start, which uses the injected pointers at once.
 */
#include "screens/hud/ScenarioLocationView.h"

#include <fmt/format.h>

#include "ai/zones/ILocationTrigger.h"
#include "ai/zones/IZoneDetector.h"
#include "core/services/IGameRestarter.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/utils/extensions/DOTweenExtensions.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/IPlayer.h"

namespace Orvalis::Views {

using Engine::Task;
using Utils::Extensions::DOTweenExtensions;

void ScenarioLocationView::Inject(Engine::Resolver& resolver) {
  View::Inject(resolver);
  gameRestarter = &resolver.Resolve<Game::IGameRestarter>();
  player = &resolver.Resolve<Game::Player::IPlayer>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

void ScenarioLocationView::Start() {
  View::Start();
  restarterEvents += gameRestarter->OnStartGame.Add([this] { OnStartGame(); });
  restarterEvents += gameRestarter->OnEndGame.Add([this] { OnEndGame(); });
  // Subscribes to the detector straight away, so zones are followed without waiting for the next
  // start event.
  OnStartGame();
  ShowFirstTime().Forget();
}

Task<> ScenarioLocationView::ShowFirstTime() {
  Task<> shown = Show(ctProvider->GetToken());
  co_await shown;
  // The view can be destroyed during an await, so the coroutines here check before using members
  // again.
  if (IsDestroyed()) co_return;
  Task<> rolled = Roll(0.0f);
  co_await rolled;
}

void ScenarioLocationView::OnStartGame() {
  // A second subscription for the same zone finds the text already set and does nothing.
  if (Game::IA::IZoneDetector* detector = player->ZoneDetector())
    zoneEvents += detector->OnEnterZone.Add(
        [this](Game::IA::ILocationTrigger* zone, Engine::CancellationToken) { OnEnterZone(zone); });
}

// Stops reacting to zones until the next start event; a countdown already running still finishes
// in Update.
void ScenarioLocationView::OnEndGame() { zoneEvents.Clear(); }

void ScenarioLocationView::OnDestroy() {
  restarterEvents.Clear();
  zoneEvents.Clear();
  View::OnDestroy();
}

void ScenarioLocationView::OnEnterZone(Game::IA::ILocationTrigger* zone) {
  if (!zone) return;
  Engine::Text* label = textMeshLocation.Get();
  const std::string name = zone->LocationName();
  // Entering a zone with the name already shown neither replays the unroll nor extends the
  // countdown. Without a label this check cannot match, so each entry goes on.
  if (label && label->GetText() == name) return;
  if (label) label->SetText(name);
  if (Engine::Image* picture = imageLocation.Get()) {
    picture->SetSprite(zone->LocationSprite());
    picture->SetPreserveAspect(true);
  }
  ShowLocation().Forget();
}

Task<> ScenarioLocationView::ShowLocation() {
  if (!player->Alive()) co_return;
  if (!Visible()) {
    Task<> shown = Show(ctProvider->GetToken());
    co_await shown;
    if (IsDestroyed()) co_return;
  }
  if (const Engine::Text* label = textMeshLocation.Get())
    Engine::Debug::Log(fmt::format("{}: {}", Name(), label->GetText()));
  Task<> unrolled = Roll(1.0f);
  co_await unrolled;
  if (IsDestroyed()) co_return;
  // Set only after the unroll has ended, so the name stays fully open for the whole time: with 3.5
  // s and the 0.2 s tween, it starts rolling in about 3.7 s after the unroll began.
  currentTimeToHide = timeToHide;
}

Task<> ScenarioLocationView::Roll(float scale) {
  Engine::CanvasGroup* group = textGroup.Get();
  // Without a group the roll completes at once, and ShowLocation still starts its countdown.
  if (!group) co_return;
  // Two tweens must not drive the same scale. Killing without completing leaves the scale where it
  // was, so a roll interrupted at 0.6 continues from 0.6.
  if (textAnimSequence && textAnimSequence->IsPlaying()) textAnimSequence->Kill(false);
  auto sequence = Engine::Sequence::Create();
  sequence->Append(Engine::DOScaleX(group->transform(), scale, 0.2f));
  textAnimSequence = sequence;
  Task<> rolled = DOTweenExtensions::DOAsync(textAnimSequence);
  co_await rolled;
}

void ScenarioLocationView::Update() {
  // Zero or less means idle, so each countdown triggers one roll: with 0.010 left and a frame of
  // 0.016 the value becomes -0.006, the name rolls in, and the next frame returns here.
  if (currentTimeToHide <= 0.0f) return;
  currentTimeToHide -= Engine::Time::DeltaTime();
  if (currentTimeToHide <= 0.0f) Roll(0.0f).Forget();
}

void ScenarioLocationView::Reflect(Engine::TypeBuilder<ScenarioLocationView>& t) {
  t.Base<View>()
      .Field("textMeshLocation", &ScenarioLocationView::textMeshLocation)
      .Field("textGroup", &ScenarioLocationView::textGroup)
      .Field("imageLocation", &ScenarioLocationView::imageLocation)
      .Field("timeToHide", &ScenarioLocationView::timeToHide);
}

BRASK_REGISTER_COMPONENT(ScenarioLocationView);

}  // namespace Orvalis::Views
