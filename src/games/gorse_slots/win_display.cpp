// Counts the title's wins up, and loops its win lines.
#include <algorithm>

#include "core/numbers.h"
#include "engine/scene/scene.h"
#include "games/gorse_slots/config.h"
#include "games/gorse_slots/register.h"
#include "slots/animation/ticker.h"
#include "slots/audio/audio_sources.h"
#include "slots/balance/balance_box.h"
#include "slots/flying_tokens/flying_tokens.h"
#include "slots/keypad/executors.h"
#include "slots/keypad/modes.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/sequences/event_task.h"
#include "slots/sequences/registry.h"
#include "slots/win_lines/paylines.h"
#include "slots/win_presentation/tile_highlight.h"
#include "slots/win_presentation/win_lines_looper.h"
#include "slots/win_presentation/win_sequence.h"
#include "slots/win_tiers/model.h"

namespace Qor::Slots::GameFeatures::Gorse {
namespace {

using GameFeatures::FlyingTokens::Destination;
using GameFeatures::FlyingTokens::FlyingTokenController;
using Reels::Models::IVisibleStoppedTilesModel;
using Services::Providers::ISpinDataProvider;
using Services::Providers::IWinDataProvider;
using WinPresentation::Features::WinLines::IPaylinesHighlightPresenter;

// A missing spin result reads as no case game, and it has to be ruled out first because the value
// is looked up through it.
bool HasCaseGame(const ISpinDataProvider& spins) {
  const auto result = spins.CurrentSpinResult();
  return result && result->GameSpecificValues[GorseSpinValueEnum::gorseGame].HasValue();
}

// The line that the case game's symbols make of their own.
WinLineVO CaseGameLine(const std::string& symbolId, std::vector<GridCoord> cells, std::int64_t prize) {
  // The symbol's id doubles as the payline id, since no payline produced this line. Both callers
  // pass the sum from the claims as its value.
  return {.SymbolID = symbolId, .PaylineID = symbolId, .WinCoordinates = std::move(cells), .WinValue = prize};
}

// Names the source of the sum to be rolled up; GORSEUpdateBalanceBox::Amount maps each value to
// it.
CORE_ENUM(AmountType, WinDataTotalWin, MiniGameWinAmount, BonusCaseWinAmount);
// Names where the roll-up shows: WinBox is counted tick by tick in this task, BalanceBox is left
// to the balance box's own executor.
CORE_ENUM(BalanceType, WinBox, BalanceBox);

// A button's way to end the roll-ups that are running.
class GORSESkipBalanceRollUpExecutor final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<GORSESkipBalanceRollUpExecutor>& type) {
    using Self = GORSESkipBalanceRollUpExecutor;
    type.Base<Component>().Inject(&Self::Init).Method("Skip", &Self::Skip);
  }

 private:
  void Init(GORSESkipBalanceRollUp& rollUps) { skip = rollUps; }
  void Skip() { skip->Skip(); }

  // The roll-up task and the win box token task complete on OnSkip of this same type, so the
  // button reaches them only if all are injected with one shared instance.
  Core::Ref<GORSESkipBalanceRollUp> skip;
};

// Rolls one prize up in the win box or the balance box and holds its sequence until the count ends
// or a skip arrives. Wait fixes the amount, then either CountUp advances with the ticker or
// RollUpBalance hands the whole job to the executor.
class GORSEUpdateBalanceBox final : public Sequences::EventTask {
 public:
  static void Describe(Core::TypeTable<GORSEUpdateBalanceBox>& type) {
    type.Base<EventTask>().Inject(&GORSEUpdateBalanceBox::Init);
  }
  // The first four arguments come from the flow. The balance box may be null, which RollUpBalance
  // handles, and the config is held by reference, so it must outlive the task.
  GORSEUpdateBalanceBox(AmountType amountType, BalanceType balanceType, float duration, bool playSound,
                        const GorseConfig& config, Balance::IBalanceBoxExecutor* balanceBox)
      : amountType(amountType),
        balanceType(balanceType),
        duration(duration),
        playSound(playSound),
        config(config),
        balanceBox(balanceBox) {}

 private:
  // Wait reads all of these services, so injection has to happen before the task runs.
  void Init(GorseClaimModel& claims, GORSESkipBalanceRollUp& skip, IWinDataProvider& wins,
            ISpinDataProvider& spins, Animation::ITicker& ticker, Keypad::IWinBoxExecutor& winBox,
            Audio::IAudioSources& audio);

  void Wait() override {
    const std::int64_t amount = Amount();
    // With nothing to count the task ends here, before it has subscribed to anything or made a
    // sound.
    if (amount < 1) return Complete();
    // Subscribed ahead of the branch, so that a skip ends either kind of roll-up.
    CompleteOn(skip->OnSkip);
    if (balanceType == BalanceType::BalanceBox) return RollUpBalance(amount);
    // A task that runs again has to count from zero, as the timer still holds the full duration of
    // the last count.
    timer = 0;
    // The amount is captured once, so the target of the count stays put even if the claims or the
    // spin's data change while it runs.
    ticker->SecondsTicked.Add(&run, [this, amount](float seconds) { CountUp(amount, seconds); });
  }

  // TotalWin is asked for only when there is a win; otherwise the result is 0, which Wait treats
  // as nothing to show.
  std::int64_t Amount() const {
    if (amountType == AmountType::MiniGameWinAmount) return claims->Peek();
    if (amountType == AmountType::WinDataTotalWin) return wins->HasWin() ? wins->TotalWin() : 0;
    return spins->CurrentSpinResult()->GetGameSpecificValue<std::int64_t>(GorseSpinValueEnum::bonusCaseWin);
  }

  // Shows the share of the amount that matches the time passed. With a duration of 2 and an amount
  // of 1000, a first tick of 0.5 seconds shows 250. The tick that reaches 2 shows the full sum,
  // and the one after it completes the task.
  void CountUp(std::int64_t amount, float seconds) {
    // Testing before dividing also covers a duration of 0: the first tick shows the whole amount
    // and ends, and the division below is not reached.
    if (timer >= duration) {
      // The exact integer is shown last because the share is worked out in float, which cannot
      // hold every large whole number: 16777217 becomes 16777216.
      winBox->ShowWinAmount(amount);
      return Complete();
    }
    // Capping the timer keeps the share at 1 or less, so a long frame cannot push the count past
    // the amount.
    timer = std::min(timer + seconds, duration);
    winBox->ShowWinAmount(Core::Saturate<std::int64_t>(timer / duration * static_cast<float>(amount)));
  }

  void RollUpBalance(std::int64_t amount) {
    // Without a balance box there is nothing to roll up, so the task ends before the sound is
    // played.
    if (balanceBox == nullptr) return Complete();
    if (playSound)
      audio->SoundEffects().PlayOneShot(config.onBalanceRollup.Audio, config.onBalanceRollup.Volume);
    // The executor keeps the time on this path; the task's own timer and ticker are not used, and
    // the callback is what completes it.
    balanceBox->ShowBalanceRollup(amount, 0, duration, {&run, [this] { Complete(); }});
  }

  AmountType amountType;
  BalanceType balanceType;
  float duration;
  bool playSound;
  const GorseConfig& config;
  Balance::IBalanceBoxExecutor* balanceBox;
  // Seconds counted so far, from 0 up to duration; used only for the win box.
  float timer = 0;
  Core::Ref<GorseClaimModel> claims;
  Core::Ref<GORSESkipBalanceRollUp> skip;
  Core::Ref<IWinDataProvider> wins;
  Core::Ref<ISpinDataProvider> spins;
  Core::Ref<Animation::ITicker> ticker;
  Core::Ref<Keypad::IWinBoxExecutor> winBox;
  Core::Ref<Audio::IAudioSources> audio;
};

void GORSEUpdateBalanceBox::Init(GorseClaimModel& claims, GORSESkipBalanceRollUp& skip,
                                 IWinDataProvider& wins, ISpinDataProvider& spins, Animation::ITicker& ticker,
                                 Keypad::IWinBoxExecutor& winBox, Audio::IAudioSources& audio) {
  // The parameters hide the members of the same names, so without this-> each line would assign a
  // parameter to itself and leave the member unset. The other Init methods here follow the same
  // pattern.
  this->claims = claims;
  this->skip = skip;
  this->wins = wins;
  this->spins = spins;
  this->ticker = ticker;
  this->winBox = winBox;
  this->audio = audio;
}

// The symbols that started the case game take their turn as a line of their own.
class GORSEStartLoopingWinLinesTask final : public Sequences::AbstractTask {
 public:
  static void Describe(Core::TypeTable<GORSEStartLoopingWinLinesTask>& type) {
    type.Base<AbstractTask>().Inject(&GORSEStartLoopingWinLinesTask::Init);
  }
  // Flows label the first two flags the other way round.
  GORSEStartLoopingWinLinesTask(std::string symbolId, bool darkOverlay, bool audio, bool showMessage,
                                std::string containerId, std::string format, Utils::CoinFormat coinFormat)
      : symbolId(std::move(symbolId)),
        options{.withDarkOverlay = darkOverlay,
                .withAudio = audio,
                .shouldShowMessage = showMessage,
                .messageContainerId = std::move(containerId),
                .messageFormat = std::move(format),
                .coinFormat = coinFormat,
                .winLineCoinFormat = Utils::CoinFormat::Commas} {}

  // Gathers the spin's own win lines, adds the case game's line after them, and starts the looper
  // if there is anything to loop. Two win lines and a case game with visible symbols make three
  // lines, the case game's last.
  void Execute() override {
    std::vector<WinLineVO> lines;
    if (wins->HasWin()) lines = wins->GetWinLines();
    const auto cells = tiles->GetCoordsForTilesWithSymbolID(symbolId);
    // The cells are checked as well as the game, since a line without any visible symbol would
    // have nothing to point at.
    if (HasCaseGame(*spins) && !cells.empty()) lines.push_back(CaseGameLine(symbolId, cells, claims->Peek()));
    if (!lines.empty()) looper->StartLooping(std::move(lines), options);
    // Completes without waiting for the looper, so the sequence moves on as soon as the loop has
    // been handed over.
    Complete();
  }

 private:
  void Init(GorseClaimModel& claims, IWinDataProvider& wins, ISpinDataProvider& spins,
            Reels::Models::IVisibleStoppedTilesModel& tiles,
            InformationPhase::IWinLinesAnimationLooper& looper);

  std::string symbolId;
  // Filled once from the flow's values. The win lines' own coin format is always Commas, whatever
  // format the flow picks for the message.
  InformationPhase::LoopingOptions options;
  Core::Ref<GorseClaimModel> claims;
  Core::Ref<IWinDataProvider> wins;
  Core::Ref<ISpinDataProvider> spins;
  Core::Ref<Reels::Models::IVisibleStoppedTilesModel> tiles;
  Core::Ref<InformationPhase::IWinLinesAnimationLooper> looper;
};

void GORSEStartLoopingWinLinesTask::Init(GorseClaimModel& claims, IWinDataProvider& wins,
                                         ISpinDataProvider& spins,
                                         Reels::Models::IVisibleStoppedTilesModel& tiles,
                                         InformationPhase::IWinLinesAnimationLooper& looper) {
  this->claims = claims;
  this->wins = wins;
  this->spins = spins;
  this->tiles = tiles;
  this->looper = looper;
}

// Sends tokens from the keypad's win box to the balance, while the roll-up that it goes with runs.
class GORSESpawnTokensWinboxToBalanceTask final : public Sequences::EventTask {
 public:
  static void Describe(Core::TypeTable<GORSESpawnTokensWinboxToBalanceTask>& type) {
    type.Base<EventTask>().Inject(&GORSESpawnTokensWinboxToBalanceTask::Init);
  }
  // Both values are passed on to the token controller as they are; the task sets no limits on
  // them.
  GORSESpawnTokensWinboxToBalanceTask(float duration, int count) : duration(duration), count(count) {}

 private:
  void Init(GORSESkipBalanceRollUp& skip, FlyingTokenController& tokens) {
    this->skip = skip;
    this->tokens = tokens;
  }

  // Looks the win box up in the current scene on every run, so no view is kept between runs.
  void Wait() override {
    const auto* keypad = Engine::Scene::Current().Find<Keypad::GlobalKeypadView>();
    const Keypad::BaseKeypadElement* winBox =
        keypad != nullptr ? keypad->GetElement(Keypad::KeypadElementID::WIN_BOX) : nullptr;
    // Either the keypad or its win box may be missing. The tokens then have no starting point, and
    // the task ends so that the sequence does not hang.
    if (winBox == nullptr) return Complete();
    // Two things can end the task from here on: the skip, or the controller's report that the
    // tokens are done.
    CompleteOn(skip->OnSkip);
    tokens->SpawnTokensFrom({Engine::Vec2(winBox->GetNode().Position())}, duration, count,
                            Destination::BalanceBox, {&run, [this] { Complete(); }});
  }

  float duration;
  int count;
  Core::Ref<GORSESkipBalanceRollUp> skip;
  Core::Ref<FlyingTokenController> tokens;
};

// Sends tokens from the spin's winning tiles to the win box and waits for the controller to report
// back. It does not listen for the roll-up skip, unlike the task that sends tokens to the balance.
class GORSESpawnTokensForWinningSymbolsTask final : public Sequences::AbstractTask {
 public:
  GORSESpawnTokensForWinningSymbolsTask(float duration, int count, IWinDataProvider& wins,
                                        FlyingTokenController& tokens, IVisibleStoppedTilesModel& tiles)
      : duration(duration), count(count), wins(wins), tokens(tokens), tiles(tiles) {}

  void Execute() override {
    std::vector<Engine::Vec2> positions;
    // Each tile found adds one starting point, in the order in which the model returns the tiles.
    for (const auto& tile : tiles.GetTilesForCoords(wins.GetWinningCoordinates()))
      positions.push_back(tile->GlobalPosition());
    // A spin without winning tiles gives no starting points, so the controller is not called at
    // all.
    if (positions.empty()) return Complete();
    // The positions are moved into the call and must not be read after it.
    tokens.SpawnTokensFrom(std::move(positions), duration, count, Destination::WinBox,
                           {this, [this] { Complete(); }});
  }

 private:
  float duration;
  int count;
  // These services are held by reference for the whole life of the task, so they must outlive it.
  IWinDataProvider& wins;
  FlyingTokenController& tokens;
  IVisibleStoppedTilesModel& tiles;
};

// The tier's celebration, counted up in the win box only: the balance is rolled up on its own.
class GORSEShowWinTierWinboxOnlyTask final : public Sequences::AbstractTask {
 public:
  GORSEShowWinTierWinboxOnlyTask(WinTiersSystem::WinTiersModel& tiers, IWinDataProvider& wins,
                                 IWinTiersPresentation& presentation)
      : tiers(tiers), wins(wins), presentation(presentation) {}

  void Execute() override {
    // Without a win there is no tier to celebrate, and the task steps aside.
    if (!wins.HasWin()) return Complete();
    // The tier is picked by the win as a multiple of the bet, while the amount handed over is the
    // total win itself. The task completes when the presentation calls back.
    presentation.ShowWin(tiers.GetTierForWin(wins.GetWinAsMultipleOfBet()), 0, wins.TotalWin(), 0,
                         {this, [this] { Complete(); }});
  }

 private:
  WinTiersSystem::WinTiersModel& tiers;
  IWinDataProvider& wins;
  IWinTiersPresentation& presentation;
};

// Lights the winning symbols, and the case game's symbols with them as a line of their own.
class GORSEAnimateAllWinningSymbolsTask final : public Sequences::EventTask {
 public:
  static void Describe(Core::TypeTable<GORSEAnimateAllWinningSymbolsTask>& type) {
    type.Base<EventTask>().Inject(&GORSEAnimateAllWinningSymbolsTask::Init);
  }
  GORSEAnimateAllWinningSymbolsTask(bool withDarkOverlay, Utils::CoinFormat format, bool fireAndForget,
                                    std::string gameSymbol, bool onlyGameSymbols, const GorseConfig& config)
      : withDarkOverlay(withDarkOverlay),
        format(format),
        fireAndForget(fireAndForget),
        gameSymbol(std::move(gameSymbol)),
        onlyGameSymbols(onlyGameSymbols),
        config(config) {}

 private:
  void Init(GorseClaimModel& claims, IWinDataProvider& wins, ISpinDataProvider& spins,
            WinSequence::IWinSequenceModel& sequence, IVisibleStoppedTilesModel& tiles,
            ITileHighlightPresenter& highlight, IPaylinesHighlightPresenter* paylines);

  // Collects lines and cells, shows the lines, then starts the tile highlight, whose callback ends
  // the task. The payline presenter is optional, while the highlight runs with or without it.
  void Wait() override {
    std::vector<WinLineVO> lines;
    std::vector<GridCoord> cells;
    // With onlyGameSymbols set, the spin's ordinary win is left out and just the case game's
    // symbols can light up.
    if (!onlyGameSymbols && wins->HasWin()) {
      lines = wins->GetWinLines();
      cells = wins->GetWinningCoordinates();
    }
    if (HasCaseGame(*spins)) {
      const auto gameCells = tiles->GetCoordsForTilesWithSymbolID(gameSymbol);
      // Cells are appended without a check for duplicates: one that belongs to a win line and also
      // holds the game symbol is in the list twice.
      cells.insert(cells.end(), gameCells.begin(), gameCells.end());
      // The line is built only for the payline presenter, as the highlight works from cells alone.
      if (paylines) lines.push_back(CaseGameLine(gameSymbol, gameCells, claims->Peek()));
    }
    if (paylines) {
      // Lines left from an earlier display are cleared first, so that they do not mix with the new
      // ones.
      paylines->HideAll();
      paylines->ShowWinlines(lines, format);
    }
    // Listens before the highlight starts, so a skip during it is caught. The handler stops the
    // display but does not complete the task itself; that stays with the callback given to Start.
    sequence->SkipEvent.Add(&run, [this] {
      highlight->Stop();
      if (paylines) paylines->HideAll();
    });
    // Called even when no cells were collected, so the task's end always rests on the presenter's
    // callback.
    highlight->Start(
        {cells, TileAnimation::WIN, true, withDarkOverlay, config.onPlayLineWin.Audio, fireAndForget},
        {&run, [this] {
           // Hidden before completing, so that the next step of the sequence does not begin with
           // these lines still on show.
           if (paylines) paylines->HideAll();
           Complete();
         }});
  }

  bool withDarkOverlay;
  Utils::CoinFormat format;
  // Passed on to the highlight; the task itself still waits for the callback.
  bool fireAndForget;
  std::string gameSymbol;
  bool onlyGameSymbols;
  const GorseConfig& config;
  Core::Ref<GorseClaimModel> claims;
  Core::Ref<IWinDataProvider> wins;
  Core::Ref<ISpinDataProvider> spins;
  Core::Ref<WinSequence::IWinSequenceModel> sequence;
  Core::Ref<IVisibleStoppedTilesModel> tiles;
  Core::Ref<ITileHighlightPresenter> highlight;
  // Null when no payline presenter is available, so each use is guarded.
  Core::Ref<IPaylinesHighlightPresenter> paylines;
};

void GORSEAnimateAllWinningSymbolsTask::Init(GorseClaimModel& claims, IWinDataProvider& wins,
                                             ISpinDataProvider& spins,
                                             WinSequence::IWinSequenceModel& sequence,
                                             IVisibleStoppedTilesModel& tiles,
                                             ITileHighlightPresenter& highlight,
                                             IPaylinesHighlightPresenter* paylines) {
  this->claims = claims;
  this->wins = wins;
  this->spins = spins;
  this->sequence = sequence;
  this->tiles = tiles;
  this->highlight = highlight;
  this->paylines = paylines;
}

}  // namespace

void RegisterWinDisplay(Core::TypeRegistry& registry) {
  registry.Add<GORSESkipBalanceRollUpExecutor>();
  // The listed parameters are the leading constructor arguments, in the same order; the config and
  // the balance box that follow them are not listed. Adding or moving a flow argument means
  // changing both places.
  RFKTask<GORSEUpdateBalanceBox>(
      registry, "GORSEUpdateBalanceBox",
      {RFKParameter<AmountType>("Amount Type"), RFKParameter<BalanceType>("Balance Type"),
       RFKParameter<float>("Duration"), RFKParameter<bool>("Play Sound")});
  RFKTask<GORSEStartLoopingWinLinesTask>(
      registry, "GORSEStartLoopingWinLines",
      {RFKParameter<std::string>("BonusSymbolID"), RFKParameter<bool>("WithAudio"),
       RFKParameter<bool>("WithDarkOverlay"), RFKParameter<bool>("ShouldShowMessage"),
       RFKParameter<std::string>("MessageContainerId"),
       RFKParameter<std::string>("MessageFormat (eg. pays {0})"),
       RFKParameter<Utils::CoinFormat>("Coins Format")})
      .Description = "For the message format {0}=CoinsWon";
  RFKTask<GORSESpawnTokensWinboxToBalanceTask>(
      registry, "GORSESpawnTokensWinboxToBalance",
      {RFKParameter<float>("Duration"), RFKParameter<int>("Number Of Coins")});
  RFKTask<GORSESpawnTokensForWinningSymbolsTask>(
      registry, "GORSESpawnTokensForWinningSymbols",
      {RFKParameter<float>("Duration"), RFKParameter<int>("Number Of Tokens")});
  // Takes no flow parameters, as its constructor asks for services only.
  RFKTask<GORSEShowWinTierWinboxOnlyTask>(registry, "GORSEShowWinTierWinboxOnly");
  // The labels say MiniGame where the code says game symbol. What ties them together is their
  // position: the fourth parameter is gameSymbol and the fifth onlyGameSymbols.
  RFKTask<GORSEAnimateAllWinningSymbolsTask>(
      registry, "GORSEAnimateAllWinningSymbols",
      {RFKParameter<bool>("With Dark Overlay?"), RFKParameter<Utils::CoinFormat>("Coins Format"),
       RFKParameter<bool>("Fire And Forget?"), RFKParameter<std::string>("MiniGame Symbol"),
       RFKParameter<bool>("Only MiniGame Symbols?")});
}

}  // namespace Qor::Slots::GameFeatures::Gorse
