#pragma once
// The diary: the hint texts recorded in the current game on one tab, the last recipe on the other.
#include <string>
#include <vector>

#include "hints/IUIView.h"

namespace Orvalis::Views {

class IDiaryUIView : public virtual IUIView {
 public:
  // Hint texts are final; recipe data is the title key followed by the final lines.
  virtual void UpdateContent(const std::vector<std::string>& hintTexts, const std::vector<std::string>& recipeData) = 0;
};

}  // namespace Orvalis::Views
