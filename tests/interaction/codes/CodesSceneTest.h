#pragma once
// The code-lock fixture: the interaction scene with game time, the real codes registry and
// settings, a player double and a control scheme whose overlays a test fills (the code-entry
// screen among them). Random numbers start from a fixed seed.
#include <string>

#include "core/ServiceDoubles.h"
#include "core/data/Settings.h"
#include "core/utils/TimeAdapter.h"
#include "interaction/InteractionSceneTest.h"
#include "interaction/codes/PasswordsProvider.h"
#include "platform/core/math/Random.h"

namespace Orvalis::Testing {

class CodesSceneTest : public InteractionSceneTest {
 public:
  Utils::TimeAdapter& time = Add<Utils::TimeAdapter>();
  Game::Interaction::PasswordsProvider passwords;
  Data::Settings settings;
  FakePlayer player;
  FakeGameInputControllerManager input;

  CodesSceneTest() {
    Engine::Random::InitState(20261228);
    services.Bind<Utils::ITimeAdapter>().FromInstance(time);
    services.Bind<Game::Interaction::IPasswordsProvider>().FromInstance(passwords);
    services.Bind<Data::ISettings>().FromInstance(settings);
    services.Bind<Game::Player::IPlayer>().FromInstance(player);
    services.Bind<Game::Input::IGameInputControllerManager>().FromInstance(input);
  }

  std::string Code(const std::string& id) { return passwords.GetPassword(id).value_or("<none>"); }
};

}  // namespace Orvalis::Testing
