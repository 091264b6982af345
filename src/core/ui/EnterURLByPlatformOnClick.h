#pragma once
// A link button with one address per mobile store: `appleURL` on IPhonePlayer, `url` on every
// other platform (Android, and the desktop builds that stand in for it).
#include <string>

#include "core/ui/EnterURLOnClick.h"

namespace Orvalis::UI {

class EnterURLByPlatformOnClick final : public EnterURLOnClick {
 public:
  static void Reflect(Engine::TypeBuilder<EnterURLByPlatformOnClick>& t);

 protected:
  const std::string& Address() const override;

 private:
  std::string appleURL;  // authored
};

}  // namespace Orvalis::UI
