#pragma once
// The code generators. A draw appends `passwordLenght` numbers drawn from [min, max) in decimal,
// keeps the first `passwordLenght` characters, and draws again while the code equals the previous
// one. When the authored values allow a single code only (a length below 1, a range of one
// number), or no different code turns up within `MaxRedraws` draws, the repeated code is kept and
// a warning names the generator: the next game must start whatever the data says.
// Every draw registers the code under its id, logs it and raises OnPasswordGenerated.
// The numbers come from the random stream of the code's id, so a code lock added to a level leaves
// every other random outcome of a run (patrols, variations) as it was.
#include <cstdint>
#include <optional>
#include <string>

#include "interaction/codes/IPasswordGenerator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game {
class GameTimer;
}
namespace Orvalis::Game::Data {
class ByDifficultyIntProvider;
}

namespace Orvalis::Game::Interaction {

class IPasswordsProvider;

class CodePasswordGeneratorBasic : public Engine::Component, public IPasswordGenerator {
 public:
  static constexpr int MaxRedraws = 1000;
  static void Reflect(Engine::TypeBuilder<CodePasswordGeneratorBasic>& t);
  void Inject(Engine::Resolver& r) override;
  void GeneratePassword() override;
  const std::optional<std::string>& PreviousCode() const { return previousCode; }

 protected:
  std::string passwordIDName;       // authored
  std::int32_t min = 0;             // authored
  std::int32_t max = 0;             // authored
  std::int32_t passwordLenght = 0;  // authored

 private:
  std::string Draw() const;
  bool SingleCodePossible() const;

  IPasswordsProvider* passwordsProvider = nullptr;  // injected
  std::optional<std::string> previousCode;
};

// Takes its id, range and length from its own fields at every draw.
class CodePasswordGenerator final : public CodePasswordGeneratorBasic {
 public:
  static void Reflect(Engine::TypeBuilder<CodePasswordGenerator>& t);
  void GeneratePassword() override;

 private:
  std::string passwordID;                // authored
  std::int32_t minValue = 0;             // authored
  std::int32_t maxValue = 0;             // authored
  std::int32_t passwordLenghtValue = 0;  // authored
};

// As CodePasswordGenerator, with the length set for the current difficulty mode (0 when the
// provider has no entry for it, or there is no provider).
class CodePasswordGeneratorDifficultyAdaptable final : public CodePasswordGeneratorBasic {
 public:
  static void Reflect(Engine::TypeBuilder<CodePasswordGeneratorDifficultyAdaptable>& t);
  void GeneratePassword() override;

 private:
  std::string passwordID;                                          // authored
  std::int32_t minValue = 0;                                       // authored
  std::int32_t maxValue = 0;                                       // authored
  Engine::Ref<Data::ByDifficultyIntProvider> passwordLenghtValue;  // authored
};

// Makes its generator draw each time its game timer begins, whatever the run's length.
class GenerateCodePasswordOnGameTimerBegin final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<GenerateCodePasswordOnGameTimerBegin>& t);

 protected:
  void Start() override;

 private:
  Engine::Ref<GameTimer> gameTimer;                                  // authored
  Engine::Ref<CodePasswordGeneratorBasic> codePasswordGenerator;  // authored
  Engine::Subscription onTimerBegin;
};

}  // namespace Orvalis::Game::Interaction
