/*
 * Vibrates the device when the player on the same object is hit or stunned, if the settings allow
 * it.
 */
#include "player/sounds/VibrateOnPlayerAttacked.h"

#include "core/data/ISettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/device/Handheld.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::Player {

void VibrateOnPlayerAttacked::Inject(Engine::Resolver& resolver) { settings = &resolver.Resolve<Data::ISettings>(); }

void VibrateOnPlayerAttacked::Start() {
  IPlayer* player = GetComponent<IPlayer>();
  // Without an IPlayer on this object nothing is subscribed and the component stays idle.
  if (!player) return;
  onHit = player->OnGetHitEvent.Add([this] { Vibrate(); });
  onStun = player->OnPlayerStun.Add([this] { Vibrate(); });
}

void VibrateOnPlayerAttacked::Vibrate() {
  // The setting is read at each event, so switching vibration off takes effect without subscribing
  // again.
  if (settings && settings->Vibration()) Engine::Handheld::Vibrate();
}

void VibrateOnPlayerAttacked::Reflect(Engine::TypeBuilder<VibrateOnPlayerAttacked>&) {}

BRASK_REGISTER_COMPONENT(VibrateOnPlayerAttacked);

}  // namespace Orvalis::Game::Player
