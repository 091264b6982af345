#pragma once
// The localization package's text component: shows its term's text in the current language in a
// Text (the one on its object unless another is set), when it is enabled and each time the
// language changes. An empty term, or a term without text in the language, leaves the Text as it
// is, so an authored placeholder stays visible.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {

class Text;
template <class T>
class TypeBuilder;

class LocalizedText final : public Component {
 public:
  const std::string& Term() const { return term; }
  // Applies the new term at once while enabled.
  void SetTerm(std::string value);
  Text* Target() const { return target.Get(); }
  void Apply();

  static void Reflect(TypeBuilder<LocalizedText>& t);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Authored fields.
  std::string term;
  Ref<Text> target;

  Subscription onLocalize;
};

}  // namespace Engine
