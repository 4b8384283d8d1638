/*
 * Holds the longer bodies of the audio tasks and the scatter condition. A task does its work in
 * Execute and reports the end through Complete: the fade does so when its tween finishes, the
 * sound tasks at once, without waiting for the sound. The win sound is picked in steps, from line
 * to symbol to clip, with the scatter bucks able to take the line's place.
 */
#include "slots/audio/tasks.h"

#include <algorithm>
#include <stdexcept>

#include "core/runtime.h"

namespace Qor::Slots::Audio::Tasks {

FadeBackgroundMusicTask::FadeBackgroundMusicTask(float seconds, float targetVolume, Engine::Curve fadeCurve,
                                                 IAudioSources& sources, Animation::ITicker& ticker)
    : seconds(seconds),
      targetVolume(targetVolume),
      fadeCurve(fadeCurve.keys.empty() ? Engine::Curve::Linear(0, 0, 1, 1) : std::move(fadeCurve)),
      music(sources.Music()),
      ticker(ticker) {}

void FadeBackgroundMusicTask::Execute() {
  using Between::Runtime::FloatTween;
  // A fade that is set means one is still running, since OnFaded clears it.
  if (fade) throw std::logic_error("FadeBackgroundMusicTask executed before previous execution complete");
  // Starts from the volume of the moment, so a fade that follows another goes on from where that
  // one ended.
  fade = Core::Make<FloatTween>(music.Volume(), targetVolume, seconds,
                                [this](float progress) { return fadeCurve.Evaluate(progress); });
  fade->ValueUpdated.Add(&music, &IAudioSource::SetVolume);
  fade->Completed.Add(this, &FadeBackgroundMusicTask::OnFaded);
  ticker.SecondsTicked.Add(fade.Get(), &FloatTween::Update);
}

void FadeBackgroundMusicTask::OnFaded() {
  // Cleared before Complete, so that a new Execute set off by the completion does not find the old
  // fade and throw.
  fade.Reset();
  Complete();
}

PlayAllWinLineSfxTask::PlayAllWinLineSfxTask(std::string prioritySymbolId, bool skipable, bool scatterBucks,
                                             bool maxWin, IWinDataProvider& wins, IAudioSources& sources,
                                             ITileAudioProvider& symbolSounds,
                                             IVisibleStoppedTilesModel& tiles,
                                             WinSequence::IWinSequenceModel& winSequence,
                                             IScatterBucksModel* scatterBucksModel)
    : prioritySymbolId(std::move(prioritySymbolId)),
      maxWin(maxWin),
      wins(wins),
      source(sources.SymbolsSFX()),
      symbolSounds(symbolSounds),
      tiles(tiles),
      scatterBucksModel(scatterBucks ? scatterBucksModel : nullptr) {
  // Subscribed for the task's whole life, not just while it runs. Since Execute completes at once,
  // a skip usually comes after it, and must still be able to silence the sound.
  if (skipable) winSequence.SkipEvent.Add(this, [this] { source.Stop(); });
}

void PlayAllWinLineSfxTask::Execute() {
  // A line that points outside the grid must not keep the win from being credited.
  Core::Guarded([this] {
    const std::string symbolId = ChooseSymbol();
    // An empty id means that neither a line nor the scatter bucks gave a symbol, so nothing is
    // played.
    if (!symbolId.empty()) source.PlayOneShot(symbolSounds.GetAudioForSymbol(symbolId));
  });
  Complete();
}

// Null when nothing was won. With wins of 50, 200 and 200, `maxWin` gives the second line, as the
// first of equals is kept; without it the line of 50 is taken. The pointer leads into the
// provider's list, so use it before the wins change.
const WinLineVO* PlayAllWinLineSfxTask::ChooseLine() const {
  const std::vector<WinLineVO>& lines = wins.GetWinLines();
  if (lines.empty()) return nullptr;
  return maxWin ? &*std::ranges::max_element(lines, {}, &WinLineVO::WinValue) : &lines.front();
}

std::string PlayAllWinLineSfxTask::ChooseSymbol() const {
  const WinLineVO* line = ChooseLine();
  std::string symbolId = line != nullptr ? SymbolOf(*line) : "";
  if (scatterBucksModel == nullptr) return symbolId;

  // A missing line leaves the symbol empty, and that test comes first, which keeps `line` from
  // being read when null. With `maxWin`, a line of 200 gives way to bucks of 500, while a tie at
  // 500 stays with the line.
  const bool bucksLead =
      symbolId.empty() || (maxWin && line->WinValue < scatterBucksModel->GetScatterBucksTotalWin());
  const std::string bucksSymbol = scatterBucksModel->GetScatterBucksSymbolName();
  return bucksLead && !bucksSymbol.empty() ? bucksSymbol : symbolId;
}

// The priority symbol wins when it is shown at one of the line's winning positions, even if the
// line pays another symbol.
std::string PlayAllWinLineSfxTask::SymbolOf(const WinLineVO& line) const {
  if (prioritySymbolId.empty()) return line.SymbolID;
  const std::vector<std::string> shown = tiles.GetSymbolIdsForCoords(line.WinCoordinates);
  return std::ranges::count(shown, prioritySymbolId) > 0 ? prioritySymbolId : line.SymbolID;
}

PlayAnimationDrivenAudioTask::PlayAnimationDrivenAudioTask(const std::string& audioId,
                                                           AnimationDrivenAudioConfiguration& configuration,
                                                           IAudioSources& sources)
    : sources(sources) {
  // The entry is copied here, so later changes to the configuration do not reach this task. The
  // loop runs on after a match, which is why the last one counts.
  for (const AnimationDrivenAudioVO& entry : configuration.audios) {
    if (entry.Id == audioId) audio = entry;
  }
}

void PlayAnimationDrivenAudioTask::Execute() {
  sources.AnimationDrivenSoundEffects().PlayOneShot(audio.AudioClip, audio.Volume);
  Complete();
}

// False when there are no win lines.
bool HasScatterWinLineCondition::isMet() {
  return std::ranges::count(wins.GetWinLines(), freeGameSymbolID, &WinLineVO::SymbolID) > 0;
}

}  // namespace Qor::Slots::Audio::Tasks
