// The commands that keep the models in step with the caller: calls, daubs and bingos, the daub power-ups, the
// wild ball, the pauses, the balance and the bet.
#include <algorithm>

#include "core/json.h"
#include "core/numbers.h"
#include "core/text.h"
#include "games/shared/bingo/pay_table.h"
#include "games/video_bingo/injection/keep.h"
#include "games/video_bingo/misc/debug_settings.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/screens/wager_screen.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/utils/cipher.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo {
namespace {

// The game's own token panel, found under the common HUD, hidden parts included; none with the app's new
// toolbar, which shows the balance itself.
HUDTokenView* HudTokenView(const GameModel& game, const CommonGameObjectRefs* refs) {
  // Callers test the result, because missing references, a missing HUD or the new toolbar each
  // give null.
  if (game.Config().IsNewToolbarActive || refs == nullptr || !refs->commonHud) return nullptr;
  return refs->commonHud->GetInChildren<HUDTokenView>(Engine::Inactive::Include);
}

bool Contains(const std::vector<std::int32_t>& numbers, std::int32_t number) {
  return std::ranges::find(numbers, number) != numbers.end();
}

// The card's own tally of what its completed patterns are worth by the configuration's pay-table rows; what
// a round pays comes from the backend's verification.
std::uint64_t CardWinnings(const GameModel& game, const BingoResult& result) {
  const ConfigModel& config = game.Config();
  if (!config.betOptions || game.betIndex < 0 ||
      game.betIndex >= static_cast<std::int32_t>(config.betOptions->size())) {
    // Without a valid bet there is nothing to multiply, so the card is worth 0.
    return 0;
  }
  const std::vector<std::int32_t> plain =
      config.normalPatternsMultiplier.value_or(std::vector<std::int32_t>());
  // A row shorter than three entries, or one that never came, is filled up with 0, so the table
  // can be built from any configuration.
  const auto entry = [&](std::size_t i) -> std::int64_t { return plain.size() > i ? plain[i] : 0; };
  const Games::Shared::Bingo::PatternPayTable table{{entry(0), entry(1), entry(2)}, entry(2)};
  const std::int64_t bonusEach = config.bonusPatternsMultiplier && !config.bonusPatternsMultiplier->empty()
                                     ? config.bonusPatternsMultiplier->front()
                                     : 0;
  // Bonus patterns are paid apart from the ordinary ones. With three bingos of which one is a
  // bonus, the table is asked for two; if it answers 5 and a bonus is worth 10, the multiplier is
  // 15, and a bet of 100 gives 1500.
  const std::int64_t multiplier =
      Core::SaturatingAdd(table.Multiplier(result.bingoCount() - result.bonusBingoCount),
                          Core::SaturatingMultiply(bonusEach, result.bonusBingoCount));
  const std::int64_t bet = (*config.betOptions)[static_cast<std::size_t>(game.betIndex)];
  // The products saturate instead of overflowing, and the floor of 0 comes before the cast because
  // a negative value would turn into a huge unsigned one.
  return static_cast<std::uint64_t>(std::max<std::int64_t>(0, Core::SaturatingMultiply(bet, multiplier)));
}

}  // namespace

// Each command tells the container about its base and its Init, which is where it receives the
// signal's values, followed by the models, signals and services it works with. Execute relies on
// the members that Init stored.
#define VB_DESCRIBE(Command)                               \
  void Command::Describe(Core::TypeTable<Command>& type) { \
    type.Base<VBCommand>().Inject(&Command::Init);         \
  }

VB_DESCRIBE(OnBallCalledCommand)
VB_DESCRIBE(UpdateBallsListCommand)
VB_DESCRIBE(CallerSpeedUpdateCommand)
VB_DESCRIBE(OnPauseBallCallerCommand)
VB_DESCRIBE(PauseGameCommand)
VB_DESCRIBE(ResumeGameCommand)
VB_DESCRIBE(QorAppStateModalCommand)
VB_DESCRIBE(QorAppStateActiveCommand)
VB_DESCRIBE(OnDaubCommand)
VB_DESCRIBE(OnValidDaubCommand)
VB_DESCRIBE(OnAutoDaubCommand)
VB_DESCRIBE(PlayBingoAnimationCommand)
VB_DESCRIBE(DebugDaubAllCommand)
VB_DESCRIBE(UpdateGuaranteedDaubCommand)
VB_DESCRIBE(ApplyGuaranteedDaubCommand)
VB_DESCRIBE(UpdateMissedDaubCommand)
VB_DESCRIBE(OnDaubCollectibleCommand)
VB_DESCRIBE(UpdateCollectibleCommand)
VB_DESCRIBE(ClearCollectibleCommand)
VB_DESCRIBE(WildBallStartCommand)
VB_DESCRIBE(WildBallSelectionCommand)
VB_DESCRIBE(WildBallConfirmCommand)
VB_DESCRIBE(UpdateSessionStateCommand)
VB_DESCRIBE(ResetGameStateCommand)
VB_DESCRIBE(UpdateTokenBalanceCommand)
VB_DESCRIBE(BetAmountUpdateCommand)
VB_DESCRIBE(JackpotWonCommand)
VB_DESCRIBE(AudioCommand)
VB_DESCRIBE(VBAnalyticsCommand)

#undef VB_DESCRIBE

void OnBallCalledCommand::Init(std::int32_t index, CallerModel& caller, CardsModel& cards, GameModel& game,
                               PlayerModel& player, FTUEDataModel& ftue, UpdateMissedDaubCount& missed,
                               ShowMainGameDaubFTUE& daubFTUE, ShowMainGameEaglePowerupFTUE& eagleFTUE,
                               IContainerManager& container) {
  calledBallIndex = index;
  // The members in the tie and the arguments after it pair up by position, so a new dependency has
  // to go in the same place in both lists.
  injection::Keep(std::tie(callerModel, cardsModel, gameModel, playerModel, ftueDataModel,
                           updateMissedDaubCount, showDaubFTUE, showEagleFTUE, containerManager),
                  caller, cards, game, player, ftue, missed, daubFTUE, eagleFTUE, container);
}

void OnBallCalledCommand::Execute() {
  // The missed count reads the caller's calledBalls and not the cards' called numbers, so it does
  // not have to wait for the loop below.
  updateMissedDaubCount->Dispatch();
  // This throws while the index is still -1, so the signal may be sent only after GetNextBall has
  // called a ball.
  const CallerBall& ball = callerModel->GetCurrentBall();
  containerManager->UpdateBallMetrics(ball.ballType == BingoBallType::BONUS_BALL);
  // Text that is not decimal is treated like the wild ball's -1 here and does not stop the
  // command.
  const std::int32_t number = Core::TryParseInt32(ball.ballNumber).value_or(BingoBallType::WILD_BALL_ID);
  // Both limits apply: with four cards selected but two loaded, cards 0 and 1 are visited.
  for (std::int32_t card = 0; card < gameModel->cardsSelected && card < cardsModel->numCards(); ++card) {
    const std::vector<std::int32_t>& cells = cardsModel->GetCellsDataForCard(card);
    const auto cell = std::ranges::find(cells, number);
    if (cell != cells.end())
      cardsModel->AddCalledNumber(card, static_cast<std::int32_t>(cell - cells.begin()));
  }
  // The tutorials hang on the index counted from 0. A first-time player is shown how to daub at
  // the first ball; a returning player in a free round meets the single-daub power-up at index 9,
  // the tenth ball, if it is still due.
  if (playerModel->IsFirstTimeUser && calledBallIndex == 0) {
    showDaubFTUE->Dispatch(ftueDataModel->FirstTimeMainGameDaubVO);
  } else if (!playerModel->IsFirstTimeUser && playerModel->IsFreeRoundSession() && calledBallIndex == 9 &&
             playerModel->ShowFreeSingleDaubPU()) {
    showEagleFTUE->Dispatch(ftueDataModel->FreeSingleDaubPowerupVO);
  }
}

void UpdateBallsListCommand::Init(VBSpinResultPtr newResult, CallerModel& caller, BallsListUpdated& updated,
                                  IContainerManager& container) {
  result = std::move(newResult);
  callerModel = &caller;
  ballsListUpdated = &updated;
  containerManager = &container;
}

void UpdateBallsListCommand::Execute() {
  // Throwing before the model is touched leaves the current sequence as it was.
  if (!result) throw std::invalid_argument("There is no reply to take the balls from.");
  // The new sequence is in the model before the signal goes out, so a listener that reads
  // ballsToCall gets the new list.
  callerModel->LoadData(DecipherBalls(*containerManager, result->ballCallList));
  ballsListUpdated->Dispatch();
}

void CallerSpeedUpdateCommand::Init(std::int32_t newSpeed, CallerModel& caller, CallerSpeedChanged& changed,
                                    VbSendAnalytics& analytics) {
  speed = newSpeed;
  callerModel = &caller;
  callerSpeedChanged = &changed;
  vbSendAnalytics = &analytics;
}

void CallerSpeedUpdateCommand::Execute() {
  callerModel->speedIndex = speed;
  callerSpeedChanged->Dispatch(speed);
  // The report counts speeds from 1: index 2, the 4.0 entry of the speed list, is sent as 3.
  // Saturate keeps the value within 16 bits.
  vbSendAnalytics->Dispatch(
      {VB_ANALYTICS_EVENTS::CallerSpeed, {Core::Saturate<std::uint16_t>(callerModel->speedIndex + 1)}});
}

void OnPauseBallCallerCommand::Init(bool newPause, ENUM_CALLER_PAUSE_TYPE type, CallerModel& caller,
                                    OnPauseBallCaller& paused, OnResumeBallCaller& resumed) {
  pause = newPause;
  callerPauseType = type;
  callerModel = &caller;
  onPauseBallCaller = &paused;
  onResumeBallCaller = &resumed;
}

// Each pause type is one bit, and the caller is held while at least one bit is set. If BUTTON and
// WILDBALL are both set, clearing WILDBALL leaves BUTTON standing and no resume is sent.
void OnPauseBallCallerCommand::Execute() {
  BitField& flags = callerModel->callerPauseFlags;
  if (pause) {
    // The signal goes out before the bit is set, so a listener running inside this dispatch still
    // sees isPaused() as false.
    if (flags.value == 0) onPauseBallCaller->Dispatch();
    flags.SetBit(callerPauseType);
  } else {
    flags.UnsetBit(callerPauseType);
    // Here the bit is cleared first, because the test needs to know whether another reason
    // remains.
    if (flags.value == 0) onResumeBallCaller->Dispatch();
  }
}

void PauseGameCommand::Init(ENUM_PAUSE_TYPE type, GameModel& game, PauseViewSignal& signal) {
  pauseType = type;
  gameModel = &game;
  pauseViewSignal = &signal;
}

void PauseGameCommand::Execute() {
  VBLog::LeaveBreadcrumb("PauseGameCommand: " + Core::EnumName(pauseType));
  // The view is paused on the first reason; later ones merely add their bit. These flags belong to
  // the game and are separate from the ball caller's.
  if (gameModel->pauseFlags.value == 0) pauseViewSignal->Dispatch();
  gameModel->pauseFlags.SetBit(pauseType);
}

void ResumeGameCommand::Init(ENUM_PAUSE_TYPE type, GameModel& game, ResumeViewSignal& signal) {
  pauseType = type;
  gameModel = &game;
  resumeViewSignal = &signal;
}

void ResumeGameCommand::Execute() {
  VBLog::LeaveBreadcrumb("ResumeGameCommand: " + Core::EnumName(pauseType));
  gameModel->pauseFlags.UnsetBit(pauseType);
  // The view resumes once the last reason is gone. A dialog closing while the game is held for
  // another reason therefore changes nothing on screen.
  if (gameModel->pauseFlags.value == 0) resumeViewSignal->Dispatch();
}

void OnDaubCommand::Init(DaubVO newVo, CardsModel& cards, CallerModel& caller, GameModel& game,
                         OnValidDaub& valid, OnInvalidDaub& invalid, WildBallSelectionSignal& selection,
                         VBAudioController* audio, GameObjectRefs* refs) {
  vo = newVo;
  injection::Keep(std::tie(cardsModel, callerModel, gameModel, onValidDaub, onInvalidDaub, wildBallSelection),
                  cards, caller, game, valid, invalid, selection);
  vbAudioController = audio;
  gameObjectRefs = refs;
}

// The injected references are tried first and the reference cache second. If neither leads to
// debug settings the answer is false, so normal rules apply.
bool OnDaubCommand::FreeDaubs() const {
  const GameObjectRefs* refs = gameObjectRefs;
  if (refs == nullptr) {
    const ReferenceCache* cache = ReferenceCache::instance();
    refs = cache != nullptr ? cache->gameObjectRefs.Get() : nullptr;
  }
  const DebugSettings* debug = refs != nullptr ? refs->GetDebugSettings() : nullptr;
  return debug != nullptr && debug->freeDaubs();
}

void OnDaubCommand::Execute() {
  // The lookup uses at(), so a cell outside the card throws before anything has changed.
  const std::int32_t number = cardsModel->GetCellsDataForCard(vo->cardId).at(vo->cellId);
  const bool isCalled = Contains(callerModel->calledBalls, number);
  // While a wild ball waits for its number, a tap picks a number and never daubs. Numbers already
  // called cannot be picked, so a tap on one does nothing.
  if (gameModel->isWildBallActive) {
    if (!isCalled) wildBallSelection->Dispatch(number);
    return;
  }
  const bool freeDaubs = FreeDaubs();
  if (!freeDaubs && !isCalled) {
    onInvalidDaub->Dispatch(*vo);
    return;
  }
  // A second tap on a daubed cell ends quietly: it is not an error, and passing it on would report
  // the daub twice. Free daubs skip this test too.
  if (!freeDaubs && cardsModel->IsCellDaubed(vo->cardId, vo->cellId)) return;
  // A collectible cell's view plays a sound of its own.
  if (vbAudioController != nullptr && !cardsModel->IsCollectibleCell(vo->cardId, vo->cellId))
    vbAudioController->PlaySound(VBAudioClips::DAUB_GOOD, false);
  // The model is marked before OnValidDaub goes out, because that command reads the card's daub
  // grid to find the patterns.
  cardsModel->Daub(vo->cardId, vo->cellId, static_cast<std::int32_t>(vo->daubType));
  VBLog::LeaveBreadcrumb("ValidDaub: [" + std::to_string(vo->cardId) + ":" + std::to_string(vo->cellId) +
                         "], daubType = " + Core::EnumName(vo->daubType));
  onValidDaub->Dispatch(*vo);
}

void OnValidDaubCommand::Init(DaubVO newVo, CardsModel& cards, PatternsModel& patterns,
                              BingoResultsModel& results, GameModel& game, ProgressionModel& progression,
                              IContainerManager& container, UpdateMissedDaubCount& missed, OnBingo& bingo,
                              HighlightBingoAnticipation& highlight, OnDaubCollectible& collectible,
                              PlayBingoAnimation& animation, ResetBingoAnticipationHighlight& reset) {
  vo = newVo;
  injection::Keep(std::tie(cardsModel, patternsModel, resultsModel, gameModel, progressionModel,
                           containerManager, updateMissedDaubCount, onBingo, highlightBingoAnticipation,
                           onDaubCollectible, playBingoAnimation, resetHighlight),
                  cards, patterns, results, game, progression, container, missed, bingo, highlight,
                  collectible, animation, reset);
}

// Runs after the cell has been marked. It first settles which patterns the daub completed, then
// which cells are one step from a pattern, and last the collectible and the animation. The order
// matters, since the later steps read the result that the first one fills.
void OnValidDaubCommand::Execute() {
  containerManager->SendDaubEvent(1);
  updateMissedDaubCount->Dispatch();
  const std::int32_t card = vo->cardId;
  BingoResult& result = resultsModel->resultForCard(card);
  const Grid grid = cardsModel->GetDaubDataForCardAsNestedList(card);
  // This is fixed before the search, so one daub's patterns are all counted alike. A card with two
  // ordinary bingos that completes two more reports two bingos and no mega; from three on, further
  // ordinary ones are reported as mega.
  const bool beyondTriple = result.bingoCount() - result.bonusBingoCount >= 3;
  std::int32_t bingo = 0;
  std::int32_t mega = 0;
  std::int32_t bonus = 0;
  bool formed = false;
  for (const std::string& type : patternsModel->availablePatternTypes) {
    const std::vector<Pattern>* patterns = patternsModel->GetPatternsByType(type);
    if (patterns == nullptr) continue;
    for (const Pattern& pattern : *patterns) {
      if (!BingoResult::IsMatching(pattern.overlay, grid) ||
          !BingoResult::IsValidMatch(result, pattern.patternId)) {
        continue;
      }
      // A pattern already on the card's list still matches the grid after every later daub, so it
      // is left out here to be counted once.
      if (std::ranges::count(result.bingoPatternsFormed, pattern.patternId, &Pattern::patternId) > 0)
        continue;
      if (type == Pattern::PATTERN_TYPE_BONUS) {
        ++bonus;
      } else {
        ++(beyondTriple ? mega : bingo);
      }
      // The result grows while the search runs, so the validity test for later patterns sees those
      // found before them, and the order of the pattern types can matter.
      result.addBingo(pattern);
      formed = true;
    }
  }
  // One signal covers the whole daub, even when it completes several patterns, and it waits until
  // they are all recorded.
  if (formed) onBingo->Dispatch(card);
  if (bingo > 0 || mega > 0 || bonus > 0) containerManager->SendBingoEvent(bingo, mega, bonus);
  // The second pass starts only when the first is finished, so the anticipated cells are added to
  // a result that already holds this daub's bingos.
  for (const std::string& type : patternsModel->availablePatternTypes) {
    const std::vector<Pattern>* patterns = patternsModel->GetPatternsByType(type);
    if (patterns == nullptr) continue;
    for (const Pattern& pattern : *patterns) {
      const std::int32_t cell = BingoResult::getAnticipationIndex(pattern.overlay, grid);
      // A negative index means that the pattern has no cell to highlight.
      if (cell < 0) continue;
      result.addAnticipationIndex(pattern.patternId, cell);
      highlightBingoAnticipation->Dispatch({card, cell});
    }
  }
  if ((progressionModel->isMetaGameActive || progressionModel->isPuzzleActive) &&
      cardsModel->IsCollectibleCell(card, vo->cellId)) {
    onDaubCollectible->Dispatch({card, vo->cellId, cardsModel->GetCollectibleCellId(card, vo->cellId), 1});
  }
  // The animation comes after the bingos are stored, because its command works out the card's
  // winnings from them.
  if (formed) playBingoAnimation->Dispatch(card);
  // The reset covers the pending cells of each selected card, not just the one daubed.
  for (std::int32_t each = 0; each < gameModel->cardsSelected && each < cardsModel->numCards(); ++each) {
    for (const auto& [patternId, cells] : resultsModel->resultForCard(each).activeAnticipation) {
      for (const std::int32_t cell : cells) resetHighlight->Dispatch({each, cell});
    }
  }
}

void OnAutoDaubCommand::Init(ENUM_DAUB_TYPE type, CallerModel& caller, CardsModel& cards, OnDaub& daub) {
  daubType = type;
  callerModel = &caller;
  cardsModel = &cards;
  onDaub = &daub;
}

// Turns the waiting numbers into daubs and sends them along the same path as a player's tap.
// OnDaubCommand therefore applies its usual tests: the numbers have to be among calledBalls
// already, and wild-ball selection has to be over.
void OnAutoDaubCommand::Execute() {
  // The daubs are gathered first and sent afterwards, so the commands they set off run while no
  // model list is being walked. Numbers 7 and 22, both present on each of two cards, give four
  // daubs.
  std::vector<DaubVO> daubs;
  for (const std::int32_t number : callerModel->numbersToAutodaub) {
    for (std::int32_t card = 0; card < cardsModel->numCards(); ++card) {
      const std::vector<std::int32_t>& cells = cardsModel->GetCellsDataForCard(card);
      const auto cell = std::ranges::find(cells, number);
      if (cell != cells.end())
        daubs.emplace_back(card, static_cast<std::int32_t>(cell - cells.begin()), daubType);
    }
  }
  for (const DaubVO& daub : daubs) onDaub->Dispatch(daub);
  // The numbers are spent, so a further automatic daub does nothing until new ones are added.
  callerModel->numbersToAutodaub.clear();
}

void PlayBingoAnimationCommand::Init(std::int32_t card, BingoResultsModel& results, GameModel& game,
                                     OnPlayBingoAnimation& animation) {
  cardId = card;
  resultsModel = &results;
  gameModel = &game;
  onPlayBingoAnimation = &animation;
}

void PlayBingoAnimationCommand::Execute() {
  BingoResult& result = resultsModel->resultForCard(cardId);
  const bool anyBonus =
      std::ranges::count(result.bingoPatternsFormed, std::string(Pattern::PATTERN_TYPE_BONUS),
                         &Pattern::patternType) > 0;
  result.UpdateCompletedBingo();
  // The winnings are stored before the signal goes out, so a view that reads the result during the
  // animation finds the new amount.
  result.bingoWinnings = CardWinnings(*gameModel, result);
  // A bonus pattern anywhere on the card sends 0 in place of the count of ordinary bingos. Without
  // one, two bingos send 2.
  onPlayBingoAnimation->Dispatch(cardId, anyBonus ? 0 : result.bingoCount() - result.bonusBingoCount);
}

void DebugDaubAllCommand::Init(CallerModel& caller, CardsModel& cards, GameModel& game, OnDaub& daub) {
  callerModel = &caller;
  cardsModel = &cards;
  gameModel = &game;
  onDaub = &daub;
}

void DebugDaubAllCommand::Execute() {
  // Called numbers and cells are both copied, since each OnDaub runs the whole daub chain while
  // these loops are still going.
  const std::vector<std::int32_t> called = callerModel->calledBalls;
  for (const std::int32_t number : called) {
    for (std::int32_t card = 0; card < gameModel->cardsSelected && card < cardsModel->numCards(); ++card) {
      const std::vector<std::int32_t> cells = cardsModel->GetCellsDataForCard(card);
      for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        if (cells[cell] == number)
          onDaub->Dispatch({card, static_cast<std::int32_t>(cell), ENUM_DAUB_TYPE::NORMAL});
      }
    }
  }
}

void UpdateGuaranteedDaubCommand::Init(VBSpinResultPtr newResult, CallerModel& caller,
                                       OnGuaranteedDaubBallsListUpdated& updated,
                                       IContainerManager& container) {
  result = std::move(newResult);
  callerModel = &caller;
  listUpdated = &updated;
  containerManager = &container;
}

void UpdateGuaranteedDaubCommand::Execute() {
  // Leftover numbers go before the reply is checked, so a missing reply cannot leave an earlier
  // power-up's numbers to be daubed.
  callerModel->numbersToAutodaub.clear();
  if (!result) throw std::invalid_argument("There is no reply to take the daubs from.");
  const std::string key =
      containerManager->GetFeatureString(VBGameConstants::BALL_LIST_KEY_FEATURE_CONFIG_KEY, "");
  const Core::Value lists =
      Core::ParseJson(EncryptionUtilXTea::Decryptstring(result->guaranteedDaubBallsToCall, key));
  // The deciphered text holds a list of ball lists. Each inner list is wrapped under the name
  // ballsToCall so that the ordinary record reader can take it; two lists of two balls and one
  // ball add three numbers.
  for (const Core::Value& list : lists.Items()) {
    callerModel->AddGuaranteedDaub(
        ReadRecord<BallsToCallVO>(Core::Value::Map({{"ballsToCall", list}}))->ballsToCall);
  }
  listUpdated->Dispatch();
}

void ApplyGuaranteedDaubCommand::Init(ENUM_DAUB_TYPE type, CallerModel& caller, OnBingoNumberCallSignal& call,
                                      OnAutoDaub& autoDaub) {
  daubType = type;
  callerModel = &caller;
  onBingoNumberCall = &call;
  onAutoDaub = &autoDaub;
}

// The numbers have to be announced first, because the automatic daub empties the list when it is
// done.
void ApplyGuaranteedDaubCommand::Execute() {
  for (const std::int32_t number : callerModel->numbersToAutodaub)
    onBingoNumberCall->Dispatch(BingoNumber(number));
  onAutoDaub->Dispatch(daubType);
}

void UpdateMissedDaubCommand::Init(CardsModel& cards, CallerModel& caller, GameModel& game,
                                   OnUpdateMissedDaubCount& counted) {
  cardsModel = &cards;
  callerModel = &caller;
  gameModel = &game;
  onUpdateMissedDaubCount = &counted;
}

// A cell is missed when its number has been called and it carries no daub yet. The count is made
// afresh from the models each time, so calls and daubs need not keep a running total.
void UpdateMissedDaubCommand::Execute() {
  for (std::int32_t card = 0; card < gameModel->cardsSelected && card < cardsModel->numCards(); ++card) {
    const std::vector<std::int32_t>& cells = cardsModel->GetCellsDataForCard(card);
    std::int32_t missed = 0;
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
      // Cells of 0 or below are left out, so the -1 that a called wild ball leaves in calledBalls
      // is not counted against a card.
      missed += cells[cell] > 0 && Contains(callerModel->calledBalls, cells[cell]) &&
                !cardsModel->IsCellDaubed(card, static_cast<std::int32_t>(cell));
    }
    // A card with nothing missed still gets its signal, with 0, which lets an earlier count be
    // replaced.
    onUpdateMissedDaubCount->Dispatch(missed, card);
  }
}

void OnDaubCollectibleCommand::Init(CollectibleDaubVO newVo, ProgressionModel& progression,
                                    CollectionsModel& collections, CallerModel& caller, GameModel& game,
                                    IVBNetworkService& network, ToggleInteraction& toggle) {
  vo = newVo;
  injection::Keep(
      std::tie(progressionModel, collectionsModel, callerModel, gameModel, networkService, toggleInteraction),
      progression, collections, caller, game, network, toggle);
}

void OnDaubCollectibleCommand::Execute() {
  // A puzzle round takes no part in this tally, although OnValidDaubCommand sends the signal for
  // it as well.
  if (progressionModel->isPuzzleActive) return;
  // The local counts rise at once, without waiting for the backend's answer.
  collectionsModel->AddCollectible(vo.collectibleId, vo.count);
  collectionsModel->collectiblesInSession += vo.count;
  // The index is tested first because GetCurrentBall throws while it is -1.
  const bool duringWildBall = callerModel->NumOfBallsCalled() >= 0 &&
                              callerModel->GetCurrentBall().ballType == BingoBallType::WILD_BALL;
  if (duringWildBall) {
    // During a wild ball the daub is reported without a reply handler, and neither the button nor
    // the pending count is touched.
    networkService->CollectibleDaub(vo.collectibleId, vo.count, gameModel->gameVersion, {});
    return;
  }
  networkService->CollectibleDaub(vo.collectibleId, vo.count, gameModel->gameVersion,
                                  {Core::Own(this), &OnDaubCollectibleCommand::OnResponseReceived});
  if (gameModel->mainGameType == E_MAIN_GAME_TYPE::PathFinder) return;
  toggleInteraction->Dispatch({UIConstants::MAIN_GAME_META_GAME_BTN, false});
  // The metagame button stays off while requests are under way. Three quick daubs raise the count
  // to 3, and the button comes back with the reply that takes it to 0.
  ++gameModel->numofCollectiblesRequestPending;
}

void OnDaubCollectibleCommand::OnResponseReceived() {
  // This is the same test as in Execute: a PathFinder daub never raised the count, so its reply
  // must not lower it.
  if (gameModel->mainGameType == E_MAIN_GAME_TYPE::PathFinder) return;
  if (--gameModel->numofCollectiblesRequestPending < 1) {
    toggleInteraction->Dispatch({UIConstants::MAIN_GAME_META_GAME_BTN, true});
  }
}

void UpdateCollectibleCommand::Init(std::map<std::int32_t, std::int32_t> counts,
                                    CollectionsModel& collections, UpdateCollectibleCount& count) {
  collectibles = std::move(counts);
  collectionsModel = &collections;
  updateCollectibleCount = &count;
}

// The total shown is the sum of the counts that came with the signal, while the model merges them
// and keeps the ids they do not mention.
void UpdateCollectibleCommand::Execute() {
  std::int32_t total = 0;
  for (const auto& [id, count] : collectibles) total += count;
  collectionsModel->UpdateCollectible(collectibles);
  VBLog::LeaveBreadcrumb("[UpdateCollectibleCommand]: " + std::to_string(total) + "/" +
                         std::to_string(collectionsModel->maxRequired));
  updateCollectibleCount->Dispatch(total, collectionsModel->maxRequired);
}

void ClearCollectibleCommand::Init(CollectionsModel& collections, UpdateCollectibleCount& count) {
  collectionsModel = &collections;
  updateCollectibleCount = &count;
}

void ClearCollectibleCommand::Execute() {
  // Reset clears just the session's tally. The count sent next is the sum over the collectible
  // ids, which outlasts the round.
  collectionsModel->Reset();
  updateCollectibleCount->Dispatch(collectionsModel->GetCollectiblesCount(), collectionsModel->maxRequired);
}

void WildBallStartCommand::Init(GameModel& game, CardsModel& cards, CallerModel& caller,
                                ToggleInteraction& toggle, CallerPauseStateUpdate& pause,
                                HighlightNumberUnavailable& unavailable, CommonGameObjectRefs* refs) {
  injection::Keep(std::tie(gameModel, cardsModel, callerModel, toggleInteraction, callerPauseStateUpdate,
                           highlightNumberUnavailable, commonGameObjectRefs),
                  game, cards, caller, toggle, pause, unavailable, refs);
}

void WildBallStartCommand::Execute() {
  // From here on OnDaubCommand treats taps as choices of a number, until the confirm command
  // lowers the flag.
  gameModel->isWildBallActive = true;
  toggleInteraction->Dispatch({UIConstants::MAIN_GAME_META_GAME_BTN, false});
  if (HUDTokenView* token = HudTokenView(*gameModel, commonGameObjectRefs))
    token->ShowTokenBalancePanel(false);
  // The wild ball holds the caller under a reason of its own, so a pause button pressed meanwhile
  // neither ends this hold nor is ended by it.
  callerPauseStateUpdate->Dispatch(true, ENUM_CALLER_PAUSE_TYPE::WILDBALL);
  for (std::int32_t card = 0; card < cardsModel->numCards(); ++card) {
    const std::vector<std::int32_t>& cells = cardsModel->GetCellsDataForCard(card);
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
      const auto index = static_cast<std::int32_t>(cell);
      // Called numbers still lacking a daub are marked as unavailable, matching OnDaubCommand,
      // which ignores them as a choice.
      if (Contains(callerModel->calledBalls, cells[cell]) && !cardsModel->IsCellDaubed(card, index)) {
        highlightNumberUnavailable->Dispatch({card, index});
      }
    }
  }
}

void WildBallSelectionCommand::Init(std::int32_t number, GameModel& game, CardsModel& cards,
                                    RemoveHighlightWildBallSelection& remove,
                                    HighlightWildBallSelection& add) {
  selectedNumber = number;
  gameModel = &game;
  cardsModel = &cards;
  removeHighlight = &remove;
  highlight = &add;
}

// Each new choice replaces the one before. The old cells lose their highlight before the list is
// emptied, since the list is the record of which cells are lit.
void WildBallSelectionCommand::Execute() {
  if (gameModel->selectedWildBallCells) {
    for (const WildBallSelectionVO& cell : *gameModel->selectedWildBallCells) removeHighlight->Dispatch(cell);
    gameModel->selectedWildBallCells->clear();
  } else {
    gameModel->selectedWildBallCells.emplace();
  }
  for (std::int32_t card = 0; card < cardsModel->numCards(); ++card) {
    const std::vector<std::int32_t>& cells = cardsModel->GetCellsDataForCard(card);
    const auto cell = std::ranges::find(cells, selectedNumber);
    // A card without the number is passed over, so the list holds at most one cell per card.
    if (cell == cells.end()) continue;
    const WildBallSelectionVO selection(card, static_cast<std::int32_t>(cell - cells.begin()));
    gameModel->selectedWildBallCells->push_back(selection);
    highlight->Dispatch(selection);
  }
  // The number is kept for WildBallConfirmCommand, which takes it from the model and not from a
  // signal.
  gameModel->selectedWildBallNumber = selectedNumber;
}

void WildBallConfirmCommand::Init(GameModel& game, CardsModel& cards, CallerModel& caller,
                                  RemoveHighlightNumberUnavailable& unavailable,
                                  RemoveHighlightWildBallSelection& selection, OnBingoNumberCallSignal& call,
                                  OnAutoDaub& autoDaub, WildBallConfirmedSignal& confirmed,
                                  CommonGameObjectRefs* refs) {
  injection::Keep(std::tie(gameModel, cardsModel, callerModel, removeUnavailable, removeSelection,
                           onBingoNumberCall, onAutoDaub, wildBallConfirmedSignal, commonGameObjectRefs),
                  game, cards, caller, unavailable, selection, call, autoDaub, confirmed, refs);
}

void WildBallConfirmCommand::Execute() {
  for (std::int32_t card = 0; card < cardsModel->numCards(); ++card) {
    const std::vector<std::int32_t>& cells = cardsModel->GetCellsDataForCard(card);
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
      // This covers every called cell, daubed or not, and so includes each one that the start
      // command marked.
      if (Contains(callerModel->calledBalls, cells[cell]))
        removeUnavailable->Dispatch({card, static_cast<std::int32_t>(cell)});
    }
  }
  if (gameModel->selectedWildBallCells) {
    for (const WildBallSelectionVO& cell : *gameModel->selectedWildBallCells) removeSelection->Dispatch(cell);
  }
  const std::int32_t number = gameModel->selectedWildBallNumber;
  // The chosen number has to count as called before the automatic daub, or OnDaubCommand would
  // turn it down as invalid.
  callerModel->calledBalls.push_back(number);
  onBingoNumberCall->Dispatch(BingoNumber(number));
  // Assigning replaces whatever was waiting, so the chosen number is the sole one daubed with the
  // wild type.
  callerModel->numbersToAutodaub = {number};
  // The flag has to fall before OnAutoDaub; while it is up, OnDaubCommand would take the daubs for
  // selections and mark nothing.
  gameModel->isWildBallActive = false;
  onAutoDaub->Dispatch(ENUM_DAUB_TYPE::WILD);
  // On phones the balance panel that the start command hid is not brought back here.
  if (!ConfigModel::isPhone()) {
    if (HUDTokenView* token = HudTokenView(*gameModel, commonGameObjectRefs))
      token->ShowTokenBalancePanel(true);
  }
  VBLog::LeaveBreadcrumb("Wildball daubed");
  wildBallConfirmedSignal->Dispatch();
}

void UpdateSessionStateCommand::Init(IVBNetworkService& network, PlayerModel& player,
                                     SetTokenBalanceSignal& balance, HideLoadingScreenSignal& hide) {
  networkService = &network;
  playerModel = &player;
  setTokenBalance = &balance;
  hideLoadingScreen = &hide;
}

void UpdateSessionStateCommand::Execute() {
  networkService->GetInitialState<SessionState>({Core::Own(this), &UpdateSessionStateCommand::OnReply});
}

// Takes over the balance and the player's status from the backend's answer. An empty answer
// changes neither, yet the loading screen is hidden all the same so that the player is not left
// waiting.
void UpdateSessionStateCommand::OnReply(std::shared_ptr<SessionState> state) {
  try {
    if (!state) {
      VBLog::LeaveBreadcrumb("[UpdateSessionStateCommand]: Session update data not received");
    } else {
      setTokenBalance->Dispatch(state->TokenBalance, false);
      // The status can only go from first-time to returning. A play counter of 0 keeps a
      // first-time player as such and 3 ends it; someone already known as returning stays so.
      if (playerModel->IsFirstTimeUser) playerModel->IsFirstTimeUser = state->GamePlayCounter == 0;
      VBLog::LeaveBreadcrumb(std::string("IsFirstTimeUser: ") +
                             (playerModel->IsFirstTimeUser ? "True" : "False"));
      playerModel->IsSessionInited = true;
    }
    hideLoadingScreen->Dispatch();
  } catch (const std::exception& error) {
    // The error ends here in the log and does not travel back into the network service that made
    // the call.
    Core::LogError(error.what());
  }
}

void ResetGameStateCommand::Init(GameModel& game, CardsModel& cards, CallerModel& caller,
                                 CollectionsModel& collections, BingoResultsModel& results,
                                 BoostsModel& boosts, ResetViewSignal& resetView,
                                 ResetViewPositionSignal& resetPosition) {
  injection::Keep(std::tie(gameModel, cardsModel, callerModel, collectionsModel, resultsModel, boostsModel,
                           resetViewSignal, resetViewPositionSignal),
                  game, cards, caller, collections, results, boosts, resetView, resetPosition);
}

void ResetGameStateCommand::Execute() {
  try {
    // The views are reset while the models still hold the finished round; the models follow.
    resetViewSignal->Dispatch({ConfigModel::isPhone()});
    resetViewPositionSignal->Dispatch({ConfigModel::isPhone()});
    // Each model decides what its own Reset drops. PlayerModel is not on the list, so the token
    // balance carries over to the next round.
    for (VBModel* model : std::initializer_list<VBModel*>{gameModel, cardsModel, callerModel,
                                                          collectionsModel, resultsModel, boostsModel}) {
      model->Reset();
    }
    VBLog::LeaveBreadcrumb("ResetGameStateCommand successful");
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ResetGameStateCommand]: GameResetException", error));
  }
}

void UpdateTokenBalanceCommand::Init(std::int64_t newAmount, bool add, PlayerModel& player,
                                     IContainerManager& container, OnTokenBalanceChanged& changed) {
  amount = newAmount;
  addAmount = add;
  playerModel = &player;
  containerManager = &container;
  onTokenBalanceChanged = &changed;
}

void UpdateTokenBalanceCommand::Execute() {
  const std::int64_t old = playerModel->tokenBalance;
  // An addition saturates and stops at 0: 500 with -700 added gives 0. A plain set takes the
  // amount as it is.
  const std::int64_t balance =
      addAmount ? std::max<std::int64_t>(0, Core::SaturatingAdd(old, amount)) : amount;
  playerModel->tokenBalance = balance;
  containerManager->SetTokenBalance(balance);
  VBLog::LeaveBreadcrumb("UpdatedToken: " + std::to_string(balance));
  // The third value is the change. Setting 800 over 500 sends 300, while an addition sends the
  // amount asked for, even where the floor of 0 cut it short.
  onTokenBalanceChanged->Dispatch(old, balance, addAmount ? amount : amount - old);
}

void BetAmountUpdateCommand::Init(std::int32_t index, GameModel& game, OnBetAmountChanged& changed,
                                  IVBProgressiveJackpotService& jackpot) {
  betIndex = index;
  gameModel = &game;
  onBetAmountChanged = &changed;
  progressiveJackpotService = &jackpot;
}

// A configuration that never came has no options, and so no bet to send.
void BetAmountUpdateCommand::Execute() {
  const std::optional<std::vector<std::int64_t>>& options = gameModel->Config().betOptions;
  if (!options || betIndex < 0 || betIndex >= static_cast<std::int32_t>(options->size())) {
    // An index outside the options leaves the current bet and jackpot as they are.
    VBLog::LeaveBreadcrumb("[BetAmountUpdateCommand]: no such bet option: " + std::to_string(betIndex));
    return;
  }
  // The index is stored first, because betPerCard() takes no argument and is asked for the new bet
  // on the next line.
  gameModel->betIndex = betIndex;
  onBetAmountChanged->Dispatch(gameModel->betPerCard());
  progressiveJackpotService->SetJackPot(gameModel->GetBetAmount(betIndex));
}

void JackpotWonCommand::Init(std::int64_t CoinsWon, std::string Tier, IContainerManager& container) {
  coinsWon = CoinsWon;
  tier = std::move(Tier);
  containerManager = &container;
}

void JackpotWonCommand::Execute() {
  containerManager->SendJackpotEvent(coinsWon, tier);
}

void VBAnalyticsCommand::Init(std::shared_ptr<VbAnalyticDataVO> newVo, IContainerManager& container) {
  vo = std::move(newVo);
  containerManager = &container;
}

void VBAnalyticsCommand::Execute() {
  // An event built without a class name goes out under the Game class.
  AnalyticEvent event(vo->eventClass.value_or(AnalyticEventClasses::Game), vo->eventType, vo->eventVerb);
  // The data goes over entry by entry; AddEventData has already refused a repeated key, so no
  // entry replaces another.
  for (const auto& [key, value] : vo->eventData) event.AddData(key, value);
  containerManager->SendAnalyticEvent(event);
}

}  // namespace com::qorgames::videobingo
