#pragma once
// Opens `url` in the system's browser on every click of the button on its own object, from its
// creation until it is destroyed. Only http and https addresses are opened; any other is refused
// with a developer-log line (Engine::WebBrowser).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::UI {

class EnterURLOnClick : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<EnterURLOnClick>& t);

 protected:
  void Awake() override;
  // The address a click opens.
  virtual const std::string& Address() const { return url; }

  std::string url;  // authored

 private:
  Engine::Subscription onClick;
};

}  // namespace Orvalis::UI
