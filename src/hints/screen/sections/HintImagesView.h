#pragma once
// The locations section: one icon per slot, in order; extra icons are not shown and unused slots
// hide. Unlocked on the first press; while locked the used slots are transparent.
#include <vector>

#include "hints/screen/sections/HintSlots.h"
#include "hints/screen/sections/UnlockableHintContentView.h"

namespace Orvalis::Views::Hints {

class HintImagesView final : public UnlockableHintContentView, public IHintImagesView {
 public:
  void SetIcons(const std::vector<Engine::Sprite>& sprites) override;
  static void Reflect(Engine::TypeBuilder<HintImagesView>& t);

 protected:
  bool CanUnlock() override { return true; }
  void OnLockContent() override;
  void SetContentUnlocked() override;

 private:
  std::vector<ImageData> images;
};

}  // namespace Orvalis::Views::Hints
