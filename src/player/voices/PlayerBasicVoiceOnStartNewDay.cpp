/*
 * Uses up firstDay even when the first life stays silent, so the second plays.
 */
#include "player/voices/PlayerBasicVoiceOnStartNewDay.h"

namespace Orvalis::Game::Player {

void PlayerBasicVoiceOnStartNewDay::DoOnNewLifeStarts() {
  const bool first = firstDay;
  firstDay = false;
  if (first && !playFirstDay) return;
  PlayVoiceOnStartNewDay();
}

}  // namespace Orvalis::Game::Player
