/*
 * Plays a cutscene's lines on a subtitle view, one per signal. Awake builds the line lists from
 * the authored fields; StartSubtitles finds the view, makes a new cancellation source and, with
 * subtitles on, rewinds both counters. Each line signal then goes through ShowLine, which
 * localizes the line, shows it and advances its counter. EndSubtitles cancels the source whose
 * token the show calls were given. StartSubtitles has to come first, as ShowLine returns while
 * there is no view.
 */
#include "flow/services/subtitles/CutsceneSubtitles.h"

#include <fmt/format.h>

#include "core/data/ISettings.h"
#include "core/services/ILocalizationService.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/level/assets/Resources.h"
#include "platform/reflection/Reflection.h"
#include "platform/sequencer/SignalReactions.h"
#include "platform/sequencer/SignalReceiver.h"
#include "screens/ISubtitleView.h"

namespace Orvalis::Game {

namespace {
constexpr float TitleSeconds = 6.0f;
// All four components 0: the view's message takes its own default colour.
constexpr Engine::Color DefaultColor{0.0f, 0.0f, 0.0f, 0.0f};

// A subtitle's length counts UTF-16 units (a character outside the basic plane is two).
size_t Utf16Length(const std::string& text) {
  size_t units = 0;
  // Reads UTF-8 byte by byte: a lead byte counts one unit, or two from 0xF0 up, where four-byte
  // sequences start. The bytes C3 A9 give 1, and F0 9F 98 80 give 2.
  for (unsigned char c : text) {
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}
}  // namespace

void CutsceneSubtitles::Inject(Engine::Resolver& resolver) {
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
  settings = &resolver.Resolve<Data::ISettings>();
  localizationService = &resolver.Resolve<ILocalizationService>();
}

// Copies the authored lines into the lists that ShowLine reads. The lists are cleared first, so
// lines set through SetSubtitles before this call are replaced.
void CutsceneSubtitles::Awake() {
  mainLines.clear();
  for (const auto& line : subtitles) mainLines.push_back(std::make_shared<SubtitleText>(line));
  secondaryLines.clear();
  for (const auto& line : secondarySubtitles) secondaryLines.push_back(std::make_shared<SubtitleText>(line));
}

void CutsceneSubtitles::Config() {
  auto* receiver = GetComponent<Engine::SignalReceiver>();
  if (!receiver) {
    Engine::Debug::LogWarning(fmt::format("{}: Config needs a SignalReceiver on the same object", Name()));
    return;
  }
  if (receiver->Count() > 0) {
    Engine::Debug::LogError("Vacia la lista para configurar...");
    return;
  }
  for (const char* name : {"StartSubtitlesSignal", "ShowSubtitleSignal", "EndSubtitlesSignal"}) {
    std::shared_ptr<Engine::SignalAsset> signal = Engine::Resources::Load<Engine::SignalAsset>(name);
    // A missing signal asset costs only its own reaction; the loop goes on with the next name.
    if (!signal) {
      Engine::Debug::LogWarning(fmt::format("{}: Config finds no signal asset '{}' in the resources", Name(), name));
      continue;
    }
    Engine::SignalReaction reaction;
    reaction.method = "ShowSubtitle";
    receiver->AddReaction(std::move(signal), std::move(reaction));
  }
}

// Takes the localized text, so one key can stay longer in one language than in another: 20 units
// give 0.15 * 20 = 3 s.
float CutsceneSubtitles::DisplaySeconds(const std::string& text) const {
  return durationPerCaracter * static_cast<float>(Utf16Length(text));
}

void CutsceneSubtitles::StartSubtitles() {
  paused = false;
  // EndSubtitles cancels the source, so each start makes a new one for the calls of this showing.
  cancellationTokenSource = std::make_unique<Engine::CancellationTokenSource>();
  subtitleView = Views::ViewExtensions::GetFirstViewOfType<Views::ISubtitleView>(canvasRoot->GameViews());
  if (!subtitleView) return;
  if (!cutsceneTitle.empty())
    subtitleView
        ->ShowTopSubtitle(localizationService->GetLocalizedText(cutsceneTitle), TitleSeconds,
                          cancellationTokenSource->Token(), DefaultColor)
        .Forget();
  if (settings->Subtitles()) {
    currentSubtitleID = 0;
    currentSecondarySubtitleID = 0;
  }
}

void CutsceneSubtitles::ShowSubtitle() { ShowLine(Line::Main); }

void CutsceneSubtitles::ShowSecondarySubtitle() { ShowLine(Line::Secondary); }

void CutsceneSubtitles::ShowLine(Line line) {
  if (!settings->Subtitles() || paused || !subtitleView) return;
  const bool main = line == Line::Main;
  const Lines& lines = main ? mainLines : secondaryLines;
  // A reference, so that the increment at the end advances the chosen list's counter and leaves
  // the other alone.
  int& id = main ? currentSubtitleID : currentSecondarySubtitleID;
  // More line signals than lines: nothing to show, and the counter stays at the end.
  if (id < 0 || static_cast<size_t>(id) >= lines.size() || !lines[id]) {
    // With three lines, ids 0, 1 and 2 are shown; a fourth signal finds id 3 and ends here.
    Engine::Debug::LogWarning(fmt::format("{}: no {} subtitle line {} to show", Name(), main ? "main" : "secondary", id));
    return;
  }
  const std::string text = localizationService->GetLocalizedText(lines[id]->Key());
  const Engine::CancellationToken token = cancellationTokenSource->Token();
  if (main) {
    subtitleView->ShowMainSubtitle(text, DisplaySeconds(text), token, DefaultColor).Forget();
    Engine::Debug::LogDebug("Show subtitle " + text);
  } else {
    subtitleView->ShowSecondarySubtitle(text, DisplaySeconds(text), token, DefaultColor).Forget();
    Engine::Debug::LogDebug("Show secondary subtitle = " + text);
  }
  ++id;
}

void CutsceneSubtitles::EndSubtitles() {
  Engine::Debug::LogDebug("End subtitles!");
  // The source is tested for null here and below, so an end before any start only logs. The cancel
  // does not depend on the option, because the title is shown even with subtitles off.
  if (settings->Subtitles() && subtitleView && cancellationTokenSource)
    subtitleView->HideSubtitles(cancellationTokenSource->Token()).Forget();
  if (cancellationTokenSource && !cancellationTokenSource->IsCancellationRequested())
    cancellationTokenSource->Cancel();
}

void CutsceneSubtitles::StopSubtitles() {
  if (settings->Subtitles()) EndSubtitles();
}

void CutsceneSubtitles::Reflect(Engine::TypeBuilder<CutsceneSubtitles>& t) {
  t.Field("cutsceneTitle", &CutsceneSubtitles::cutsceneTitle)
      .Field("subtitles", &CutsceneSubtitles::subtitles)
      .Field("secondarySubtitles", &CutsceneSubtitles::secondarySubtitles);
}

BRASK_REGISTER_COMPONENT(CutsceneSubtitles);

// Runs during static initialization and ties the reaction names to the methods; the bool exists
// only to give the lambda something to initialize.
[[maybe_unused]] static const bool reactionsRegistered = [] {
  Engine::SignalReactions::Register<CutsceneSubtitles>("StartSubtitles", &CutsceneSubtitles::StartSubtitles);
  Engine::SignalReactions::Register<CutsceneSubtitles>("ShowSubtitle", &CutsceneSubtitles::ShowSubtitle);
  Engine::SignalReactions::Register<CutsceneSubtitles>("ShowSecondarySubtitle",
                                                       &CutsceneSubtitles::ShowSecondarySubtitle);
  Engine::SignalReactions::Register<CutsceneSubtitles>("EndSubtitles", &CutsceneSubtitles::EndSubtitles);
  Engine::SignalReactions::Register<CutsceneSubtitles>("StopSubtitles", &CutsceneSubtitles::StopSubtitles);
  return true;
}();

}  // namespace Orvalis::Game
