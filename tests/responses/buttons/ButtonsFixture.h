/*
 * Lets a test play both the user and the ad provider for code that drives contextual buttons. The
 * fixture's constructor places the addresses of its own buttons in the control scheme and binds
 * the scheme's manager and the ad service, so code resolving them reaches the objects the test
 * holds. Calls from that code leave their mark in plain fields, while Press, Finish and Set send
 * events the other way. The scheme only borrows the buttons, which live as long as the fixture.
 */
#pragma once
// The contextual-button fixture: the response scene with a control scheme whose action,
// rewarded-video, hint and trap buttons record what is done to them, an advertising service whose
// videos the test finishes, and a condition the test switches.
#include <string>
#include <vector>

#include "core/views/ShowViewCondition.h"
#include "flow/services/ads/IAdsService.h"
#include "input/IGameInputView.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/reflection/Reflection.h"
#include "responses/ResponseSceneTest.h"

namespace Orvalis::Testing {

// The Show and Hide overloads ignore their arguments and share one path each, so it does not
// matter which one the caller picks. The "(none)" defaults tell a text or icon that was never set
// from one set to empty.
class ContextButton final : public Game::Input::IGameInputView {
 public:
  bool visible = false;
  std::string text = "(none)";
  std::string icon = "(none)";
  bool accepts = true;
  // When set, a show completes only when the test completes it.
  Engine::TaskCompletionSource<>* fade = nullptr;

  // Raises the action whatever visible and accepts say, so a test that cares about those has to
  // check them itself.
  void Press() { OnActionBegin.Raise(); }
  void SetHighLight(bool) override {}
  Engine::Task<> Show(Engine::CancellationToken) override { return Shown(); }
  Engine::Task<> Show(float, Engine::CancellationToken) override { return Shown(); }
  Engine::Task<> Show(Views::IWindow*, Engine::CancellationToken) override { return Shown(); }
  Engine::Task<> Hide(Engine::CancellationToken) override { return Hidden(); }
  Engine::Task<> Hide(float, Engine::CancellationToken) override { return Hidden(); }
  Engine::Transform* Transform() const override { return nullptr; }
  bool Visible() const override { return visible; }
  Utils::BidimensionalInput Input() const override { return {}; }
  void SetInput(Utils::BidimensionalInput) override {}
  void ChangeIcon(const std::string& value) override { icon = value; }
  void ChangeText(const std::string& value) override { text = value; }
  void ForceAction() override { OnActionBegin.Raise(); }
  void CanInteract(bool value) override { accepts = value; }

 private:
  // The button counts as visible from the start of the show, even while the fade task is pending.
  // Hidden never waits for the fade.
  Engine::Task<> Shown() {
    visible = true;
    if (fade) return fade->Task();
    return Engine::Task<>::CompletedTask();
  }
  Engine::Task<> Hidden() {
    visible = false;
    return Engine::Task<>::CompletedTask();
  }
};

// Videos are shown on request and end when the test says, with or without reward.
class TestAds final : public Monetization::Ads::IAdsService {
 public:
  bool ready = true;
  std::vector<std::string> shown;
  std::vector<std::string> failed;
  // Reports to whoever is subscribed at that moment, whether or not a video was asked for.
  void Finish(bool rewarded) { RewardedAdResult.Raise(rewarded); }

  bool RewardedVideoReady() const override { return ready; }
  bool InterstitialReady() const override { return false; }
  int DisplayedInterstitialAmount() const override { return 0; }
  int DisplayedRVAmount() const override { return 0; }
  int DisplayedInterstitialAmountLastGame() const override { return 0; }
  int DisplayedRVAmountLastGame() const override { return 0; }
  // Records the placement without looking at ready; a caller has to ask RewardedVideoReady itself.
  // Requests made through TryShowRewarded go to the separate failed list.
  void ShowRewardedAd(const std::string& placement) override { shown.push_back(placement); }
  void ShowInterstitialAd(const std::string&, bool) override {}
  void TryShowInterstitial(const std::string&) override {}
  void TryShowRewarded(const std::string& placement) override { failed.push_back(placement); }
};

// Met while `met`; Set announces the change.
class SwitchCondition final : public Views::ShowViewCondition {
 public:
  // Exposing met lets the scene JSON choose the starting state.
  static void Reflect(Engine::TypeBuilder<SwitchCondition>& t) { t.Field("met", &SwitchCondition::met); }
  bool ConditionIsMet() const override { return met; }
  // The value is stored before the announcement, so a listener that asks ConditionIsMet from its
  // handler gets the new one. Setting the same value again announces too, while writing met
  // directly tells nobody.
  void Set(bool value) {
    met = value;
    RaiseDirty();
  }
  bool met = true;
};

// The bindings are made in the constructor, so a test can load its scene at once. Assigning
// localization.texts replaces the whole table, leaving these two keys.
class ButtonsTest : public ResponseSceneTest {
 public:
  FakeGameInputControllerManager input;
  ContextButton action, video, hint, trap;
  TestAds ads;

  ButtonsTest() {
    input.scheme.actionButtonInputView = &action;
    input.scheme.rewardedVideoAdView = &video;
    input.scheme.hintInputView = &hint;
    input.scheme.trapInputView = &trap;
    services.Bind<Game::Input::IGameInputControllerManager>().FromInstance(input);
    services.Bind<Monetization::Ads::IAdsService>().FromInstance(ads);
    localization.texts = {{"use_lever", "Pull"}, {"watch_video", "Watch"}};
  }
};

}  // namespace Orvalis::Testing
