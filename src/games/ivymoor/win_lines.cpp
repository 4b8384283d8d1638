// IVM's loop of win lines, its start and stop tasks, the end of the loop at a bet change, five of a kind, the
// reel blur, the random music track and the sound of a symbol on chosen reels.
#include <algorithm>

#include "core/runtime.h"
#include "core/text.h"
#include "games/ivymoor/ivymoor.h"
#include "plinth/logger/qor_log.h"
#include "slots/sequences/event_task.h"
#include "slots/sequences/registry.h"
#include "slots/win_lines/register.h"
#include "slots/win_lines/tasks.h"

namespace Qor::Slots::IVM {

using InformationPhase::LoopingOptions;
using InformationPhase::LoopingTaskBase;

// The message passed in comes back unchanged unless the line is the jackpot's or a Cinderwing
// entry sits on one of its winning cells. Both cases build a fresh text from format through
// LineMessage, so whatever the caller had put into message is lost.
std::string IVMWinLinesAnimationLooper::Amend(const WinLineVO& line, const std::string& format,
                                              std::int64_t ways, std::string message) const {
  // The jackpot's line keeps its name when a Cinderwing changes its message too.
  const std::string paylineId = line.PaylineID == "J" ? "JACKPOT" : line.PaylineID;
  if (line.PaylineID == "J") message = LineMessage(format, Coins(line.WinValue), paylineId, ways);
  // Amounts are split only when a spin result exists and carries the Cinderwing key among its
  // game-specific values; a jackpot line still returns with its new name here.
  const SpinResultPtr result = spinData->CurrentSpinResult();
  if (!result || !result->GameSpecificValues.Contains(Core::EnumName(CinderwingWild::cinderwingWild)))
    return message;
  const auto& grid = spinData->GetReelGridSymbols();
  // Index 2 is the third reel, which must show at least one "P". The size test comes first because
  // a grid with fewer reels has no such index.
  if (grid.size() < 3 || std::ranges::count(grid[2], "P") == 0) return message;
  for (const CinderwingEntry& entry : CinderwingEntries(result.get())) {
    // The multiple divides the win further down, so a zero entry has to be passed over here.
    if (entry.multiple == 0) continue;
    for (const GridCoord coord : line.WinCoordinates) {
      if (coord.x != entry.x || coord.y != entry.y) continue;
      // Shows the win before multiplication with the factor behind it: a WinValue of 600 with a
      // multiple of 3 reads as the coins for 200 followed by " x 3", while a multiple of 1 adds no
      // suffix. The text is rebuilt and not appended to, so when several entries match, the last
      // one decides.
      message = LineMessage(format, Coins(line.WinValue / entry.multiple), paylineId, ways) +
                (entry.multiple == 1 ? "" : " x " + std::to_string(entry.multiple));
    }
  }
  return message;
}

void IVMWinLinesAnimationLooper::DrawLine(const WinLineVO& line, std::size_t) {
  Plinth::QorLog::LogError("AnimateNextLine :: Show Win Line  : " + line.ToString());
  // The line's own coin format is used here, which the start task takes as an argument apart from
  // the message's coinFormat.
  paylines->ShowWinline(line, options.winLineCoinFormat);
}

// Keeps one flag per reel, indexed from 0, and treats a negative reel count as none. The reels'
// own events are not touched until the scheduler reports them as registered, when Follow
// subscribes to each.
IVMReelBlur::IVMReelBlur(IReelsGridStateModel& grid, ISpinScheduler& scheduler,
                         Core::Named<int, "NumberOfReels"> reels)
    : grid(grid),
      scheduler(scheduler),
      shouldStopBlurSymbols(static_cast<std::size_t>(std::max(reels.value, 0))) {
  scheduler.ReelsRegistered.Add(this, &IVMReelBlur::Follow);
}

void IVMReelBlur::Follow() {
  // Registration can be reported again, so the earlier handlers are dropped first; otherwise each
  // tile would be handled once per registration.
  follow.Clear();
  for (std::size_t reel = 0; reel < shouldStopBlurSymbols.size(); ++reel) {
    const int index = static_cast<int>(reel);
    IReelSpinEventDispatcher& events = grid.GetReelSpinEvents(index);
    // The flag is up from the start of the slowdown until the reel completes its spin. Tiles
    // created in that span get the STOP animation, the ones before it the blur.
    events.SlowDownStarted.Add(&follow, [this, reel] { shouldStopBlurSymbols[reel] = true; });
    events.SpinCompleted.Add(&follow, [this, reel] { shouldStopBlurSymbols[reel] = false; });
    // The handler relies on the reel index sent with the event and not on the loop's own, which is
    // why OnTileCreated checks the range again.
    events.OnTileCreated.Add(&follow, [this](int at, ITileView& tile) { OnTileCreated(at, tile); });
  }
}

void IVMReelBlur::OnTileCreated(int reel, ITileView& tile) {
  if (!scheduler.IsSpinning() || reel < 0 || static_cast<std::size_t>(reel) >= shouldStopBlurSymbols.size())
    return;
  Engine::Animator* animator = tile.TileAnimator().Animator();
  // An animator that is already enabled is left as it is, so only tiles that arrive with it
  // switched off are started here. It is enabled before the trigger or the STOP animation is sent
  // to it.
  if (animator == nullptr || animator->Enabled()) return;
  animator->SetEnabled(true);
  if (shouldStopBlurSymbols[static_cast<std::size_t>(reel)]) {
    tile.TileAnimator().Animate(TileAnimation::STOP);
  } else {
    animator->SetTrigger("TriggerBlur");
  }
}

// A number is drawn on every entry into the state and left in TrackID for the animator to read.
// The last draw is not remembered, so the same number can come twice in a row.
void IVMRandomMusicSelector::OnStateEnter(Engine::Animator& animator, const Engine::StateInfo&, int) {
  animator.SetInt("TrackID", Core::SharedRandom().Range(0, 4));
}

namespace {

// The settings go straight to the base class, which gathers them as options; the looper is all
// this class adds.
class IVMStartLoopingWinLinesAnimations final : public LoopingTaskBase {
 public:
  IVMStartLoopingWinLinesAnimations(bool withDarkOverlay, bool withAudio, bool shouldShowMessage,
                                    bool withIconsOnMessage, std::string messageContainerId,
                                    std::string messageFormat, Utils::CoinFormat coinFormat,
                                    bool withWaysMessageFormat, std::string waysMessageFormat,
                                    Utils::CoinFormat winLineCoinFormat, IWinDataProvider& wins,
                                    IVMIWinLinesAnimationLooper& looper)
      : LoopingTaskBase(withDarkOverlay, withAudio, shouldShowMessage, withIconsOnMessage,
                        std::move(messageContainerId), std::move(messageFormat), coinFormat,
                        withWaysMessageFormat, std::move(waysMessageFormat), winLineCoinFormat, wins),
        looper(looper) {}

  // Completes as soon as the looper has the win lines and options, so the sequence moves on while
  // the lines keep looping. The end comes from another task's call to StopLooping.
  void Execute() override {
    looper.StartLooping(wins.GetWinLines(), options);
    Complete();
  }

 private:
  IVMIWinLinesAnimationLooper& looper;
};

class IVMStopLoopingWinLinesAnimations final : public Sequences::AbstractTask {
 public:
  explicit IVMStopLoopingWinLinesAnimations(IVMIWinLinesAnimationLooper& looper) : looper(looper) {}
  // Unlike the start task, this one passes its own Complete as the callback, so the sequence waits
  // here until the looper reports that it has stopped.
  void Execute() override { looper.StopLooping({this, &IVMStopLoopingWinLinesAnimations::Complete}); }

 private:
  IVMIWinLinesAnimationLooper& looper;
};

// At the next bet change the loop stops and the toaster's view takes the parameter's value, once.
class IVMToasterOnBetChange final : public Sequences::AbstractTask {
 public:
  IVMToasterOnBetChange(std::string viewId, std::string parameter, bool value, IBetModel& bets,
                        Animation::AnimatedViews::IAnimatedViewsExecutor& views,
                        IVMIWinLinesAnimationLooper& looper)
      : viewId(std::move(viewId)),
        parameter(std::move(parameter)),
        value(value),
        bets(bets),
        views(views),
        looper(looper) {}

  void Execute() override {
    // Drops the watch of an earlier run, so that a task executed twice before the bet changes
    // still reacts once. The task then completes at once and the watch stays armed behind it.
    watch.Clear();
    bets.Updated.Add(&watch, [this] {
      watch.Clear();
      // The empty callback means that nothing waits for the loop's end; the view's parameter is
      // set right after the request.
      looper.StopLooping({});
      views.SetBool(viewId, parameter, value);
    });
    Complete();
  }

 private:
  std::string viewId;
  std::string parameter;
  bool value;
  IBetModel& bets;
  Animation::AnimatedViews::IAnimatedViewsExecutor& views;
  IVMIWinLinesAnimationLooper& looper;
  // Groups the bet subscription on its own, so that it can be cleared and armed again without
  // touching anything else.
  Core::Scope watch{this};
};

// The kit's five of a kind, placed aside while free spins go on.
class IVMFiveOAKTask final : public Sequences::EventTask {
 public:
  IVMFiveOAKTask(Core::Container& container, Audio::IAudioClipModel& clips, Audio::IAudioSources& sources,
                 const WinPresentation::Features::FiveOAK::FiveOAKConfigVO& config,
                 WinSequence::IWinSequenceModel& winSequence, ISpinDataProvider& spinData)
      : container(container),
        clips(clips),
        sources(sources),
        config(config),
        winSequence(winSequence),
        spinData(spinData) {}

 private:
  // Starts both sounds together, creates the popup and leaves the end of the task to it.
  void Wait() override {
    using WinPresentation::Features::FiveOAK::FOAKSFX;
    sources.SoundEffects().PlayOneShot(clips.GetAudioClip(FOAKSFX::FOAKVoiceOver));
    sources.SoundEffects().PlayOneShot(clips.GetAudioClip(FOAKSFX::FiveOfAKindSFX));
    Engine::Node& node = config.prefab->Instantiate(Engine::DefaultParent(container), &container);
    // Both states must be FREESPINS. On the last free spin the next state differs, so the popup
    // stays where the prefab puts it.
    if (spinData.GameState() == "FREESPINS" && spinData.NextGameState() == "FREESPINS")
      node.SetPosition(Engine::Vec3(80, 0, 0));
    auto& popup = node.Require<WinPresentation::Features::FiveOAK::FiveOAKPopupView>();
    CompleteOn(popup.OnComplete);
    // A skip does not complete the task itself; it asks the popup to skip, and completion still
    // arrives through OnComplete. The popup is captured by reference, so the handler is valid only
    // while the new node lives.
    winSequence.SkipEvent.Add(&run, [&popup] { popup.Skip(); });
  }

  Core::Container& container;
  Audio::IAudioClipModel& clips;
  Audio::IAudioSources& sources;
  const WinPresentation::Features::FiveOAK::FiveOAKConfigVO& config;
  WinSequence::IWinSequenceModel& winSequence;
  ISpinDataProvider& spinData;
};

// Plays the reel's clip when the symbol stops on one of the chosen reels, numbered from 1.
class PlaySymbolAudioTask final : public Sequences::AbstractTask {
 public:
  PlaySymbolAudioTask(std::string symbol, std::string reels, ISpinDataProvider& spinData,
                      const IVMSymbolAudioConfigVO& config, IReelsGridStateModel& grid,
                      ISpinScheduler& scheduler, Audio::IAudioSources& sources)
      : symbol(std::move(symbol)), spinData(spinData), config(config), grid(grid), sources(sources) {
    // Reads the list leniently: "1, 3,,x" gives 1 and 3, since blanks are trimmed and empty or
    // non-numeric parts dropped.
    for (const std::string& part : Core::Split(reels, ',', Core::EmptyParts::Drop)) {
      if (const std::optional<std::int32_t> number = Core::TryParseInt32(Core::Trim(part)))
        reelNumbers.push_back(*number);
    }
    // Listening begins at construction, so the sounds do not depend on when the sequence reaches
    // this task.
    scheduler.ReelsRegistered.Add(this, &PlaySymbolAudioTask::Follow);
  }

  void Execute() override { Complete(); }

 private:
  // Turns the numbers from 1 into indexes from 0. The try stands inside the loop so that one
  // unknown reel does not keep the later ones from being followed.
  void Follow() {
    for (const std::int32_t number : reelNumbers) {
      const int reel = number - 1;
      try {
        grid.GetReelSpinEvents(reel).SpinCompleted.Add(this, [this, reel] { OnReelStopped(reel); });
      } catch (const std::exception&) {
        // A reel that the machine does not have.
      }
    }
  }

  // The clip is picked by the reel and not by the place in the list: with reels "3" the symbol
  // plays audioClips[2]. Several copies of the symbol on one reel still give a single play.
  void OnReelStopped(int reel) {
    const auto& symbols = spinData.GetReelGridSymbols();
    // A listed 0 would arrive as -1, which the cast turns into a huge index, so it ends here as
    // well.
    if (static_cast<std::size_t>(reel) >= symbols.size()) return;
    if (std::ranges::count(symbols[static_cast<std::size_t>(reel)], symbol) == 0) return;
    if (static_cast<std::size_t>(reel) >= config.audioClips.size()) return;
    // One source of its own serves every clip of the task, so that sources do not pile up over a session.
    if (!source) source = &sources.GetIndependentAudioSource();
    source->PlayOneShot(config.audioClips[static_cast<std::size_t>(reel)], 1);
  }

  std::string symbol;
  std::vector<std::int32_t> reelNumbers;
  ISpinDataProvider& spinData;
  const IVMSymbolAudioConfigVO& config;
  IReelsGridStateModel& grid;
  Audio::IAudioSources& sources;
  Audio::IAudioSource* source = nullptr;
};

}  // namespace

// Ties the names used in sequences to the task classes. The parameters stand in the order of each
// constructor's leading arguments, so a change to one needs the same change to the other.
void RegisterWinLineTasks(Core::TypeRegistry& registry) {
  registry.Add<IVMWinLinesAnimationLooper>();
  RFKTask<IVMStartLoopingWinLinesAnimations>(registry, "IVMStartLoopingWinLinesAnimations",
                                             LoopingWinLinesParameters())
      .Description = kLoopingWinLinesFormats;
  RFKTask<IVMStopLoopingWinLinesAnimations>(registry, "IVMStopLoopingWinLinesAnimations");
  // The registered name differs from the class name, and the Value parameter decides whether the
  // view's flag is set or cleared.
  RFKTask<IVMToasterOnBetChange>(registry, "IVMDisableToasterOnBetChange",
                                 {RFKParameter<std::string>("View ID"),
                                  RFKParameter<std::string>("Parameter"), RFKParameter<bool>("Value")});
  RFKTask<IVMFiveOAKTask>(registry, "IVMShowFiveOAKTask");
  RFKTask<PlaySymbolAudioTask>(registry, "IVMPlayAudioForSymbolOnReel",
                               {RFKParameter<std::string>("Symbol"), RFKParameter<std::string>("Reels")});
}

}  // namespace Qor::Slots::IVM
