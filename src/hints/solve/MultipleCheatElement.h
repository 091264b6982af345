#pragma once
// A solve-it element that stands for whichever element its selector answers, asked anew at every
// use; only the selected element's consequences run, through its own step.
#include "hints/solve/CheatElement.h"
#include "platform/core/Ref.h"

namespace Orvalis::Data::Progression::Cheat {

class CheatElementSelector;

class MultipleCheatElement final : public CheatElement {
 public:
  std::string Name() const override;
  glm::vec3 ElementPosition() override;
  Engine::Task<> DoCheat(Engine::CancellationToken token) override;
  static void Reflect(Engine::TypeBuilder<MultipleCheatElement>& t);

 private:
  ICheatElement& Selected() const;
  Engine::Ref<CheatElementSelector> cheatElementSelector;  // authored
};

}  // namespace Orvalis::Data::Progression::Cheat
