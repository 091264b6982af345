/*
 * Forwards a press on a keypad object to the CodeScreen it refers to: one response adds text, one
 * clears, one enters. The keys keep no state of their own, so what has been typed and what a press
 * leads to is up to the screen. A key whose screen reference is empty does nothing, and its
 * interaction still completes at once.
 */
#include "responses/codes/CodeScreenKeys.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Interaction {

Engine::Task<> AddCaracterToCodeScreenOnInteract::DoOnInteract(Engine::CancellationToken) {
  // The authored string is handed over whole, whatever its length; nothing here cuts it to one
  // character.
  if (CodeScreen* screen = codeScreen.Get()) screen->AddCaracter(caracter);
  return Engine::Task<>::CompletedTask();
}

void AddCaracterToCodeScreenOnInteract::Reflect(Engine::TypeBuilder<AddCaracterToCodeScreenOnInteract>& t) {
  t.Field("caracter", &AddCaracterToCodeScreenOnInteract::caracter)
      .Field("codeScreen", &AddCaracterToCodeScreenOnInteract::codeScreen);
}

BRASK_REGISTER_COMPONENT(AddCaracterToCodeScreenOnInteract);

Engine::Task<> ClearCodeScreenOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (CodeScreen* screen = codeScreen.Get()) screen->PressClear();
  return Engine::Task<>::CompletedTask();
}

void ClearCodeScreenOnInteract::Reflect(Engine::TypeBuilder<ClearCodeScreenOnInteract>& t) {
  t.Field("codeScreen", &ClearCodeScreenOnInteract::codeScreen);
}

BRASK_REGISTER_COMPONENT(ClearCodeScreenOnInteract);

Engine::Task<> EnterCodeScreenOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (CodeScreen* screen = codeScreen.Get()) screen->PressEnterCode();
  return Engine::Task<>::CompletedTask();
}

void EnterCodeScreenOnInteract::Reflect(Engine::TypeBuilder<EnterCodeScreenOnInteract>& t) {
  t.Field("codeScreen", &EnterCodeScreenOnInteract::codeScreen);
}

BRASK_REGISTER_COMPONENT(EnterCodeScreenOnInteract);

}  // namespace Orvalis::Game::Interaction
