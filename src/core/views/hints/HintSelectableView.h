#pragma once
// The base of the hints screen's list entries: a selectable entry that holds its element's hint
// record, shows its selection graphic while selected and its completed icon once completed. A
// press on its button selects it. The item and puzzle entries are told apart by their classes,
// HintItemView and HintPuzleView. Header-only, as the hint progress record tells the kinds apart.
#include <stdexcept>
#include <string>

#include "core/scriptables/IAssetData.h"
#include "core/ui/SelectableView.h"
#include "core/views/hints/ISelectableHintView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/localization/LocalizedText.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"

namespace Orvalis::Views {

class HintSelectableView : public Orvalis::UI::SelectableView, public virtual ISelectableHintView {
 public:
  Orvalis::Data::Hints::IHintData* Data() const override { return data; }
  void SetData(Orvalis::Data::Hints::IHintData* value) override { data = value; }

  void Select() override {
    OnSelect.Raise();
    if (Engine::GameObject* graphics = selectedGraphics.Get()) graphics->SetActive(true);
    OnSelectHintView.Raise(this);
  }
  void UnSelect() override {
    OnUnselect.Raise();
    if (Engine::GameObject* graphics = selectedGraphics.Get()) graphics->SetActive(false);
  }
  void SetCompleted() override {
    if (Engine::GameObject* mark = completedIcon.Get()) mark->SetActive(true);
  }

  static void Reflect(Engine::TypeBuilder<HintSelectableView>& t) {
    t.Base<Orvalis::UI::SelectableView>()
        .Field("nameText", &HintSelectableView::nameText)
        .Field("button", &HintSelectableView::button)
        .Field("selectedGraphics", &HintSelectableView::selectedGraphics)
        .Field("completedIcon", &HintSelectableView::completedIcon)
        .Field("icon", &HintSelectableView::icon);
  }

 protected:
  void Awake() override {
    if (Engine::Button* pressed = button.Get()) clicked = pressed->onClick.AddListener([this] { Select(); }).ToSubscription();
  }
  void OnDestroy() override { clicked.Reset(); }

  // Shows the element's icon and names it by its localization key.
  void Present(const Orvalis::Scriptables::IAssetData& asset) {
    if (Engine::Image* image = icon.Get()) image->SetSprite(Engine::Sprite(asset.Icon()));
    Engine::Text* label = nameText.Get();
    if (!label) return;
    if (auto* localized = label->gameObject().GetComponent<Engine::LocalizedText>()) localized->SetTerm(asset.Name());
    else label->SetText(asset.Name());
  }

  // Authored fields.
  Engine::Ref<Engine::Text> nameText;
  Engine::Ref<Engine::Button> button;
  Engine::Ref<Engine::GameObject> selectedGraphics;
  Engine::Ref<Engine::GameObject> completedIcon;
  Engine::Ref<Engine::Image> icon;

 private:
  Orvalis::Data::Hints::IHintData* data = nullptr;
  Engine::Subscription clicked;
};

}  // namespace Orvalis::Views
