/*
 * Renames the sound that another component on the same object plays once a checkable event is
 * achieved: Start subscribes, and Change passes the new name on.
 */
#include "flow/audio/sounds/ChangeSoundNameOnAchieveCheckableEvent.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "responses/IModificableString.h"

namespace Orvalis::Game::Environment {

void ChangeSoundNameOnAchieveCheckableEvent::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void ChangeSoundNameOnAchieveCheckableEvent::Start() {
  // The provider must be injected before Start, as it is used unchecked. The callback captures
  // this, so its subscription is held in a member.
  onAchieve = checkableEventsProvider->GetCheckableEvent(eventToCheckName)->OnAchieve.Add([this] { Change(); });
}

void ChangeSoundNameOnAchieveCheckableEvent::Change() {
  // Looked up at each achievement instead of being kept from Start, so a target added later is
  // still found.
  if (auto* target = gameObject().GetComponent<Interaction::IModificableString>()) target->SetStringValue(newAudioName);
}

void ChangeSoundNameOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<ChangeSoundNameOnAchieveCheckableEvent>& t) {
  t.Field("newAudioName", &ChangeSoundNameOnAchieveCheckableEvent::newAudioName).Names(Engine::NameKind::SoundGroup)
      .Field("eventToCheckName", &ChangeSoundNameOnAchieveCheckableEvent::eventToCheckName);
}

BRASK_REGISTER_COMPONENT(ChangeSoundNameOnAchieveCheckableEvent);

}  // namespace Orvalis::Game::Environment
