#pragma once
// Shows a drawn code on number displays when its object starts: three displays of `meshFilters`,
// drawn at random, are hidden, and the remaining display i, in list order, gets the mesh of
// digit i of the code of `passwordID` (`numberMeshes` indexed by digit). Displays past the code
// keep their mesh. A code that is not all digits, a digit without a mesh, or a code longer than
// the displays left is a level-data error: it is reported and no display changes.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Mesh;
class MeshFilter;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::Interaction {
class IPasswordsProvider;
}

namespace Orvalis::Game::Puzzles {

class MuseumNumbersConfigurator final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<MuseumNumbersConfigurator>& t);
  void Inject(Engine::Resolver& resolver) override;
  // The start's steps with `testCode` as the code id.
  void Test();

 protected:
  void Start() override { Configure(passwordID); }

 private:
  void Configure(const std::string& codeId);

  // Authored fields.
  std::string passwordID;
  std::vector<std::shared_ptr<Engine::Mesh>> numberMeshes;
  std::vector<Engine::Ref<Engine::MeshFilter>> meshFilters;
  std::string testCode;

  Interaction::IPasswordsProvider* passwordsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Puzzles
