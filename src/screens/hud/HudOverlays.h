#pragma once
// The HUD's thin views over one label or image. Each shows and hides with the view's fade.
#include <string>
#include <vector>

#include "core/views/View.h"
#include "platform/core/Ref.h"
#include "screens/IItemInfoView.h"
#include "screens/hud/IHudOverlayViews.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Views {

// Shown while the player is caught: each image appears with a chance of 0.7 at every show, and
// the overlay fades out once the caught overlay has hidden, whatever the token says meanwhile.
class StunPlayer2DEffectView final : public View, public virtual IStunPlayer2DEffectView {
 public:
  using View::Show;
  Engine::Task<> Show(Engine::CancellationToken token) override;
  static void Reflect(Engine::TypeBuilder<StunPlayer2DEffectView>& t);

 private:
  Engine::Ref<View> gameInputCatchedView;  // authored: the caught overlay
  std::vector<Engine::Ref<Engine::Image>> images;
};

class ThroughtImagePlayerVisionView final : public View, public virtual IThroughtImagePlayerVisionView {
 public:
  using View::Show;
  Engine::Task<> Show(Engine::Sprite sprite, Engine::CancellationToken token) override;
  static void Reflect(Engine::TypeBuilder<ThroughtImagePlayerVisionView>& t);

 private:
  Engine::Ref<Engine::Image> image;  // authored
};

class ItemInfoView final : public View, public virtual IItemInfoView {
 public:
  const std::string& ItemName() const override;
  void SetItemName(std::string value) override;
  static void Reflect(Engine::TypeBuilder<ItemInfoView>& t);

 private:
  Engine::Ref<Engine::Text> itemName;  // authored
};

class CounterTextView final : public View, public virtual ICounterTextView {
 public:
  void SetText(std::string value) override;
  void UpdateText(std::string value) override { SetText(std::move(value)); }
  static void Reflect(Engine::TypeBuilder<CounterTextView>& t);

 private:
  Engine::Ref<Engine::Text> textMesh;  // authored
};

class TouchScreenTutorialView final : public View, public virtual ITouchScreenTutorialView {
 public:
  static void Reflect(Engine::TypeBuilder<TouchScreenTutorialView>& t);
};

class ImageSwapperView : public View, public virtual IImageSwapperView {
 public:
  void SwapImageSprite(Engine::Sprite sprite) override;
  static void Reflect(Engine::TypeBuilder<ImageSwapperView>& t);

 private:
  Engine::Ref<Engine::Image> image;  // authored
};

// Beside the zone banner: shows and hides with it, and shows the character being played.
class CurrentCharacterView final : public ImageSwapperView, public virtual ICurrentCharacterView {
 public:
  void SwapImageSprite(Engine::Sprite sprite) override { ImageSwapperView::SwapImageSprite(std::move(sprite)); }
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<CurrentCharacterView>& t);

 protected:
  void Start() override;

 private:
  Engine::Ref<View> scenarioLocationView;  // authored: the banner
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
  Engine::Subscriptions bannerEvents;
};

}  // namespace Orvalis::Views
