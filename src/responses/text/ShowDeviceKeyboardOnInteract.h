#pragma once
// Opens the device keyboard, empty and on one line, and holds its object until it closes (done,
// cancelled or focus lost), looking every 10 ms of real time; then raises OnIntroduceTextInKeyboard
// once with the text as typed.

#include "responses/IDeviceKeyboardText.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

class ShowDeviceKeyboardOnInteract final : public OnInteract, public IDeviceKeyboardText {
 public:
  static void Reflect(Engine::TypeBuilder<ShowDeviceKeyboardOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
};

}  // namespace Orvalis::Game::Interaction
