#pragma once
// Shows the name entry's outcome on the text label of its object: `defaultText` from its start,
// the name as typed on a success, `errorText` on a failure. Without a manager in the scenes at
// its start it keeps `defaultText`.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Data {

class UpdateTextOnActivateEasterEgg final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<UpdateTextOnActivateEasterEgg>& t);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // Authored fields.
  std::string defaultText = "_ _ _ _ _ _ _ _";
  std::string errorText = "- ERROR -";

  Engine::Ref<Engine::Text> text;
  Engine::Subscription onSuccess;
  Engine::Subscription onFail;
};

}  // namespace Orvalis::Data
