#pragma once
// The description section: a text, unlocked on the first press.
#include "hints/screen/sections/UnlockableHintContentView.h"

namespace Engine {
class Text;
}

namespace Orvalis::Views::Hints {

class HintTextView final : public UnlockableHintContentView, public IHintTextView {
 public:
  void SetText(const std::string& value) override;
  static void Reflect(Engine::TypeBuilder<HintTextView>& t);

 protected:
  bool CanUnlock() override { return true; }

 private:
  Engine::Ref<Engine::Text> textMesh;
};

}  // namespace Orvalis::Views::Hints
