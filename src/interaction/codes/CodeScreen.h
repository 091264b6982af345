#pragma once
// The in-world keypad: its display (its keys are interaction responses in responses/codes/) and
// the standard listener that achieves an event once when the right code is entered. The screen
// holds at most `codeLength` characters: a key pressed on a full screen is ignored, and a key of
// several characters is cut to fit.
#include <cstdint>
#include <string>
#include <vector>

#include "interaction/codes/ICodeScreen.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Text;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Interaction {

class IPasswordsProvider;

class CodeScreen final : public Engine::Component, public ICodeScreen {
 public:
  static void Reflect(Engine::TypeBuilder<CodeScreen>& t);
  void AddCaracter(const std::string& number) override;
  void PressClear() override;
  void PressEnterCode() override;
  // Label i shows the entered character i, or nothing past the entered code.
  void UpdateScreen() override;
  const std::string& EnteredCode() const { return enteredCode; }

 protected:
  void Start() override { UpdateScreen(); }

 private:
  std::vector<Engine::Ref<Engine::Text>> codeLabels;  // authored
  std::int32_t codeLength = 0;                        // authored
  std::string enteredCode;
};

// Achieves `eventToAchieveOnValidateCode` the first time the screen's entered code equals the code
// registered for `passwordID` at that moment; an empty code never matches. One-shot.
class AchieveCheckableEventOnEnterScreenCode final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventOnEnterScreenCode>& t);
  void Inject(Engine::Resolver& r) override;

 protected:
  void Start() override;

 private:
  void OnEnteredCode(const std::string& code);

  Engine::Ref<CodeScreen> codeScreen;                                          // authored
  std::string eventToAchieveOnValidateCode;                                    // authored
  std::string passwordID;                                                      // authored
  IPasswordsProvider* passwordsProvider = nullptr;                             // injected
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Engine::Subscription onEnteredCode;
};

}  // namespace Orvalis::Game::Interaction
