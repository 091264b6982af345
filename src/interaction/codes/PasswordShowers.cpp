/*
 * Draws codes in the scene in two ways, by setting meshes on holders or by switching on prepared
 * objects. Either shower takes a whole code at once, or a single digit that is first compared with
 * the code at its position and announced through OnShowingDigit before it appears. Two further
 * components react to events: one passes a generator's new code to the shower on its own object,
 * the other answers a mesh shower's announcement by moving a ball. Both subscribe in Start, and an
 * unset source reference leaves them idle.
 */
#include "interaction/codes/PasswordShowers.h"

#include <glm/glm.hpp>

#include "interaction/codes/CodePasswordGenerator.h"
#include "interaction/codes/IPasswordsProvider.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"

namespace Orvalis::Game::Interaction {

namespace {

// Whether `code` holds `digit` at `nDigit`.
bool Matches(const std::string& code, char digit, std::int32_t nDigit) {
  // For the code "472", '7' matches at 1 but not at 0; positions -1 and 3 give false instead of
  // reading outside the string.
  return nDigit >= 0 && static_cast<size_t>(nDigit) < code.size() && code[static_cast<size_t>(nDigit)] == digit;
}

}  // namespace

Engine::MeshFilter* MeshesPasswordShower::Holder(std::int32_t i) const {
  if (i < 0 || static_cast<size_t>(i) >= meshFilters.size()) return nullptr;
  return meshFilters[static_cast<size_t>(i)].Get();
}

// Null stands both for a value outside the list and for an empty slot in it, so callers need a
// single test.
std::shared_ptr<Engine::Mesh> MeshesPasswordShower::MeshOf(std::int32_t digit) const {
  if (digit < 0 || static_cast<size_t>(digit) >= meshes.size()) return nullptr;
  return meshes[static_cast<size_t>(digit)];
}

void MeshesPasswordShower::Reset() {
  for (const auto& holder : meshFilters)
    if (Engine::MeshFilter* filter = holder.Get()) filter->SetMesh(nullptr);
}

void MeshesPasswordShower::ShowPassword(const std::string& code) {
  // Clears first, because the loop touches only the positions the new code has: after "4711",
  // showing "52" must not leave the old meshes on holders 2 and 3.
  Reset();
  for (size_t i = 0; i < code.size(); ++i) {
    auto mesh = MeshOf(DigitValue(code[i]));
    // A digit without a mesh is skipped but still uses up its position, so later digits stay on
    // their own holders.
    if (!mesh) continue;
    if (Engine::MeshFilter* holder = Holder(static_cast<std::int32_t>(i))) holder->SetMesh(std::move(mesh));
  }
}

bool MeshesPasswordShower::ShowDigitIfMatch(const std::string& code, char digit, std::int32_t nDigit) {
  if (!Matches(code, digit, nDigit)) return false;
  const std::int32_t value = DigitValue(digit);
  auto mesh = MeshOf(value);
  // The result tells whether the digit matched, not whether anything was drawn: a right digit
  // without a mesh returns true, with no event.
  if (!mesh) return true;
  // Raised before the holder is looked up, so a position without a holder is still announced.
  OnShowingDigit.Raise(value, nDigit);
  if (Engine::MeshFilter* holder = Holder(nDigit)) holder->SetMesh(std::move(mesh));
  return true;
}

void MeshesPasswordShower::Reflect(Engine::TypeBuilder<MeshesPasswordShower>& t) {
  t.Field("meshFilters", &MeshesPasswordShower::meshFilters).Field("meshes", &MeshesPasswordShower::meshes);
}

BRASK_REGISTER_COMPONENT(MeshesPasswordShower);

// The position picks the list and the digit picks the object inside it: digit 7 at position 1 is
// gameObjectsToShow[1].GameObjects[7]. Lists may differ in length, so the digit is checked against
// its own list.
Engine::GameObject* GameObjectsPasswordShower::ObjectFor(size_t position, std::int32_t digit) const {
  if (position >= gameObjectsToShow.size() || digit < 0) return nullptr;
  const auto& objects = gameObjectsToShow[position].GameObjects;
  if (static_cast<size_t>(digit) >= objects.size()) return nullptr;
  return objects[static_cast<size_t>(digit)].Get();
}

void GameObjectsPasswordShower::Reset() {
  for (const ListOfObjects& list : gameObjectsToShow)
    for (const auto& object : list.GameObjects)
      if (Engine::GameObject* go = object.Get()) go->SetActive(false);
}

void GameObjectsPasswordShower::ShowPassword(const std::string& code) {
  // Every digit has an object of its own, so without this the previous code's objects would stay
  // on beside the new ones.
  Reset();
  for (size_t i = 0; i < gameObjectsToShow.size() && i < code.size(); ++i)
    if (Engine::GameObject* go = ObjectFor(i, DigitValue(code[i]))) go->SetActive(true);
}

bool GameObjectsPasswordShower::ShowDigitIfMatch(const std::string& code, char digit, std::int32_t nDigit) {
  if (!Matches(code, digit, nDigit)) return false;
  const std::int32_t value = DigitValue(digit);
  Engine::GameObject* go = ObjectFor(static_cast<size_t>(nDigit), value);
  // Still a match for the caller, but a position without a list, or a digit without an object, is
  // neither announced nor shown.
  if (!go) return true;
  OnShowingDigit.Raise(value, nDigit);
  go->SetActive(true);
  return true;
}

void GameObjectsPasswordShower::ListOfObjects::Reflect(Engine::TypeBuilder<ListOfObjects>& t) {
  t.Field("GameObjects", &ListOfObjects::GameObjects);
}

void GameObjectsPasswordShower::Reflect(Engine::TypeBuilder<GameObjectsPasswordShower>& t) {
  t.Field("gameObjectsToShow", &GameObjectsPasswordShower::gameObjectsToShow);
}

BRASK_REGISTER_COMPONENT(GameObjectsPasswordShower);

void ShowPasswordOnGenerate::Start() {
  if (CodePasswordGeneratorBasic* generator = codePasswordGenerator.Get())
    onGenerated = generator->OnPasswordGenerated.Add([this](const std::string&, const std::string& code) {
      // The shower is looked up on each event rather than kept from Start. Only the event's second
      // argument, the code, is used.
      if (IPasswordShower* shower = GetComponent<IPasswordShower>()) shower->ShowPassword(code);
    });
}

void ShowPasswordOnGenerate::Reflect(Engine::TypeBuilder<ShowPasswordOnGenerate>& t) {
  t.Field("codePasswordGenerator", &ShowPasswordOnGenerate::codePasswordGenerator);
}

BRASK_REGISTER_COMPONENT(ShowPasswordOnGenerate);

}  // namespace Orvalis::Game::Interaction

namespace Tolve::Game::Interaction {

namespace {
template <class T>
T* At(const std::vector<Engine::Ref<T>>& list, std::int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= list.size()) return nullptr;
  return list[static_cast<size_t>(i)].Get();
}
}  // namespace

void DoCustomAnimationOnShowDigit::Start() {
  if (auto* shower = passwordShower.Get())
    onShowingDigit = shower->OnShowingDigit.Add([this](std::int32_t v, std::int32_t p) { OnShowingDigit(v, p); });
}

// The two indices address different lists: the value picks the origin, the position picks both
// ball and destination. Digit 7 at position 2 uses originTransforms[7], ballsTransforms[2] and
// destTransforms[2].
void DoCustomAnimationOnShowDigit::OnShowingDigit(std::int32_t value, std::int32_t position) {
  Engine::Transform* ball = At(ballsTransforms, position);
  Engine::Transform* origin = At(originTransforms, value);
  Engine::Transform* dest = At(destTransforms, position);
  // Tested before anything moves, so a ball with an incomplete set of points stays where it is.
  if (!ball || !origin || !dest) return;
  ball->SetPositionAndRotation(origin->Position(), origin->Rotation());
  auto roll = Engine::Sequence::Create();
  // Both targets are computed here, so points that move later are not followed. With an origin at
  // height 1.50 the ball first sinks to 1.42, then heads for the destination, 0.4 s in all.
  roll->Append(Engine::DOMove(*ball, origin->Position() - glm::vec3(0.0f, 0.08f, 0.0f), 0.3f)->Handle())
      .Append(Engine::DOMove(*ball, dest->Position(), 0.1f)->SetEase(Engine::Ease::Linear).Handle());
}

void DoCustomAnimationOnShowDigit::Reflect(Engine::TypeBuilder<DoCustomAnimationOnShowDigit>& t) {
  t.Field("passwordShower", &DoCustomAnimationOnShowDigit::passwordShower)
      .Field("originTransforms", &DoCustomAnimationOnShowDigit::originTransforms)
      .Field("ballsTransforms", &DoCustomAnimationOnShowDigit::ballsTransforms)
      .Field("destTransforms", &DoCustomAnimationOnShowDigit::destTransforms);
}

BRASK_REGISTER_COMPONENT(DoCustomAnimationOnShowDigit);

}  // namespace Tolve::Game::Interaction
