// The 10X wheel's own steps and condition around the wins.
#include "slots/win_lines/tasks.h"
#include "core/type_registry.h"
#include "games/cedar_crest/prize_wheel.h"
#include "slots/audio/audio_sources.h"
#include "slots/audio/tile_audio.h"
#include "slots/keypad/mode_tasks.h"
#include "slots/scatter_bucks/scatter_bucks_model.h"
#include "slots/sequences/registry.h"
#include "slots/utils/formatting_tools.h"
#include "slots/win_presentation/win_sequence.h"

namespace Qor::Slots::Zel10x {
namespace {

using WinPresentation::Features::WinLines::HighlightTask;

// Frames every winning tile of every line at once.
class Zel10XAnimateAllSymbolsTask final : public HighlightTask {
 public:
  Zel10XAnimateAllSymbolsTask(bool withDarkOverlay, Utils::CoinFormat format, bool fireAndForget,
                              Zel10XWinDataProvider& winningTiles)
      : withDarkOverlay(withDarkOverlay),
        format(format),
        fireAndForget(fireAndForget),
        winningTiles(winningTiles) {}

 private:
  // The lines are drawn before the tiles are framed. The coordinates are asked for when the task
  // runs, not when it is built, so they are those the provider holds at that moment.
  void Wait() override {
    DrawWinLines(format);
    Highlight({winningTiles.GetWinningCoordinates(), TileAnimation::WIN, withDarkOverlay, true, nullptr,
               fireAndForget});
  }

  bool withDarkOverlay;
  Utils::CoinFormat format;
  bool fireAndForget;
  Zel10XWinDataProvider& winningTiles;
};

// The sound of the symbol that won, the bars by the names of their clips.
class Zel10XPlayAllSymbolSfxTask final : public Sequences::AbstractTask {
 public:
  Zel10XPlayAllSymbolSfxTask(std::string prioritySymbolId, bool skipable, bool scatterBucks, bool maxWin,
                             IWinDataProvider& wins, Audio::IAudioSources& sources,
                             Audio::ITileAudioProvider& clips, IVisibleStoppedTilesModel& tiles,
                             WinSequence::IWinSequenceModel& sequence, IScatterBucksModel* bucks)
      : prioritySymbolId(std::move(prioritySymbolId)),
        scatterBucks(scatterBucks),
        maxWin(maxWin),
        wins(wins),
        sources(sources),
        clips(clips),
        tiles(tiles),
        bucks(bucks) {
    // A skip stops the whole symbol sound source, not just the clip this task started. The this->
    // is needed: the bare name would mean the constructor's parameter, which the lambda does not
    // capture.
    if (skipable) sequence.SkipEvent.Add(this, [this] { this->sources.SymbolsSFX().Stop(); });
  }

  // Completes at once with or without a clip, so the sequence does not wait for the sound to end.
  // An empty symbol plays nothing.
  void Execute() override {
    if (const std::string symbol = Symbol(); !symbol.empty()) {
      // The bars' symbol ids differ from their clip names: "ANYBAR" and "5" both play "5-Bar", and
      // "1" plays "1-Bar". Any other id is used as the clip name unchanged.
      const std::string clip = symbol == "ANYBAR"               ? "5-Bar"
                               : symbol == "1" || symbol == "5" ? symbol + "-Bar"
                                                                : symbol;
      sources.SymbolsSFX().PlayOneShot(clips.GetAudioForSymbol(clip));
    }
    Complete();
  }

 private:
  // Chooses a line first, then the symbol on that line, and last lets scatter bucks replace it.
  // The result is empty when there is neither a line nor a usable scatter bucks name.
  std::string Symbol() const {
    const std::vector<WinLineVO>& lines = wins.GetWinLines();
    const WinLineVO* line = lines.empty() ? nullptr : &lines.front();
    if (maxWin) {
      for (const WinLineVO& other : lines) {
        // Only a strictly greater win replaces the line, so the earliest of equal lines stays:
        // wins of 20, 50 and 50 pick the second. Without lines the loop has no turns, so the null
        // line is not read.
        if (other.WinValue > line->WinValue) line = &other;
      }
    }
    std::string symbol;
    if (line != nullptr) {
      const auto onLine = tiles.GetTilesForCoords(line->WinCoordinates);
      // One tile with the priority symbol is enough to name the sound, even when the line paid as
      // another symbol. Empty tile references are passed over.
      const bool priority = !prioritySymbolId.empty() && std::ranges::any_of(onLine, [&](const auto& tile) {
        return tile && tile->SymbolId() == prioritySymbolId;
      });
      symbol = priority ? prioritySymbolId : line->SymbolID;
    }
    if (scatterBucks && bucks != nullptr) {
      const std::string name = bucks->GetScatterBucksSymbolName();
      // Scatter bucks replace a line's symbol only in maxWin mode and only with a greater total:
      // 100 against a line of 80 takes over, 80 against 80 does not. When no symbol was found,
      // they are used in either mode.
      const bool beaten = maxWin && line != nullptr && line->WinValue < bucks->GetScatterBucksTotalWin();
      if (!name.empty() && (symbol.empty() || beaten)) symbol = name;
    }
    return symbol;
  }

  std::string prioritySymbolId;
  bool scatterBucks;
  bool maxWin;
  IWinDataProvider& wins;
  Audio::IAudioSources& sources;
  Audio::ITileAudioProvider& clips;
  IVisibleStoppedTilesModel& tiles;
  IScatterBucksModel* bucks;
};

// Sets an animated view's flag when the bet next changes, and only then.
class Zel10XSetAnimationViewOnBetChangedTask final : public Sequences::AbstractTask {
 public:
  Zel10XSetAnimationViewOnBetChangedTask(std::string viewId, std::string parameter, bool value,
                                         IBetModel& bets,
                                         Animation::AnimatedViews::IAnimatedViewsExecutor& views)
      : viewId(std::move(viewId)), parameter(parameter), value(value), bets(bets), views(views) {}

  void Execute() override {
    // Clearing first means that running the task again replaces a listener still waiting instead
    // of adding a second one. The handler clears it too, so later bet changes leave the flag
    // alone. The task itself completes at once and does not wait for the bet.
    listening.Clear();
    bets.Updated.Add(&listening, [this] {
      listening.Clear();
      views.SetBool(viewId, parameter, value);
    });
    Complete();
  }

 private:
  std::string viewId;
  // Converted from text once, in the constructor, rather than at each bet change.
  Engine::NameId parameter;
  bool value;
  IBetModel& bets;
  Animation::AnimatedViews::IAnimatedViewsExecutor& views;
  // Owns the bet subscription apart from the task, so it can be dropped while the task lives on.
  // Being the last member, it is destroyed first, before the values its handler reads.
  Core::Scope listening{this};
};

using Zel10XPlayReelSpinSoundTask =
    Keypad::ExecutorTask<IZel10HighLighterPresenter, &IZel10HighLighterPresenter::PlayReelSpinSfx>;

class Zel10XTriggerHighLightForXsymbol final : public Sequences::AbstractTask {
 public:
  Zel10XTriggerHighLightForXsymbol(bool isFireEffect, bool isHighLightffect, bool isStop,
                                   IZel10HighLighterPresenter& highlighter)
      : isFireEffect(isFireEffect),
        isHighLightffect(isHighLightffect),
        isStop(isStop),
        highlighter(highlighter) {}

  void Execute() override {
    // Stop outranks the other two flags: with it set, no effect starts even if they are true.
    // Otherwise both effects may start, the fire first, and with neither flag set nothing happens.
    if (isStop) {
      highlighter.stopEffect();
    } else {
      if (isFireEffect) highlighter.PlayEffect(EffectID::fireEffect);
      if (isHighLightffect) highlighter.PlayEffect(EffectID::HighlightEffect);
    }
    Complete();
  }

 private:
  bool isFireEffect;
  bool isHighLightffect;
  bool isStop;
  IZel10HighLighterPresenter& highlighter;
};

class Zel10XIsWinISAbove4XCondition final : public Sequences::AbstractCondition {
 public:
  Zel10XIsWinISAbove4XCondition(IWinDataProvider& wins, IBetModel& bets) : wins(wins), bets(bets) {}

  // The win must exceed four times the total bet: with a bet of 100, a win of 400 gives 4.0 and
  // fails, while 401 passes. The division is done in doubles because whole numbers would cut 450 /
  // 100 down to 4. Testing the bet before dividing makes a zero bet simply fail.
  bool isMet() override {
    const auto bet = static_cast<double>(bets.CurrentTotalBet());
    return wins.HasWin() && bet > 0 && static_cast<double>(wins.TotalWin()) / bet > 4;
  }

 private:
  IWinDataProvider& wins;
  IBetModel& bets;
};

}  // namespace

// Each parameter list must keep the order of the leading constructor arguments, since the names
// alone do not tie a value to an argument. The service references that follow them are not listed.
void RegisterTasks(Core::TypeRegistry& registry) {
  const auto text = &RFKParameter<std::string>;
  const auto flag = &RFKParameter<bool>;
  RFKTask<Zel10XAnimateAllSymbolsTask>(
      registry, "Zel10XAnimateAllSymbolsTask",
      {flag("WithDarkOverlay"), RFKParameter<Utils::CoinFormat>("Coins Format"), flag("Fire And Forget")});
  RFKTask<Zel10XPlayAllSymbolSfxTask>(
      registry, "Zel10XPlayAllSymbolSfxTask",
      {text("PrioritySymbolId"), flag("Skipable"), flag("ScatterBucks"), flag("MaxWin")});
  RFKTask<Zel10XSetAnimationViewOnBetChangedTask>(registry, "Zel10XSetAnimationViewOnBetChangedTask",
                                                  {text("View ID"), text("Parameter"), flag("Value")});
  RFKTask<Zel10XPlayReelSpinSoundTask>(registry, "Zel10XPlayReelSpinSoundTask");
  // The registered name ends in "Task" although the class name does not; the condition below
  // likewise drops "Condition" from its class name.
  RFKTask<Zel10XTriggerHighLightForXsymbol>(registry, "Zel10XTriggerHighLightForXsymbolTask",
                                            {flag("IsFireEffect"), flag("IsHighLightffect"), flag("IsStop")});
  RFKCondition<Zel10XIsWinISAbove4XCondition>(registry, "Zel10XIsWinISAbove4X");
}

}  // namespace Qor::Slots::Zel10x
