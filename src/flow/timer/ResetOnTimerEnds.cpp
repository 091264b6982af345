/*
 * Passes the end of a timer's run on to one referenced object through IResetable, whatever kind of
 * object it is.
 */
#include "flow/timer/ResetOnTimerEnds.h"

#include "interaction/resetables/IResetable.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void ResetOnTimerEnds::DoOnTimerEnds() {
  if (auto* target = resetable.Get()) target->Reset();
}

void ResetOnTimerEnds::Reflect(Engine::TypeBuilder<ResetOnTimerEnds>& t) {
  t.Base<OnTimerEnds>().Field("resetable", &ResetOnTimerEnds::resetable);
}

BRASK_REGISTER_COMPONENT(ResetOnTimerEnds);

}  // namespace Orvalis::Game
