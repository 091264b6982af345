/*
 * Turns a code into digit meshes on a random subset of displays. Configure fetches the code,
 * checks it completely, and only then hides displays and sets meshes. Start and Test both go
 * through it and differ only in the code id. Inject has to run first, because Configure uses the
 * provider without a null check.
 */
#include "world/puzzles/setup/MuseumNumbersConfigurator.h"

#include <fmt/format.h>

#include "interaction/codes/IPasswordsProvider.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/mesh/MeshFilter.h"

namespace Orvalis::Game::Puzzles {

namespace {
constexpr std::size_t kHiddenDisplays = 3;
}

void MuseumNumbersConfigurator::Inject(Engine::Resolver& resolver) {
  passwordsProvider = &resolver.Resolve<Interaction::IPasswordsProvider>();
}

void MuseumNumbersConfigurator::Test() { Configure(testCode); }

void MuseumNumbersConfigurator::Configure(const std::string& codeId) {
  const std::string code = passwordsProvider->GetPassword(codeId).value_or("");
  if (meshFilters.size() < kHiddenDisplays + code.size()) {
    Engine::Debug::LogError(fmt::format("{}: 'meshFilters' has {} displays; the code '{}' of '{}' needs {}", Name(),
                                        meshFilters.size(), code, codeId, kHiddenDisplays + code.size()));
    return;
  }
  // The whole code is checked before the first change, so a bad last character cannot leave half a
  // code showing. With eight meshes, '7' passes and '8' is refused.
  for (char c : code) {
    const bool digit = c >= '0' && c <= '9';
    if (!digit || static_cast<std::size_t>(c - '0') >= numberMeshes.size()) {
      Engine::Debug::LogError(fmt::format("{}: the code '{}' of '{}' has a character without a mesh in 'numberMeshes'",
                                          Name(), code, codeId));
      return;
    }
  }
  // The draws erase from a copy, so the authored list keeps all its displays.
  std::vector<Engine::Ref<Engine::MeshFilter>> displays = meshFilters;
  for (std::size_t i = 0; i < kHiddenDisplays; ++i) {
    const auto pick = static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(displays.size())));
    if (Engine::MeshFilter* hidden = displays[pick].Get()) hidden->gameObject().SetActive(false);
    // Erasing prevents a second draw of the same display and keeps the rest in order. With
    // displays 0 to 4, code "42" and picks 1, 1, 2, displays 1, 2 and 4 are hidden; 0 shows 4 and
    // 3 shows 2.
    displays.erase(displays.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  for (std::size_t i = 0; i < code.size(); ++i)
    if (Engine::MeshFilter* display = displays[i].Get())
      display->SetMesh(numberMeshes[static_cast<std::size_t>(code[i] - '0')]);
}

void MuseumNumbersConfigurator::Reflect(Engine::TypeBuilder<MuseumNumbersConfigurator>& t) {
  t.Field("passwordID", &MuseumNumbersConfigurator::passwordID)
      .Field("numberMeshes", &MuseumNumbersConfigurator::numberMeshes)
      .Field("meshFilters", &MuseumNumbersConfigurator::meshFilters)
      .Field("testCode", &MuseumNumbersConfigurator::testCode);
}

BRASK_REGISTER_COMPONENT(MuseumNumbersConfigurator);

}  // namespace Orvalis::Game::Puzzles
