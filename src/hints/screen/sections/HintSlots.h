#pragma once
// The slots of the icon and linked-element sections: an image, the object shown while the slot
// is used, and for linked elements the button that selects the element. While a section is
// locked its used slots are transparent.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/widgets/Image.h"

namespace Orvalis::Views::Hints {

struct ImageData {
  Engine::Ref<Engine::Image> spriteHolder;
  Engine::Ref<Engine::GameObject> content;

  static void Reflect(Engine::TypeBuilder<ImageData>& t) {
    t.Field("spriteHolder", &ImageData::spriteHolder).Field("content", &ImageData::content);
  }
};

struct ElementDataHolder {
  Engine::Ref<Engine::Image> spriteHolder;
  Engine::Ref<Engine::GameObject> content;
  Engine::Ref<Engine::Button> button;
  bool busy = false;
  Engine::Subscription clicked;

  ElementDataHolder() = default;
  ElementDataHolder(const ElementDataHolder& other)
      : spriteHolder(other.spriteHolder), content(other.content), button(other.button), busy(other.busy) {}
  ElementDataHolder& operator=(const ElementDataHolder& other) {
    spriteHolder = other.spriteHolder;
    content = other.content;
    button = other.button;
    busy = other.busy;
    clicked.Reset();
    return *this;
  }
  ElementDataHolder(ElementDataHolder&&) = default;
  ElementDataHolder& operator=(ElementDataHolder&&) = default;

  static void Reflect(Engine::TypeBuilder<ElementDataHolder>& t) {
    t.Field("spriteHolder", &ElementDataHolder::spriteHolder)
        .Field("content", &ElementDataHolder::content)
        .Field("button", &ElementDataHolder::button);
  }
};
using ItemDataHolder = ElementDataHolder;
using PuzleDataHolder = ElementDataHolder;

// Alpha of the canvas group on every active slot's content, where it has one.
template <class Slot>
void SetUsedSlotsAlpha(const std::vector<Slot>& slots, float alpha) {
  for (const Slot& slot : slots) {
    Engine::GameObject* content = slot.content.Get();
    if (!content || !content->ActiveSelf()) continue;
    if (auto* group = content->GetComponent<Engine::CanvasGroup>()) group->SetAlpha(alpha);
  }
}

// Puts the element's icon in the slot and has its button (earlier listeners removed) run `click`.
template <class Click>
void FillSlot(ElementDataHolder& slot, const std::string& icon, Click click) {
  if (Engine::GameObject* content = slot.content.Get()) content->SetActive(true);
  if (Engine::Image* image = slot.spriteHolder.Get()) image->SetSprite(Engine::Sprite(icon));
  if (Engine::Button* button = slot.button.Get()) {
    button->onClick.RemoveAllListeners();
    slot.clicked = button->onClick.AddListener(click).ToSubscription();
  }
}

inline void HideSlot(const Engine::Ref<Engine::GameObject>& content) {
  if (Engine::GameObject* object = content.Get()) object->SetActive(false);
}

}  // namespace Orvalis::Views::Hints
