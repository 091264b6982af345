/*
 * Declares three responses that share one shape: an authored reference to a CodeScreen and a
 * DoOnInteract that makes a single call on it. Keys work together by referring to the same screen,
 * not to one another.
 */
#pragma once
// The keys of the in-world keypad: each an interaction response on its own object.
#include <string>

#include "interaction/codes/CodeScreen.h"
#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

class AddCaracterToCodeScreenOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<AddCaracterToCodeScreenOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  // Text this key adds at each press; it is empty until authored.
  std::string caracter;               // authored
  // The screen is reached through a reference that may be empty, so it is fetched and checked at
  // each press.
  Engine::Ref<CodeScreen> codeScreen;  // authored
};

class ClearCodeScreenOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ClearCodeScreenOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<CodeScreen> codeScreen;  // authored
};

class EnterCodeScreenOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<EnterCodeScreenOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<CodeScreen> codeScreen;  // authored
};

}  // namespace Orvalis::Game::Interaction
