/*
 * Holds the state and the sequence steps of the title's two extra prizes, the money wheel and the
 * envelope. On each spin update the two models read their record from the game-specific values,
 * and the tasks and conditions further down take payouts and flags from those models when they
 * run. So a spin's data must have arrived before its steps execute. The steps show amounts, credit
 * the balance, open the outro popup or report analytics, and each hands control on by calling
 * Complete. RegisterTasks gives them the names and parameters under which they are registered.
 */
#include "games/zel_3d/zel3d.h"

#include "games/zel_3d/win_lines.h"

#include "core/json_mapping.h"
#include "core/runtime.h"
#include "core/text.h"
#include "core/type_registry.h"
#include "host/game_events.h"
#include "host/network_services.h"
#include "slots/animation/main_animator.h"
#include "slots/audio/audio_sources.h"
#include "slots/bets/bet_model.h"
#include "slots/free_spins/popups.h"
#include "slots/free_spins/transitions_config.h"
#include "slots/keypad/mode_tasks.h"
#include "slots/message_display/message_display.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/reels/symbol_combinations.h"
#include "slots/reels/symbol_tasks.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"
#include "slots/spin/tasks.h"
#include "slots/utils/formatting_tools.h"
#include "slots/win_tiers/presentation.h"

namespace Qor::Slots::Zel3d {

namespace {

// A value that is not an object of the record's shape is no prize.
template <class Record>
std::optional<Record> Read(const Core::Value& value) {
  // Turns away null, numbers, text and lists before any parsing is tried.
  if (value.GetKind() != Core::Value::Kind::Map) return std::nullopt;
  try {
    // Goes through JSON text so that the field tables below do the mapping. A map that does not
    // fit makes this throw, and the catch turns that into no prize.
    return Core::FromJson<Record>(Core::ToJson(value));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

}  // namespace Qor::Slots::Zel3d

namespace Core {
// The records' JSON keys are their member names.
inline void Describe(TypeTable<Qor::Slots::Zel3d::MoneyWheelResult>& type) {
  using T = Qor::Slots::Zel3d::MoneyWheelResult;
  type.Field("index", &T::index).Field("prize", &T::prize);
}
// The payout stands beside the result and not inside it, as in {"result": {"index": 2, "prize":
// 5}, "payout": 500}.
inline void Describe(TypeTable<Qor::Slots::Zel3d::MoneyWheel>& type) {
  using T = Qor::Slots::Zel3d::MoneyWheel;
  type.Field("result", &T::result).Field("payout", &T::payout);
}
inline void Describe(TypeTable<Qor::Slots::Zel3d::EnvelopeResult>& type) {
  using T = Qor::Slots::Zel3d::EnvelopeResult;
  type.Field("multiplier", &T::multiplier).Field("wildBonus", &T::wildBonus);
}
// Shaped like the wheel's record, with the wild flag inside the result and the payout outside it.
inline void Describe(TypeTable<Qor::Slots::Zel3d::Envelope>& type) {
  using T = Qor::Slots::Zel3d::Envelope;
  type.Field("result", &T::result).Field("payout", &T::payout);
}
}  // namespace Core

namespace Qor::Slots::Zel3d {

MoneyWheelModel::MoneyWheelModel(ISpinDataProvider& spinData, const MoneyWheelConfiguration& config)
    : config(config) {
  // The callback keeps a reference to the provider and reads the result through a pointer without
  // a test, so the provider must outlive the subscription and have a result when it raises the
  // event.
  spinData.SpinDataUpdated.Add(
      this, [this, &spinData] { Populate(spinData.CurrentSpinResult()->GameSpecificValues); });
}

void MoneyWheelModel::Populate(const Core::Value& values) {
  // Without the key the fields keep their values. With the key but no readable record they are
  // reset: no wheel, index -1, prize and payout 0.
  if (!values.Contains(Zel3dValues::MONEY_WHEEL)) return;
  const std::optional<MoneyWheel> wheel = Read<MoneyWheel>(values[Zel3dValues::MONEY_WHEEL]);
  HasMoneyWheel = wheel.has_value();
  Index = wheel ? wheel->result.index : -1;
  Prize = wheel ? wheel->result.prize : 0;
  Payout = wheel ? wheel->payout : 0;
}

EnvelopeModel::EnvelopeModel(ISpinDataProvider& spinData) {
  spinData.SpinDataUpdated.Add(
      this, [this, &spinData] { Populate(spinData.CurrentSpinResult()->GameSpecificValues); });
}

void EnvelopeModel::Populate(const Core::Value& values) {
  // Follows the same rule as the wheel: a missing key changes nothing, an unreadable record clears
  // all four fields.
  if (!values.Contains(Zel3dValues::ENVELOPE)) return;
  const std::optional<Envelope> envelope = Read<Envelope>(values[Zel3dValues::ENVELOPE]);
  HasEnvelope = envelope.has_value();
  Multiplier = envelope ? envelope->result.multiplier : 0;
  // True only together with an envelope, so a caller that tests this flag alone still gets a sound
  // answer.
  HasWildBonus = envelope && envelope->result.wildBonus;
  Payout = envelope ? envelope->payout : 0;
}

void MoneyWheelView::Describe(Core::TypeTable<MoneyWheelView>& type) {
  type.Base<Engine::Component>()
      .Inject(&MoneyWheelView::Init)
      .Field("_moneyWheelTransform", &MoneyWheelView::_moneyWheelTransform);
}

void MoneyWheelView::Spin(int index, int prizesCount) {
  // Each prize takes an equal slice of the circle: with 12 prizes a slice is 30 degrees, and index
  // 5 gives 150. No prizes gives 0, which avoids dividing by zero.
  const int degrees = prizesCount == 0 ? 0 : 360 / prizesCount * index;
  // Sets the angle outright around the Y axis. Nothing is added to the earlier rotation, so
  // repeated spins do not accumulate.
  _moneyWheelTransform->SetLocalEuler({0, static_cast<float>(degrees), 0});
}

void MoneyWheelOutroPopup::Describe(Core::TypeTable<MoneyWheelOutroPopup>& type) {
  type.Base<Engine::Component>().Field("winText", &MoneyWheelOutroPopup::winText);
}

void MoneyWheelOutroPopup::OnStart() {
  // With an empty message the label keeps the text it already had. ShowMoneyWheelOutroPopupTask
  // fills the message in before it activates the popup, so it is there when this runs.
  if (!Message.empty()) winText.SetText(Message);
}

void SymbolDimmingPresenter::DimSymbol(GridCoord coords, const std::string& parameter, bool value) {
  DimSymbols({coords}, parameter, value);
}

void SymbolDimmingPresenter::DimSymbols(const std::vector<GridCoord>& coords, const std::string& parameter,
                                        bool value) {
  // Both a missing tile and a tile without an animator are passed over, so the parameter reaches
  // just the tiles that can react to it.
  for (const auto& tile : tiles.GetTilesForCoords(coords)) {
    if (Engine::Animator* animator = tile ? tile->TileAnimator().Animator() : nullptr)
      animator->SetBool(parameter, value);
  }
}

void SymbolDimmingPresenter::DimAllSymbols(const std::string& parameter, bool value) {
  // Goes by what each reel holds now, so no coordinates are needed. The win-line looper dims the
  // whole grid this way before it lights a line's tiles again.
  for (int reel = 0; reel < tiles.GetNumReels(); ++reel) {
    for (const auto& tile : tiles.GetTilesOnReel(reel)) {
      if (Engine::Animator* animator = tile ? tile->TileAnimator().Animator() : nullptr)
        animator->SetBool(parameter, value);
    }
  }
}

void Zel3dPaytableDecoratorView::Describe(Core::TypeTable<Zel3dPaytableDecoratorView>& type) {
  using Self = Zel3dPaytableDecoratorView;
  type.Base<Engine::Component>()
      .Field("_texts", &Self::_texts)
      .Field("_prefix", &Self::_prefix)
      .Field("_sufix", &Self::_sufix);
}

void Zel3dPaytableDecoratorView::OnCreate() {
  // The text is changed in place, so a second pass would decorate it twice: with the prefix "x", a
  // label "5" becomes "x5" and would then become "xx5".
  if (_decorated) return;
  for (const Core::Ref<Engine::Label>& label : _texts) {
    if (label) label->text = _prefix + label->text + _sufix;
  }
  _decorated = true;
}

namespace {

using Qor::Services::NetworkServices::IBalanceModel;
using Utils::CoinFormat;
using Utils::FormattingTools::FormatCoins;

// Carries on from the envelope's own rollup, which passes 0 and the envelope's payout. With an
// envelope of 200 and line wins of 500 this one passes 200 and 700. Without an envelope the payout
// is 0 and it passes 0 and 500.
class Zel3dShowWinTierTask final : public Sequences::AbstractTask {
 public:
  Zel3dShowWinTierTask(WinTiers tier, float outroDelay, IWinTiersPresentation& presentation,
                       IWinDataProvider& wins, IEnvelopeModel& envelope)
      : tier(tier), outroDelay(outroDelay), presentation(presentation), wins(wins), envelope(envelope) {}

  void Execute() override {
    presentation.ShowWin(tier, envelope.Payout, wins.TotalWin() + envelope.Payout, outroDelay,
                         {this, &Zel3dShowWinTierTask::Complete});
  }

 private:
  WinTiers tier;
  float outroDelay;
  IWinTiersPresentation& presentation;
  IWinDataProvider& wins;
  IEnvelopeModel& envelope;
};

// A change of bet stops the title's round of line wins.
class Zel3dWaitForNewStpinRequestTask final : public Services::Tasks::NewSpinRequestTask {
 public:
  using MainAnimatorExecutor = MainAnimator::CustomEvents::IMainAnimatorCustomParameterExecutor;

  Zel3dWaitForNewStpinRequestTask(bool clearOnBetChanged, std::string toasterParameter,
                                  std::string paylinesParameter, MainAnimatorExecutor& animator,
                                  IZel3dWinLinesAnimationLooper& looper)
      : NewSpinRequestTask(clearOnBetChanged),
        toasterParameter(std::move(toasterParameter)),
        paylinesParameter(std::move(paylinesParameter)),
        animator(animator),
        looper(looper) {}

  // The flag goes down before the base class completes, so it is already reset when the sequence
  // moves on.
  void Complete() override {
    animator.SetBoolParameter(paylinesParameter, false);
    NewSpinRequestTask::Complete();
  }

 private:
  // Raises the pay-lines flag that Complete lowers again, so the flag stays up between the change
  // of bet and the completion of the task. StopLooping is harmless when no lines are being shown.
  void StopShowingWins() override {
    animator.SetBoolParameter(toasterParameter, false);
    animator.SetBoolParameter(paylinesParameter, true);
    looper.StopLooping();
  }

  std::string toasterParameter;
  std::string paylinesParameter;
  MainAnimatorExecutor& animator;
  IZel3dWinLinesAnimationLooper& looper;
};

class Zel3dShowTotalWinAmountTask final : public Sequences::AbstractTask {
 public:
  Zel3dShowTotalWinAmountTask(bool withEnvelope, bool withWheel, Keypad::IWinBoxExecutor& winBox,
                              IWinDataProvider& wins, IEnvelopeModel& envelope, IMoneyWheelModel& wheel)
      : withEnvelope(withEnvelope),
        withWheel(withWheel),
        winBox(winBox),
        wins(wins),
        envelope(envelope),
        wheel(wheel) {}

  void Execute() override {
    // TotalWin does not contain these two payouts, so they are added on request. With 500 in line
    // wins, 200 in the envelope and 1000 on the wheel, both flags give 1700 and neither gives 500.
    winBox.ShowWinAmount(wins.TotalWin() + (withEnvelope ? envelope.Payout : 0) +
                         (withWheel ? wheel.Payout : 0));
    Complete();
  }

 private:
  bool withEnvelope;
  bool withWheel;
  Keypad::IWinBoxExecutor& winBox;
  IWinDataProvider& wins;
  IEnvelopeModel& envelope;
  IMoneyWheelModel& wheel;
};

// Animates the tiles of some symbols on one reel when that reel bounces back or stops. A skippable one ends
// at a quick stop, and does nothing after one.
class Zel3dShowAnimationForSymbolsOnReelEventTasks final : public Sequences::AbstractTask {
 public:
  using Trigger = Reels::Tasks::AnimationReelTriggerMode;

  // The tile animation is turned into its text id and the symbols are split once here, so repeated
  // executions reuse them. The audio source is the task's own, so stopping it on a skip does not
  // cut off other sounds.
  Zel3dShowAnimationForSymbolsOnReelEventTasks(int reelIndex, const std::string& symbolIds,
                                               TileAnimation animation, Trigger trigger, bool skippable,
                                               bool hasAudio, std::string audioClipId,
                                               IReelsGridStateModel& gridState, ISpinScheduler& scheduler,
                                               IVisibleStoppedTilesModel& tiles,
                                               Audio::IAudioSources& sources, Audio::IAudioClipModel& clips)
      : reelIndex(reelIndex),
        symbols(Reels::Utils::SymbolCombinationParser::GetSymbolsPerCombination(symbolIds)),
        animation(TileAnimationId::GetText(animation)),
        trigger(trigger),
        skippable(skippable),
        audioClipId(std::move(audioClipId)),
        gridState(gridState),
        scheduler(scheduler),
        tiles(tiles),
        clips(clips),
        audioSource(hasAudio ? &sources.GetIndependentAudioSource() : nullptr) {}

  void Execute() override {
    // Leftovers of an earlier execution are dropped first, or this task could complete twice.
    wait.Cancel();
    subscriptions.Clear();
    // Tested before subscribing, because a quick stop that has already been requested may not be
    // raised again.
    if (skippable && scheduler.IsQuickStopRequested()) return Complete();
    if (skippable) scheduler.QuickStopRequested.Add(&subscriptions, [this] { SkipAnimation(); });
    // The trigger picks one of two events of this reel: the start of its bounce back, or the end
    // of its spin.
    IReelSpinEventDispatcher& reel = gridState.GetReelSpinEvents(reelIndex);
    (trigger == Trigger::BOUNCE_BACK ? reel.BounceBackStarted : reel.SpinCompleted).Add(&reelEvents, [this] {
      StartAnimation();
    });
  }

 private:
  void StartAnimation() {
    // One event is enough. The quick-stop subscription stays, so the animation can still be cut
    // short.
    reelEvents.Clear();
    TileList found;
    // Tiles are gathered symbol by symbol and not from top to bottom. The clip is then started
    // once for each tile found, so three tiles start it three times.
    for (const std::string& symbol : symbols) {
      for (const auto& tile : tiles.GetTilesWithSymbolIDOnReel(reelIndex, symbol)) found.push_back(tile);
    }
    for (std::size_t i = 0; audioSource && i < found.size(); ++i)
      audioSource->PlayOneShot(clips.GetAudioClip(audioClipId));
    wait.Play(found, animation, {this, &Zel3dShowAnimationForSymbolsOnReelEventTasks::Finish});
  }

  void SkipAnimation() {
    // If the reel has not fired yet, this keeps the animation from starting after the skip.
    reelEvents.Clear();
    // Cancel hands back the tiles that were being waited for, and only these are told to stop. The
    // wait no longer reports its end, so Finish is called by hand below.
    for (const Core::Ref<ITileView>& tile : wait.Cancel()) {
      tile->TileAnimator().Animate(TileAnimation::STOP);
      if (audioSource) audioSource->Stop();
    }
    Finish();
  }

  // Both a finished animation and a skip end here. The subscriptions go before Complete, so that a
  // later quick stop cannot complete the task again and an execution started from Complete keeps
  // its new ones.
  void Finish() {
    subscriptions.Clear();
    reelEvents.Clear();
    Complete();
  }

  int reelIndex;
  std::vector<std::string> symbols;
  std::string animation;
  Trigger trigger;
  bool skippable;
  std::string audioClipId;
  IReelsGridStateModel& gridState;
  ISpinScheduler& scheduler;
  IVisibleStoppedTilesModel& tiles;
  Audio::IAudioClipModel& clips;
  // Null when the task has no audio, so it is tested before each use.
  Audio::IAudioSource* audioSource;
  Reels::Tasks::TileAnimationWait wait;
  Core::Scope subscriptions{this};
  // Apart from the other scope, since the reel's event is dropped when the animation starts and
  // the quick stop only at the end.
  Core::Scope reelEvents{this};
};

// Looks at TotalWin alone. The envelope and the wheel are not asked, and have conditions of their
// own below.
class HasGameSessionWinCondition final : public Sequences::AbstractCondition {
 public:
  explicit HasGameSessionWinCondition(IWinDataProvider& wins) : wins(wins) {}
  bool isMet() override { return wins.TotalWin() > 0; }

 private:
  IWinDataProvider& wins;
};

using SpinMoneyWheelTask = Keypad::ExecutorTask<IMoneyWheelExecutor, &IMoneyWheelExecutor::Spin>;

// Credits one prize's whole payout.
template <class Model>
class DispatchPrizeTask final : public Sequences::AbstractTask {
 public:
  DispatchPrizeTask(IBalanceModel& balance, Model& model) : balance(balance), model(model) {}

  void Execute() override {
    // Credits on each execution, so a sequence must run this once for a prize. When the model
    // holds no prize the payout is 0 and nothing is added.
    balance.AddToBalance(model.Payout);
    Complete();
  }

 private:
  IBalanceModel& balance;
  Model& model;
};

using DispatchMoneyWheelPrizeTask = DispatchPrizeTask<IMoneyWheelModel>;
using DispatchEnvelopeCreditsTask = DispatchPrizeTask<IEnvelopeModel>;

// Shows the wheel's win in the free-spins outro popup: the prefab, tiers, time and music all come
// from the free-spins transition settings, and just the amount and the message are the wheel's.
class ShowMoneyWheelOutroPopupTask final : public Sequences::AbstractTask {
 public:
  ShowMoneyWheelOutroPopupTask(std::string messageFormat, CoinFormat format, Core::Container& instantiator,
                               const GameFeatures::Freespins::FreeSpinsTransitionsConfigVO& config,
                               IBetModel& bets, IMoneyWheelModel& wheel, Audio::IAudioSources& sources,
                               Core::Named<bool, "AudioOnlyFromAnimation"> audioOnlyFromAnimation)
      : messageFormat(std::move(messageFormat)),
        format(format),
        instantiator(instantiator),
        config(config),
        bets(bets),
        wheel(wheel),
        sources(sources),
        audioOnlyFromAnimation(audioOnlyFromAnimation.value) {}

  void Execute() override {
    // The container goes along so that the popup's components can be injected. Everything below is
    // set before SetActive, because the popup reads its values as it starts.
    Engine::Node& node = config.FreeSpinsOutroPrefab->Instantiate(nullptr, &instantiator);
    // This component has to be on the prefab, while MoneyWheelOutroPopup further down is optional:
    // without it the popup appears with no custom message.
    auto& popup = node.Require<GameFeatures::Freespins::UniversalFreeSpinsOutroPopup>();
    popup.CompletedCallback = {this, &ShowMoneyWheelOutroPopupTask::OnComplete};
    // The tier depends on the win relative to the total bet, so the same payout can rank
    // differently at another bet.
    popup.TierIndex =
        config.FreeSpinsOutroTiersConfig.GetTierBasedOnWinDividedByBet(bets.CurrentTotalBet(), wheel.Payout);
    popup.WinAmount = wheel.Payout;
    popup.Seconds = config.FreeSpinsOutroTime;
    outro = node.Get<MoneyWheelOutroPopup>();
    if (outro) outro->Message = BuildMessage();
    node.SetActive(true);
    // When sounds are left to the animations, the music that is playing is not touched.
    if (!audioOnlyFromAnimation) {
      sources.Music().Stop();
      sources.Music().PlayOneShot(config.freeSpinsPopupOutroMusic);
    }
  }

 private:
  // Plain substitution of "{0}", "{1}" and "{2}", so that other braces stay as they are.
  std::string BuildMessage() const {
    const std::int64_t baseBet = bets.CurrentBaseBet();
    // How many base bets the total bet holds. With a base bet of 20, a total of 60 and a payout of
    // 900, "{0}" is 900, "{1}" is 3 and "{2}" is 300, the win for one base bet. Whole division
    // drops remainders, and a base bet of 0 makes both "{1}" and "{2}" 0.
    const std::int64_t times = baseBet == 0 ? 0 : bets.CurrentTotalBet() / baseBet;
    std::string message = Core::Replace(messageFormat, "{0}", FormatCoins(wheel.Payout, format));
    message = Core::Replace(message, "{1}", FormatCoins(times, format));
    return Core::Replace(message, "{2}", FormatCoins(times == 0 ? 0 : wheel.Payout / times, format));
  }

  void OnComplete() {
    // Emptied before Complete, so a popup that is started again does not show the old win.
    if (outro) outro->Message.clear();
    Complete();
  }

  std::string messageFormat;
  CoinFormat format;
  Core::Container& instantiator;
  const GameFeatures::Freespins::FreeSpinsTransitionsConfigVO& config;
  IBetModel& bets;
  IMoneyWheelModel& wheel;
  Audio::IAudioSources& sources;
  bool audioOnlyFromAnimation;
  Core::Ref<MoneyWheelOutroPopup> outro;
};

// Counts from 0 up to the envelope's payout and leaves line wins out. Zel3dShowWinTierTask can
// then go on from that amount.
class ShowEnvelopeCreditRollupTask final : public Sequences::AbstractTask {
 public:
  ShowEnvelopeCreditRollupTask(WinTiers tier, float outroDelay, IWinTiersPresentation& presentation,
                               IEnvelopeModel& envelope)
      : tier(tier), outroDelay(outroDelay), presentation(presentation), envelope(envelope) {}

  void Execute() override {
    presentation.ShowWin(tier, 0, envelope.Payout, outroDelay,
                         {this, &ShowEnvelopeCreditRollupTask::Complete});
  }

 private:
  WinTiers tier;
  float outroDelay;
  IWinTiersPresentation& presentation;
  IEnvelopeModel& envelope;
};

// Puts the envelope's payout alone in the win box, in place of a total that includes the line
// wins.
class ShowEnvelopeCreditsTask final : public Sequences::AbstractTask {
 public:
  ShowEnvelopeCreditsTask(Keypad::IWinBoxExecutor& winBox, IEnvelopeModel& envelope)
      : winBox(winBox), envelope(envelope) {}

  void Execute() override {
    winBox.ShowWinAmount(envelope.Payout);
    Complete();
  }

 private:
  Keypad::IWinBoxExecutor& winBox;
  IEnvelopeModel& envelope;
};

class ShowEnvelopeWildsInReelTask final : public Sequences::AbstractTask {
 public:
  ShowEnvelopeWildsInReelTask(int reel, TileAnimation trigger, IVisibleStoppedTilesModel& tiles)
      : reel(reel), animation(TileAnimationId::GetText(trigger)), tiles(tiles) {}

  // Animates each tile on the reel without looking at its symbol, and completes at once without
  // waiting for the animations. A sequence that needs them finished has to wait by itself.
  void Execute() override {
    for (const auto& tile : tiles.GetTilesOnReel(reel)) {
      if (tile) tile->TileAnimator().Animate(animation);
    }
    Complete();
  }

 private:
  int reel;
  std::string animation;
  IVisibleStoppedTilesModel& tiles;
};

// Shows the bare formatted amount, with no surrounding text, on the display chosen by its id.
class UpdateEnvelopeCreditsDisplayMessageTask final : public Sequences::AbstractTask {
 public:
  UpdateEnvelopeCreditsDisplayMessageTask(std::string displayId, CoinFormat format,
                                          MessageDisplay::IMessageDisplayExecutor& display,
                                          IEnvelopeModel& envelope)
      : displayId(std::move(displayId)), format(format), display(display), envelope(envelope) {}

  void Execute() override {
    display.Show(FormatCoins(envelope.Payout, format), displayId);
    Complete();
  }

 private:
  std::string displayId;
  CoinFormat format;
  MessageDisplay::IMessageDisplayExecutor& display;
  IEnvelopeModel& envelope;
};

class Zel3dGameAnalyticsEventTask final : public Sequences::AbstractTask {
 public:
  Zel3dGameAnalyticsEventTask(std::string eventId, bool isBeginMiniGame, bool isEnvelop, bool isMoneyWheel,
                              const Modules::Games::PublishMinigameEndedEvent* publishEnded,
                              const Modules::Games::PublishMinigameBeginEvent* publishBegin,
                              IEnvelopeModel& envelope, IMoneyWheelModel& wheel, IBetModel& bets)
      : eventId(std::move(eventId)),
        begins(isBeginMiniGame),
        isEnvelop(isEnvelop),
        isMoneyWheel(isMoneyWheel),
        publishEnded(publishEnded),
        publishBegin(publishBegin),
        envelope(envelope),
        wheel(wheel),
        bets(bets) {}

  void Execute() override {
    // The flags are read in this order: a begin event wins over both others, and the envelope over
    // the wheel. With none set, or with no publisher bound, nothing is sent and the sequence still
    // goes on.
    if (begins) {
      if (publishBegin != nullptr) (*publishBegin)(eventId, 0);
    } else if (isEnvelop) {
      if (publishEnded != nullptr) (*publishEnded)(eventId, envelope.Payout, bets.CurrentTotalBet());
    } else if (isMoneyWheel && publishEnded != nullptr) {
      (*publishEnded)(eventId, wheel.Payout, bets.CurrentTotalBet());
    }
    Complete();
  }

 private:
  std::string eventId;
  bool begins;
  bool isEnvelop;
  bool isMoneyWheel;
  const Modules::Games::PublishMinigameEndedEvent* publishEnded;
  const Modules::Games::PublishMinigameBeginEvent* publishBegin;
  IEnvelopeModel& envelope;
  IMoneyWheelModel& wheel;
  IBetModel& bets;
};

class HasMoneyWheelPrizeCondition final : public Sequences::AbstractCondition {
 public:
  explicit HasMoneyWheelPrizeCondition(IMoneyWheelModel& wheel) : wheel(wheel) {}
  // Asks whether a readable record came, not whether it pays, so a wheel with a payout of 0 counts
  // as well.
  bool isMet() override { return wheel.HasMoneyWheel; }

 private:
  IMoneyWheelModel& wheel;
};

// Lets a sequence branch on what the envelope holds. One with wilds meets ANY and WILD_BONUSES but
// not CREDIT, which is the same split the win-line looper uses when it decides whether to show an
// envelope line.
class HasEnvelopeCondition final : public Sequences::AbstractCondition {
 public:
  HasEnvelopeCondition(EnvelopeBonusType type, IEnvelopeModel& envelope) : type(type), envelope(envelope) {}

  bool isMet() override {
    switch (type) {
      case EnvelopeBonusType::ANY:
        return envelope.HasEnvelope;
      case EnvelopeBonusType::CREDIT:
        return envelope.HasEnvelope && !envelope.HasWildBonus;
      case EnvelopeBonusType::WILD_BONUSES:
        return envelope.HasEnvelope && envelope.HasWildBonus;
    }
    // Reached by a value outside the three listed, which counts as not met.
    return false;
  }

 private:
  EnvelopeBonusType type;
  IEnvelopeModel& envelope;
};

}  // namespace

// Each list names the constructor's leading arguments in their order, and the services that follow
// them are not listed. A change to a constructor's leading arguments must be made here too.
void RegisterTasks(Core::TypeRegistry& registry) {
  const auto text = &RFKParameter<std::string>;
  const auto flag = &RFKParameter<bool>;
  RFKTask<Zel3dShowWinTierTask>(registry, "Zel3dShowWinTierTask",
                                {RFKParameter<WinTiers>("WinTier"), RFKParameter<float>("OutroTimeDelay")});
  // The registered name is spelled differently from the class, so searching for one does not find
  // the other.
  RFKTask<Zel3dWaitForNewStpinRequestTask>(
      registry, "Zel3dWaitForNewSpinRequest",
      {flag("Clear on bet changed"), text("Toaster parameter"), text("Pay lines parameter")});
  RFKTask<Zel3dShowTotalWinAmountTask>(registry, "Zel3dShowTotalWinAmount",
                                       {flag("Include envelope payout"), flag("Include wheel payout")});
  RFKTask<Zel3dShowAnimationForSymbolsOnReelEventTasks>(
      registry, "Zel3dShowAnimationForSymbolsOnReelEvent",
      {RFKParameter<int>("Reel index"), text("Symbol IDs"), RFKParameter<TileAnimation>("Animation"),
       RFKParameter<Reels::Tasks::AnimationReelTriggerMode>("Trigger"), flag("Skippable"), flag("Has audio"),
       text("Audio clip ID")});
  RFKCondition<HasGameSessionWinCondition>(registry, "Zel3dHasGameSessionWin");
  RFKTask<SpinMoneyWheelTask>(registry, "Zel3dSpinMoneyWheel");
  RFKTask<DispatchMoneyWheelPrizeTask>(registry, "Zel3dDispatchMoneyWheelPrize");
  RFKTask<ShowMoneyWheelOutroPopupTask>(registry, "Zel3dShowMoneyWheelOutroPopup",
                                        {text("Message format"), RFKParameter<CoinFormat>("Coin format")});
  RFKTask<DispatchEnvelopeCreditsTask>(registry, "Zel3dDispatchEnvelopeCredits");
  RFKTask<ShowEnvelopeCreditRollupTask>(
      registry, "Zel3dShowEnvelopeCreditRollup",
      {RFKParameter<WinTiers>("Win tier"), RFKParameter<float>("Outro time delay")});
  RFKTask<ShowEnvelopeCreditsTask>(registry, "Zel3dShowEnvelopeCredits");
  RFKTask<ShowEnvelopeWildsInReelTask>(
      registry, "Zel3dShowEnvelopeWildsInReel",
      {RFKParameter<int>("Reel index"), RFKParameter<TileAnimation>("Reveal trigger")});
  RFKTask<UpdateEnvelopeCreditsDisplayMessageTask>(
      registry, "Zel3dUpdateEnvelopeCreditsDisplayMessage",
      {text("Message display Id"), RFKParameter<CoinFormat>("Coin format")});
  RFKTask<Zel3dGameAnalyticsEventTask>(
      registry, "Zel3dFireGameAnalyticsEvent",
      {text("EventID"), flag("isBeginMiniGame"), flag("isEnvelop"), flag("isMoneyWheel")});
  RFKCondition<HasMoneyWheelPrizeCondition>(registry, "Zel3dHasMoneyWheelPrize");
  RFKCondition<HasEnvelopeCondition>(registry, "Zel3dHasEnvelope",
                                     {RFKParameter<EnvelopeBonusType>("With bonus")});
}

}  // namespace Qor::Slots::Zel3d
