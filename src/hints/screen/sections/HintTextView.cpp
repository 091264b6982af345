/*
 * Passes the hint's text to a text widget, doing nothing if that widget is absent; locking and
 * unlocking are left to the base class.
 */
#include "hints/screen/sections/HintTextView.h"

#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Text.h"

namespace Orvalis::Views::Hints {

void HintTextView::SetText(const std::string& value) {
  if (Engine::Text* text = textMesh.Get()) text->SetText(value);
}

void HintTextView::Reflect(Engine::TypeBuilder<HintTextView>& t) {
  t.Base<UnlockableHintContentView>().Field("textMesh", &HintTextView::textMesh);
}

BRASK_REGISTER_COMPONENT(HintTextView);

}  // namespace Orvalis::Views::Hints
