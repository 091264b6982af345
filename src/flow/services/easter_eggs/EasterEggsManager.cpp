/*
 * Turns a typed name into an outcome: the keyboard event leads to OnIntroduceName, which stores
 * the text, searches the entries and raises one of two events. On a match the checkable event is
 * achieved before the success event is raised, so listeners run after the achievement. Names are
 * compared after lowering their UTF-8 text with the range rules below. Inject has to come before a
 * name is entered or YoutuberEnabled is asked, since both use the injected services.
 */
#include "flow/services/easter_eggs/EasterEggsManager.h"

#include <fmt/format.h>

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/data/ISettings.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Text.h"
#include "responses/IDeviceKeyboardText.h"

namespace Orvalis::Data {
namespace {

// Zero-based: a list of 152 entries prints only its last one, and a shorter list logs an empty
// text.
constexpr size_t kFirstPrintedEntry = 151;

// Lower case as the invariant culture gives it for the scripts names are typed in: ASCII,
// Latin-1, Latin Extended-A, Greek and Cyrillic. Other characters stay as they are.
char32_t Lower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c < 0x80) return c;
  // U+00D7, the multiplication sign, sits among the capitals but has no lower case.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  // Has to precede the pair rule below, which would turn U+0130 into U+0131, the dotless i.
  if (c == 0x130) return U'i';
  // Capitals are even here and their small letter follows: U+0100 becomes U+0101, while U+0101
  // stays.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c % 2 == 0 ? c + 1 : c;
  // In these ranges the capitals are odd instead: U+0141 becomes U+0142.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 == 1 ? c + 1 : c;
  if (c == 0x178) return 0xFF;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  // These capitals lie 80 below their small letters, not 32: U+0401 becomes U+0451.
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Lowers the letters above in UTF-8 text; any other byte sequence is copied unchanged.
std::string ToLower(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
      out += static_cast<char>(Lower(b0));
      ++i;
      continue;
    }
    // Only two-byte sequences hold letters that change (U+0080 to U+07FF).
    if ((b0 & 0xE0) == 0xC0 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
      // Five bits come from the first byte and six from the second: 0xC3 0x89 gives U+00C9, which
      // is lowered to U+00E9 and written as 0xC3 0xA9.
      const char32_t c = (static_cast<char32_t>(b0 & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
      // A smaller value in two bytes is not valid UTF-8, so it falls through and its bytes are
      // copied as they are.
      if (c >= 0x80) {
        AppendUtf8(out, Lower(c));
        i += 2;
        continue;
      }
    }
    // Longer sequences pass through here one byte at a time, as their continuation bytes match
    // neither test above.
    out += text[i];
    ++i;
  }
  return out;
}

}  // namespace

void EasterEggsManager::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
  settings = &resolver.Resolve<ISettings>();
}

void EasterEggsManager::Awake() { instance = this; }

void EasterEggsManager::Start() {
  Game::Interaction::IDeviceKeyboardText* source = keyboard.Get();
  if (!source) {
    Engine::Debug::LogWarning(fmt::format("{}: 'keyboard' is missing; no name can be typed", Name()));
    return;
  }
  onKeyboardText = source->OnIntroduceTextInKeyboard.Add([this](const std::string& text) { OnIntroduceName(text); });
}

void EasterEggsManager::OnDestroy() { onKeyboardText.Reset(); }

void EasterEggsManager::OnIntroduceName(const std::string& text) {
  settings->SetPlayerName(text);
  // The lookup and the success event use what the settings give back, not the argument.
  const std::string name = settings->PlayerName();
  if (const EasterEggData* entry = GetChannelByName(name)) {
    OnActivateChannel(*entry);
    OnActivateYoutuberSuccess.Raise(name);
  } else {
    OnActivateYoutuberFail.Raise();
  }
}

void EasterEggsManager::IntroduceTestName() { OnIntroduceName(testName); }

// The result points into easterEggs, so it holds only while that list is unchanged. An empty text
// matches an entry whose channelKey is empty.
const EasterEggData* EasterEggsManager::GetChannelByName(const std::string& text) const {
  const std::string lowered = ToLower(text);
  for (const EasterEggData& entry : easterEggs)
    if (ToLower(entry.channelKey) == lowered) return &entry;
  return nullptr;
}

void EasterEggsManager::OnActivateChannel(const EasterEggData&) {
  checkableEventsProvider->GetCheckableEvent(eventToAchieveOnActivateChannel)->Achieve();
}

// Asks for the same checkable event that OnActivateChannel achieves; the two have to keep using
// one name.
bool EasterEggsManager::YoutuberEnabled() const {
  return checkableEventsProvider->GetCheckableEvent(eventToAchieveOnActivateChannel)->Achieved();
}

void EasterEggsManager::PrintEasterEggs() const {
  std::string text;
  for (size_t i = kFirstPrintedEntry; i < easterEggs.size(); ++i)
    text += easterEggs[i].channelKey + "," + easterEggs[i].channelName + "," + easterEggs[i].iconURL + "\r\n";
  Engine::Debug::Log(text);
}

void EasterEggsManager::Reflect(Engine::TypeBuilder<EasterEggsManager>& t) {
  t.Field("easterEggs", &EasterEggsManager::easterEggs)
      .Field("nameLabel", &EasterEggsManager::nameLabel)
      .Field("keyboard", &EasterEggsManager::keyboard)
      .Field("testName", &EasterEggsManager::testName)
      .Field("eventToAchieveOnActivateChannel", &EasterEggsManager::eventToAchieveOnActivateChannel);
}

BRASK_REGISTER_COMPONENT(EasterEggsManager);

}  // namespace Orvalis::Data
