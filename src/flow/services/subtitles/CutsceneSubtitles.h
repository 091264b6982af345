#pragma once
// Shows a cutscene's lines, localized, on the HUD's subtitle view for 0.15 s per UTF-16 unit of
// the localized text, and its title (when it has one) on the top line for 6 s whether or not
// subtitles are on. Lines show only while the Subtitles option is on and the subtitles are not
// paused; otherwise the line counters stand still. A line signal past the last line of its list
// shows nothing and says so. Without a subtitle view among the canvas root's views nothing shows.
#include <memory>
#include <string>
#include <vector>

#include "flow/services/subtitles/ICutsceneSubtitles.h"
#include "flow/services/subtitles/SubtitleText.h"
#include "platform/async/CancellationToken.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Views {
class ICanvasRoot;
class ISubtitleView;
}  // namespace Orvalis::Views

namespace Orvalis::Game {

class ILocalizationService;

class CutsceneSubtitles final : public Engine::Component, public ICutsceneSubtitles {
 public:
  using Lines = std::vector<std::shared_ptr<ISubtitleText>>;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<CutsceneSubtitles>& t);

  const Lines& Subtitles() const { return mainLines; }
  void SetSubtitles(Lines value) { mainLines = std::move(value); }
  const Lines& SecondarySubtitles() const { return secondaryLines; }
  void SetSecondarySubtitles(Lines value) { secondaryLines = std::move(value); }

  bool Paused() const override { return paused; }
  void SetPaused(bool value) override { paused = value; }
  void StopSubtitles() override;
  void StartSubtitles() override;
  void ShowSubtitle() override;
  void EndSubtitles() override;
  void ShowSecondarySubtitle() override;

  // Editing aid that no part of the game calls: gives the signal receiver on this object one
  // reaction per subtitle signal (start, show, end, loaded by name from the built-in resources),
  // each calling ShowSubtitle. A receiver that already has reactions is left as it is.
  void Config();

  // Seconds a localized text stays on screen: durationPerCaracter per UTF-16 unit.
  float DisplaySeconds(const std::string& text) const;

 protected:
  void Awake() override;

 private:
  enum class Line { Main, Secondary };
  void ShowLine(Line line);

  Lines mainLines;
  Lines secondaryLines;
  std::string cutsceneTitle;  // authored
  bool paused = false;
  std::vector<SubtitleText> subtitles;           // authored
  std::vector<SubtitleText> secondarySubtitles;  // authored
  Data::ISettings* settings = nullptr;                     // injected
  ILocalizationService* localizationService = nullptr;     // injected
  Views::ICanvasRoot* canvasRoot = nullptr;                // injected
  Views::ISubtitleView* subtitleView = nullptr;
  int currentSubtitleID = 0;
  int currentSecondarySubtitleID = 0;
  float durationPerCaracter = 0.15f;
  std::unique_ptr<Engine::CancellationTokenSource> cancellationTokenSource;
};

}  // namespace Orvalis::Game
