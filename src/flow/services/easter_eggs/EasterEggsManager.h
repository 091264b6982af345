#pragma once
// The level's hidden name entry. A name typed on the device keyboard (`keyboard`) is kept as the
// player's name; when it matches an entry's `channelKey`, ignoring letter case, the checkable
// event `eventToAchieveOnActivateChannel` is achieved and OnActivateYoutuberSuccess is raised
// with the name as typed; otherwise OnActivateYoutuberFail. The match is remembered only as
// that event, until the checkable events are reset.
#include <string>
#include <vector>

#include "flow/services/easter_eggs/EasterEggData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Game::Interaction {
class IDeviceKeyboardText;
}

namespace Orvalis::Data {

class ISettings;

class EasterEggsManager final : public Engine::Component {
 public:
  // The manager whose object was created last; null once it is destroyed.
  static EasterEggsManager* Instance() { return instance.Get(); }

  Engine::Event<const std::string&> OnActivateYoutuberSuccess;
  Engine::Event<> OnActivateYoutuberFail;

  // Stores the text as ISettings.PlayerName, then looks it up (see the header comment).
  void OnIntroduceName(const std::string& text);
  // Enters `testName`, for debugging from a control.
  void IntroduceTestName();
  // The first entry, in list order, whose `channelKey` equals the text once both are lowered;
  // null when none does.
  const EasterEggData* GetChannelByName(const std::string& text) const;
  // Achieves `eventToAchieveOnActivateChannel`; the entry is not used.
  void OnActivateChannel(const EasterEggData& entry);
  bool YoutuberEnabled() const;
  // Logs one text with a line "channelKey,channelName,iconURL\r\n" per entry from position 151 on.
  void PrintEasterEggs() const;

  const std::vector<EasterEggData>& EasterEggs() const { return easterEggs; }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<EasterEggsManager>& t);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static inline Engine::Ref<EasterEggsManager> instance;

  // Authored fields.
  std::vector<EasterEggData> easterEggs;
  Engine::Ref<Engine::Text> nameLabel;  // not read
  Engine::Ref<Game::Interaction::IDeviceKeyboardText> keyboard;
  std::string testName;
  std::string eventToAchieveOnActivateChannel;

  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  ISettings* settings = nullptr;                                                // injected
  Engine::Subscription onKeyboardText;
};

}  // namespace Orvalis::Data
