/*
 * Sets one object's active state from the match the manager remembers, with the same check run
 * from two lifecycle calls.
 */
#include "flow/services/easter_eggs/CheckYoutuberEnabledOnStart.h"

#include "flow/services/easter_eggs/EasterEggsManager.h"
#include "platform/reflection/Reflection.h"

// Instance is filled by the manager's Awake; a check made before that changes nothing, and Start
// checks again.
void CheckYoutuberEnabledOnStart::OnEnable() { Check(); }

void CheckYoutuberEnabledOnStart::Start() { Check(); }

void CheckYoutuberEnabledOnStart::Check() {
  Orvalis::Data::EasterEggsManager* manager = Orvalis::Data::EasterEggsManager::Instance();
  Engine::GameObject* target = youtuberObject.Get();
  if (!manager || !target) return;
  // With enabledStateToSet false the object is active until a match is achieved, then hidden; true
  // reverses this.
  target->SetActive(manager->YoutuberEnabled() == enabledStateToSet);
}

void CheckYoutuberEnabledOnStart::Reflect(Engine::TypeBuilder<CheckYoutuberEnabledOnStart>& t) {
  t.Field("youtuberObject", &CheckYoutuberEnabledOnStart::youtuberObject)
      .Field("enabledStateToSet", &CheckYoutuberEnabledOnStart::enabledStateToSet);
}

BRASK_REGISTER_COMPONENT(CheckYoutuberEnabledOnStart);
