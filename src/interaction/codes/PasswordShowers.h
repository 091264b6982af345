#pragma once
// The code showers and what feeds them: digits drawn on mesh holders or picked from sets of
// objects, a generator's new code shown on its object's shower, the ball that rolls to a digit
// shown on a mesh shower, and the notes that show a code as a message. A code longer than a
// shower's places leaves its last digits unshown; a shorter one leaves the last places empty.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "interaction/codes/IPasswordShower.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class GameObject;
class Mesh;
class MeshFilter;
class Transform;
}  // namespace Engine

namespace Orvalis::Game::Interaction {

class IPasswordsProvider;
class CodePasswordGeneratorBasic;

// Holder i shows meshes[d] for the digit d at position i; digits without a mesh leave it empty.
class MeshesPasswordShower final : public Engine::Component, public IPasswordShower {
 public:
  static void Reflect(Engine::TypeBuilder<MeshesPasswordShower>& t);
  void ShowPassword(const std::string& code) override;
  bool ShowDigitIfMatch(const std::string& code, char digit, std::int32_t nDigit) override;
  void Reset() override;

 private:
  // Holder i, or null when there is none or it is gone.
  Engine::MeshFilter* Holder(std::int32_t i) const;
  std::shared_ptr<Engine::Mesh> MeshOf(std::int32_t digit) const;

  std::vector<Engine::Ref<Engine::MeshFilter>> meshFilters;  // authored
  std::vector<std::shared_ptr<Engine::Mesh>> meshes;          // authored
};

// List i stands for position i: its object d is switched on for the digit d.
class GameObjectsPasswordShower final : public Engine::Component, public IPasswordShower {
 public:
  struct ListOfObjects {
    static void Reflect(Engine::TypeBuilder<ListOfObjects>& t);
    std::vector<Engine::Ref<Engine::GameObject>> GameObjects;
  };
  static void Reflect(Engine::TypeBuilder<GameObjectsPasswordShower>& t);
  void ShowPassword(const std::string& code) override;
  bool ShowDigitIfMatch(const std::string& code, char digit, std::int32_t nDigit) override;
  void Reset() override;

 private:
  Engine::GameObject* ObjectFor(size_t position, std::int32_t digit) const;

  std::vector<ListOfObjects> gameObjectsToShow;  // authored
};

// Shows each code its generator draws on the shower of its own object (none: nothing).
class ShowPasswordOnGenerate final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ShowPasswordOnGenerate>& t);

 protected:
  void Start() override;

 private:
  Engine::Ref<CodePasswordGeneratorBasic> codePasswordGenerator;  // authored
  Engine::Subscription onGenerated;
};

}  // namespace Orvalis::Game::Interaction

namespace Tolve::Game::Interaction {

// Each digit shown on the mesh shower drops a ball from that digit's slot (0.08 down in 0.3 s)
// and rolls it to the digit's place in the code (0.1 s, linear). Indices without a point or ball
// are skipped.
class DoCustomAnimationOnShowDigit final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<DoCustomAnimationOnShowDigit>& t);

 protected:
  void Start() override;

 private:
  void OnShowingDigit(std::int32_t value, std::int32_t position);

  Engine::Ref<Orvalis::Game::Interaction::MeshesPasswordShower> passwordShower;          // authored
  std::vector<Engine::Ref<Engine::Transform>> originTransforms;  // authored
  std::vector<Engine::Ref<Engine::Transform>> ballsTransforms;   // authored
  std::vector<Engine::Ref<Engine::Transform>> destTransforms;    // authored
  Engine::Subscription onShowingDigit;
};

}  // namespace Tolve::Game::Interaction
