/*
 * Turns an authored range and length into a code and publishes it. The two derived generators copy
 * their own fields into the inherited ones and then call the base GeneratePassword, which draws,
 * compares with the previous code, registers the result and raises the event. The timer component
 * at the end starts that path from the timer's begin event.
 */
#include "interaction/codes/CodePasswordGenerator.h"

#include <fmt/format.h>

#include "core/game/data/ByDifficultyIntProvider.h"
#include "flow/timer/GameTimer.h"
#include "interaction/codes/IPasswordsProvider.h"
#include "platform/core/Debug.h"
#include "platform/core/math/Random.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Interaction {

void CodePasswordGeneratorBasic::Inject(Engine::Resolver& r) { passwordsProvider = &r.Resolve<IPasswordsProvider>(); }

std::string CodePasswordGeneratorBasic::Draw() const {
  std::string code;
  Engine::RandomStream numbers = Engine::Random::Stream("code " + passwordIDName);
  // Numbers of several digits make the text longer than the length: with range 8 to 12 and length
  // 4, the draws 9, 11, 8, 10 give "911810", which is cut to "9118". Each number adds at least one
  // character, so the text is not too short.
  for (std::int32_t i = 0; i < passwordLenght; ++i) code += std::to_string(numbers.Range(min, max));
  if (passwordLenght < 1) return {};
  if (code.size() > static_cast<size_t>(passwordLenght)) code.resize(static_cast<size_t>(passwordLenght));
  return code;
}

// The subtraction is done in 64 bits because the bounds may lie further apart than 32 bits can
// hold. Range 3 to 4 gives 1, a single number; 3 to 5 gives 2, so redrawing is worth trying.
bool CodePasswordGeneratorBasic::SingleCodePossible() const {
  // The platform's integer range gives `max` alone when the range holds no more than one number.
  return passwordLenght < 1 || static_cast<std::int64_t>(max) - min <= 1;
}

void CodePasswordGeneratorBasic::GeneratePassword() {
  std::string code = Draw();
  if (previousCode && code == *previousCode) {
    // The bound matters even when SingleCodePossible answers false: range 10 to 12 with length 1
    // draws 10 or 11, both cut to "1", so no redraw would ever differ.
    int redraws = 0;
    if (!SingleCodePossible())
      while (code == *previousCode && redraws < MaxRedraws) {
        code = Draw();
        ++redraws;
      }
    if (code == *previousCode)
      Engine::Debug::LogWarning(fmt::format("{}: no code other than the previous one can be drawn for '{}'; keeping it",
                                            Name(), passwordIDName));
  }
  // Stored and registered before the event, so a listener already finds the new code in
  // PreviousCode().
  previousCode = code;
  passwordsProvider->RegisterPassword(passwordIDName, code);
  Engine::Debug::Log("Código de " + passwordIDName + ": " + code);
  OnPasswordGenerated.Raise(passwordIDName, code);
}

void CodePasswordGeneratorBasic::Reflect(Engine::TypeBuilder<CodePasswordGeneratorBasic>& t) {
  t.Field("passwordIDName", &CodePasswordGeneratorBasic::passwordIDName)
      .Field("min", &CodePasswordGeneratorBasic::min)
      .Field("max", &CodePasswordGeneratorBasic::max)
      .Field("passwordLenght", &CodePasswordGeneratorBasic::passwordLenght);
}

BRASK_REGISTER_COMPONENT(CodePasswordGeneratorBasic);

void CodePasswordGenerator::GeneratePassword() {
  // Copied at every call, so a change to this component's own fields takes effect at the next
  // draw, and values left in the inherited fields are overwritten.
  passwordIDName = passwordID;
  min = minValue;
  max = maxValue;
  passwordLenght = passwordLenghtValue;
  CodePasswordGeneratorBasic::GeneratePassword();
}

void CodePasswordGenerator::Reflect(Engine::TypeBuilder<CodePasswordGenerator>& t) {
  t.Field("passwordID", &CodePasswordGenerator::passwordID)
      .Field("minValue", &CodePasswordGenerator::minValue)
      .Field("maxValue", &CodePasswordGenerator::maxValue)
      .Field("passwordLenghtValue", &CodePasswordGenerator::passwordLenghtValue);
}

BRASK_REGISTER_COMPONENT(CodePasswordGenerator);

void CodePasswordGeneratorDifficultyAdaptable::GeneratePassword() {
  passwordIDName = passwordID;
  min = minValue;
  max = maxValue;
  if (Data::ByDifficultyIntProvider* lengths = passwordLenghtValue.Get()) {
    passwordLenght = lengths->GetData();
  } else {
    Engine::Debug::LogWarning(fmt::format("{}: 'passwordLenghtValue' names no provider; using length 0", Name()));
    // Length 0 yields an empty code, which is still registered and raised. From the second call on
    // it equals the previous one, so the base adds its own warning without redrawing.
    passwordLenght = 0;
  }
  CodePasswordGeneratorBasic::GeneratePassword();
}

void CodePasswordGeneratorDifficultyAdaptable::Reflect(Engine::TypeBuilder<CodePasswordGeneratorDifficultyAdaptable>& t) {
  t.Field("passwordID", &CodePasswordGeneratorDifficultyAdaptable::passwordID)
      .Field("minValue", &CodePasswordGeneratorDifficultyAdaptable::minValue)
      .Field("maxValue", &CodePasswordGeneratorDifficultyAdaptable::maxValue)
      .Field("passwordLenghtValue", &CodePasswordGeneratorDifficultyAdaptable::passwordLenghtValue);
}

BRASK_REGISTER_COMPONENT(CodePasswordGeneratorDifficultyAdaptable);

// Without a timer nothing is subscribed. The generator is looked up at each begin, so an unset one
// is skipped then. The handler captures this, so the subscription must not outlive the component.
void GenerateCodePasswordOnGameTimerBegin::Start() {
  if (GameTimer* timer = gameTimer.Get())
    onTimerBegin = timer->OnTimerBegin.Add([this](float) {
      if (CodePasswordGeneratorBasic* generator = codePasswordGenerator.Get()) generator->GeneratePassword();
    });
}

void GenerateCodePasswordOnGameTimerBegin::Reflect(Engine::TypeBuilder<GenerateCodePasswordOnGameTimerBegin>& t) {
  t.Field("gameTimer", &GenerateCodePasswordOnGameTimerBegin::gameTimer)
      .Field("codePasswordGenerator", &GenerateCodePasswordOnGameTimerBegin::codePasswordGenerator);
}

BRASK_REGISTER_COMPONENT(GenerateCodePasswordOnGameTimerBegin);

}  // namespace Orvalis::Game::Interaction
