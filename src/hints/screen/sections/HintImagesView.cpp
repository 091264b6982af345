/*
 * Fills a fixed row of image slots from a sprite list and fades the used ones with the section's
 * lock state, after the base class has handled the change.
 */
#include "hints/screen/sections/HintImagesView.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Views::Hints {

void HintImagesView::SetIcons(const std::vector<Engine::Sprite>& sprites) {
  for (size_t i = 0; i < images.size(); ++i) {
    // With three slots and two sprites, slots 0 and 1 are filled and slot 2 is hidden.
    if (i >= sprites.size()) {
      HideSlot(images[i].content);
      continue;
    }
    if (Engine::Image* image = images[i].spriteHolder.Get()) image->SetSprite(sprites[i]);
    if (Engine::GameObject* content = images[i].content.Get()) content->SetActive(true);
  }
}

void HintImagesView::OnLockContent() {
  UnlockableHintContentView::OnLockContent();
  // Only slots with active content are touched, so slots that SetIcons activates later do not get
  // this alpha.
  SetUsedSlotsAlpha(images, 0.0f);
}

void HintImagesView::SetContentUnlocked() {
  UnlockableHintContentView::SetContentUnlocked();
  SetUsedSlotsAlpha(images, 1.0f);
}

void HintImagesView::Reflect(Engine::TypeBuilder<HintImagesView>& t) {
  t.Base<UnlockableHintContentView>().Field("images", &HintImagesView::images);
}

BRASK_REGISTER_COMPONENT(HintImagesView);

}  // namespace Orvalis::Views::Hints
