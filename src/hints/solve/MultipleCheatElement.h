#pragma once
// A solve-it element that stands for whichever element its selector answers, asked anew at every
// use; only the selected element's consequences run, through its own step. Any selector will do:
// a selector component of the solve-it aid or a puzzle's own (the card reader's locker choice).
#include "hints/solve/CheatElement.h"
#include "platform/core/Ref.h"

namespace Orvalis::Data::Progression::Cheat {

class MultipleCheatElement final : public CheatElement {
 public:
  std::string Name() const override;
  glm::vec3 ElementPosition() override;
  Engine::Task<> DoCheat(Engine::CancellationToken token) override;
  static void Reflect(Engine::TypeBuilder<MultipleCheatElement>& t);

 private:
  ICheatElement& Selected() const;
  Engine::Ref<ICheatElementSelector> cheatElementSelector;  // authored
};

}  // namespace Orvalis::Data::Progression::Cheat
