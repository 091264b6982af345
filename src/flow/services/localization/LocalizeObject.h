#pragma once
// Points at the localization package's text component of an object. It does nothing itself, when
// created or when the language changes: the text component keeps its text in the language.
#include "flow/services/localization/ILocalizeObject.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class LocalizedText;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Game {

class LocalizeObject final : public Engine::Component, public ILocalizeObject {
 public:
  Engine::LocalizedText* Localize() const { return localize.Get(); }

  static void Reflect(Engine::TypeBuilder<LocalizeObject>& t);

 private:
  Engine::Ref<Engine::LocalizedText> localize;  // authored
};

}  // namespace Orvalis::Game
