// The title's steps around line wins and the wait for a spin.
#include <algorithm>

#include "games/shared/zel_wheel/register.h"
#include "games/shared/zel_wheel/win_lines.h"
#include "slots/animation/main_animator.h"
#include "slots/animation/ticker.h"
#include "slots/keypad/mode_tasks.h"
#include "slots/sequences/registry.h"
#include "slots/spin/tasks.h"

namespace Qor::Slots::ZelWheel {
namespace {

using AudioPlayer = Audio::IAnimationDrivenAudioPlayerController;
using StopWinLinesDetailsTask =
    Keypad::ExecutorTask<IWinLineDetailsLooper, &IWinLineDetailsLooper::StopLooping>;
using StopAnimationDrivenAudioTask = Keypad::ExecutorTask<AudioPlayer, &AudioPlayer::StopAudioClip>;

// Does nothing for an empty reference or for a tile that has no animator, so callers can pass on
// whatever tiles they find.
void TriggerTile(const Core::Ref<ITileView>& tile, const std::string& trigger) {
  if (Engine::Animator* animator = tile ? tile->TileAnimator().Animator() : nullptr)
    animator->SetTrigger(trigger);
}

// Shows the details of the win lines and stays active until the looper reports its end or the
// player's skip event arrives. Both ways lead through End.
class ShowWinLinesDetailsTask final : public Sequences::AbstractTask {
 public:
  // The list of lines starts empty here and is filled in Execute, because the wins to show are
  // those at the time the step runs, not those at its construction.
  ShowWinLinesDetailsTask(std::string messageId, std::string format, Utils::CoinFormat coinFormat,
                          std::string anyId, bool loop, std::string sfxId, IWinLineDetailsLooper& looper,
                          IWinDataProvider& wins, WinSequence::IWinSequenceModel& sequence)
      : details{{}, messageId, format, coinFormat, anyId, loop, sfxId},
        looper(looper),
        wins(wins),
        sequence(sequence) {}

  void Execute() override {
    // Subscribed before the looper starts, so that End has a handle to cancel even when the looper
    // calls back at once.
    skip = sequence.SkipEvent.Add(this, [this] {
      looper.StopLooping();
      End();
    });
    details.WinLines = wins.GetWinLines();
    looper.StartLooping(details, {this, &ShowWinLinesDetailsTask::End});
  }

 private:
  void End() {
    // Cancelled before completing, so that a later skip doesn't stop the looper or complete this
    // task again.
    skip.Cancel();
    Complete();
  }

  WinLinesDetailsVO details;
  IWinLineDetailsLooper& looper;
  IWinDataProvider& wins;
  WinSequence::IWinSequenceModel& sequence;
  Core::Handle skip;
};

// Sets one trigger on the tiles of every win line and completes in the same call, without waiting
// for the animations. A sequence that must wait for them needs a step of its own after this one.
class AnimateAllWinningSymbolsWithTriggerTask final : public Sequences::AbstractTask {
 public:
  AnimateAllWinningSymbolsWithTriggerTask(std::string trigger, IWinDataProvider& wins,
                                          IPaylineMapExecutor& paylines, IVisibleStoppedTilesModel& tiles)
      : trigger(std::move(trigger)), wins(wins), paylines(paylines), tiles(tiles) {}

  void Execute() override {
    for (const WinLineVO& line : wins.GetWinLines()) {
      // Goes line by line, so a tile that lies on two win lines has its trigger set twice.
      for (const auto& tile : tiles.GetTilesForCoords(paylines.CellsOf(line))) TriggerTile(tile, trigger);
    }
    Complete();
  }

 private:
  std::string trigger;
  IWinDataProvider& wins;
  IPaylineMapExecutor& paylines;
  IVisibleStoppedTilesModel& tiles;
};

// Animates the visible tiles of one symbol, each after a delay.
class AnimateSymbolsInSequenceByIdTask final : public Sequences::EventTask {
 public:
  AnimateSymbolsInSequenceByIdTask(std::string symbolId, std::string trigger, float delay, std::string sfxId,
                                   IVisibleStoppedTilesModel& tiles, Animation::ITicker& ticker,
                                   AudioPlayer& audio)
      : symbolId(std::move(symbolId)),
        trigger(std::move(trigger)),
        delay(delay),
        sfxId(std::move(sfxId)),
        tiles(tiles),
        ticker(ticker),
        audio(audio) {}

 private:
  void Wait() override {
    // Time and tiles are both set anew at each start, so nothing is left over from an earlier run.
    elapsed = 0;
    waiting = tiles.GetTilesWithSymbolID(symbolId);
    // Without a tile of this symbol no tick could ever complete the task, so it completes here and
    // doesn't subscribe to the ticker.
    if (waiting.empty()) return Complete();
    ticker.SecondsTicked.Add(&run, [this](float seconds) { Tick(seconds); });
  }

  // Animates at most one tile in a tick, and the first tile waits for the delay as well. With a
  // delay of 0.6 and ticks of 0.25 seconds, the sum reaches 0.75 on the third tick and a tile is
  // triggered; the sum then returns to 0, the 0.15 left over is dropped, and the next tile follows
  // three ticks later.
  void Tick(float seconds) {
    elapsed += seconds;
    // The check for an empty list keeps a tick that comes after the last tile from reading the
    // front of nothing.
    if (elapsed <= delay || waiting.empty()) return;
    elapsed = 0;
    TriggerTile(waiting.front(), trigger);
    waiting.erase(waiting.begin());
    // Played once for each tile taken from the list, even if that tile has no animator to trigger.
    audio.PlayOneShotClip(sfxId);
    if (waiting.empty()) Complete();
  }

  std::string symbolId;
  std::string trigger;
  float delay;
  std::string sfxId;
  IVisibleStoppedTilesModel& tiles;
  Animation::ITicker& ticker;
  AudioPlayer& audio;
  // The tiles still to be animated, next one first. The task is complete when the last has been
  // taken out.
  TileList waiting;
  float elapsed = 0;
};

// Adds to the common wait for a spin what this kind of title must clear away: two animator
// parameters, the win box message and the loop of line details.
class ZelClassicWaitForNewSpinRequestTask final : public Services::Tasks::NewSpinRequestTask {
 public:
  using MainAnimatorExecutor = MainAnimator::CustomEvents::IMainAnimatorCustomParameterExecutor;

  ZelClassicWaitForNewSpinRequestTask(bool clearOnBetChanged, std::string overlayParameter,
                                      std::string toasterParameter, std::string messageId,
                                      std::string message, MainAnimatorExecutor& animator,
                                      MessageDisplay::IMessageDisplayExecutor& display,
                                      IWinLineDetailsLooper& looper)
      : NewSpinRequestTask(clearOnBetChanged),
        parameters{overlayParameter, toasterParameter},
        messageId(std::move(messageId)),
        message(std::move(message)),
        animator(animator),
        display(display),
        looper(looper) {}

 private:
  void StopShowingWins() override {
    // The overlay and the toaster are switched off alike, so their order in the array doesn't
    // matter.
    for (const std::string& parameter : parameters) animator.SetBoolParameter(parameter, false);
    display.Show(message, messageId);
    looper.StopLooping();
  }

  std::array<std::string, 2> parameters;
  std::string messageId;
  std::string message;
  MainAnimatorExecutor& animator;
  MessageDisplay::IMessageDisplayExecutor& display;
  IWinLineDetailsLooper& looper;
};

// Counts on the reels before the given one.
class HasSymbolAppearancesOnReelsSoFarCondition final : public Sequences::AbstractCondition {
 public:
  HasSymbolAppearancesOnReelsSoFarCondition(std::string symbol, int reel, int appearances,
                                            ISpinDataProvider& spinData)
      : symbol(std::move(symbol)), reel(reel), appearances(appearances), spinData(spinData) {}

  // The given reel itself is left out: for reel 2 only the reels 0 and 1 are counted. For reel 0
  // nothing is counted, so the condition holds only when the required number is 0 or less. A reel
  // number beyond the grid counts the whole grid.
  bool isMet() override {
    const SymbolGrid& grid = spinData.GetReelGridSymbols();
    std::ptrdiff_t count = 0;
    for (int index = 0; index < reel && index < std::ssize(grid); ++index)
      count += std::ranges::count(grid[index], symbol);
    return count >= appearances;
  }

 private:
  std::string symbol;
  int reel;
  int appearances;
  ISpinDataProvider& spinData;
};

}  // namespace

// Each list of parameters follows the order of the first arguments of that task's constructor, so
// the two must change together. The services that come after them in the constructor are not
// listed.
void RegisterLineTasks(Core::TypeRegistry& registry, const TitleNames& name) {
  const auto text = &RFKParameter<std::string>;
  RFKTask<ShowWinLinesDetailsTask>(
      registry, name("ShowWinLinesDetails"),
      {text("Message id"), text("Message format"), RFKParameter<Utils::CoinFormat>("Coins format"),
       text("Any id"), RFKParameter<bool>("Loop"), text("SFX Id")});
  RFKTask<StopWinLinesDetailsTask>(registry, name("StopWinLinesDetails"));
  RFKTask<AnimateAllWinningSymbolsWithTriggerTask>(registry, name("AnimateAllWinningSymbolsWithTrigger"),
                                                   {text("Trigger")});
  RFKTask<AnimateSymbolsInSequenceByIdTask>(
      registry, name("AnimateSymbolsInSequenceById"),
      {text("Symbol id"), text("Trigger"), RFKParameter<float>("Delay"), text("SFX id")});
  // Registered under a full name that the title supplies, without the prefix.
  RFKTask<ZelClassicWaitForNewSpinRequestTask>(
      registry, name.waitForSpinTask,
      {RFKParameter<bool>("Clear on bet changed"), text("Dark overlay parameter"), text("Toaster parameter"),
       text("Win box message display id"), text("Win box message display content")});
  RFKTask<StopAnimationDrivenAudioTask>(registry, name("StopAnimationDrivenAudio"));
  RFKCondition<HasSymbolAppearancesOnReelsSoFarCondition>(
      registry, name("HasSymbolAppearancesOnReelsSoFar"),
      {text("Symbol"), RFKParameter<int>("Reel"), RFKParameter<int>("Number of appearances")});
}

}  // namespace Qor::Slots::ZelWheel
