/*
 * Overrides the choice of address alone; the click handler inherited from EnterURLOnClick asks
 * Address() at each click.
 */
#include "core/ui/EnterURLByPlatformOnClick.h"

#include "platform/core/device/Application.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::UI {

const std::string& EnterURLByPlatformOnClick::Address() const {
  return Engine::Application::Platform() == Engine::RuntimePlatform::IPhonePlayer ? appleURL : url;
}

void EnterURLByPlatformOnClick::Reflect(Engine::TypeBuilder<EnterURLByPlatformOnClick>& t) {
  // Goes through the base for url, which is still needed off IPhonePlayer.
  t.Base<EnterURLOnClick>().Field("appleURL", &EnterURLByPlatformOnClick::appleURL);
}

BRASK_REGISTER_COMPONENT(EnterURLByPlatformOnClick);

}  // namespace Orvalis::UI
