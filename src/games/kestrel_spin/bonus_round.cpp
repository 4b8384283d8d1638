/*
 * Turns the picks that the server sends with a spin into gift boxes with running totals, and gives
 * the slot's sequences a condition and tasks for the round. The data is read twice:
 * BonusRoundModel takes just the total when the spin result arrives, and GiftBonusGame parses the
 * whole list when it is played, so a list that cannot be read can still leave a usable total. The
 * tasks take the amount from IBonusRoundModel and meet the view through the start and complete
 * events of BonusGamePM.
 */
#include "games/kestrel_spin/bonus_round.h"

#include "core/type_registry.h"
#include "games/kestrel_spin/presentation.h"
#include "games/kestrel_spin/register.h"
#include "host/network_services.h"
#include "plinth/logger/qor_log.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/audio/audio_sources.h"
#include "slots/balance/balance_box.h"
#include "slots/keypad/executors.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"
#include "slots/win_tiers/presentation.h"

namespace Qor::Slots::KestrelSpin {

using Sequences::AbstractCondition;
using Sequences::AbstractTask;

namespace {

// Throws when the key has no value, so that a missing amount fails the whole read instead of
// passing as 0.
std::int64_t Int64(const Core::Value& map, std::string_view key) {
  const Core::Value& value = map[key];
  if (!value.HasValue()) throw std::out_of_range(Core::Format("The bonus data has no \"{0}\"", key));
  return value.ToInt64();
}

void AppendAll(std::vector<std::int64_t>& into, const Core::Value& list) {
  for (const Core::Value& value : list.Items()) into.push_back(value.ToInt64());
}

std::optional<GiftGameType> ParseType(const std::string& name) {
  static constexpr std::pair<std::string_view, GiftGameType> kNames[] = {
      {"STAR", GiftGameType::STAR},           {"BALLOON_BONUS", GiftGameType::BALLOON_BONUS},
      {"DJ_BONUS", GiftGameType::DJ_BONUS},   {"FOUL", GiftGameType::FOUL},
      {"FAKE_FOUL", GiftGameType::FAKE_FOUL}, {"PRIZE", GiftGameType::PRIZE}};
  for (const auto& [text, type] : kNames) {
    if (name == text) return type;
  }
  // Numbers are taken as well as names: "4" gives FOUL, while "0" and "7" give nothing. The range
  // test has to come before the cast, which would otherwise make a type that no case in Fill
  // handles.
  if (const std::optional<std::int32_t> number = Core::TryParseInt32(name);
      number && *number >= 1 && *number <= 6)
    return static_cast<GiftGameType>(*number);
  return std::nullopt;
}

// Sets the box's own payout; the running total is left to the caller. A star writes its count to
// the results and keeps a payout of 0.
void Fill(GiftBox& box, GiftGameResults& results, const Core::Value& data) {
  switch (box.type) {
    case GiftGameType::STAR:
      // Assigned, not added: after several star picks the count of the last one stands.
      results.stars = static_cast<std::int32_t>(data["count"].ToDouble());
      break;
    case GiftGameType::BALLOON_BONUS:
    case GiftGameType::DJ_BONUS:
      // Stages apply in order, so a multiplier acts on the tokens gathered before it. Stages of
      // 100 tokens, 200 tokens and multiplier 3 give a payout of 300 * 3 = 900, while values still
      // holds 100 and 200.
      for (const Core::Value& stage : data["rounds"].Items()) {
        if (stage.Contains("tokens")) {
          const std::int64_t tokens = Int64(stage, "tokens");
          box.values.push_back(tokens);
          box.payout += tokens;
          AppendAll(box.missedValues, stage["tokens_missed"]);
        } else if (stage.Contains("multiplier")) {
          const std::int64_t multiplier = Int64(stage, "multiplier");
          box.multiplier = static_cast<float>(multiplier);
          box.payout *= multiplier;
          AppendAll(box.missedValues, stage["multipliers_missed"]);
        }
      }
      break;
    case GiftGameType::FOUL:
      box.payout = Int64(data, "tokens");
      box.values.push_back(box.payout);
      AppendAll(box.missedValues, data["tokens_missed"]);
      // The party saver's place among the items not picked.
      box.missedValues.push_back(0);
      break;
    case GiftGameType::FAKE_FOUL:
      // A fake foul may come without tokens; its payout then stays 0 and its values stay empty.
      if (data.Contains("tokens")) {
        box.payout = Int64(data, "tokens");
        box.values.push_back(box.payout);
      }
      // The key differs from the "tokens_missed" of the other kinds.
      AppendAll(box.missedValues, data["missedTokens"]);
      break;
    case GiftGameType::PRIZE:
      box.payout = Int64(data, "tokens");
      box.values.push_back(box.payout);
      break;
  }
}

}  // namespace

GiftGameResults::GiftGameResults(const SpinResultVO& spinResult) {
  const Core::Value& values = spinResult.GameSpecificValues;
  // A spin without picks is no error here: it gives a payout of 0 and no boxes.
  if (!values.Contains("picks")) return;
  const Core::Value& picks = values["picks"];
  if (!picks.IsMap()) throw std::invalid_argument("The bonus data is not a map");
  // Taken from the server as it stands; it is not checked against the sum of the boxes.
  payout = Int64(picks, "totalWin");
  const Core::Value& order = picks["pickOrder"];
  if (!order.IsArray()) throw std::invalid_argument("The bonus data has no list of picks");
  std::int64_t running = 0;
  for (const Core::Value& pick : order.Items()) {
    if (!pick.IsMap() || pick.Members().empty()) throw std::invalid_argument("A pick is not a map");
    // Only the first member of a pick counts: its key names the type and its value holds the data.
    const auto& [key, data] = *pick.Members().begin();
    const std::optional<GiftGameType> type = ParseType(key);
    // An unknown type gets no box and adds nothing to the running total; the picks after it are
    // still read.
    if (!type) continue;
    GiftBox box(*type);
    Fill(box, *this, data);
    // Picks that pay 100, 0 and 250 get the totals 100, 100 and 350.
    running += box.payout;
    box.currentTotal = running;
    allGiftBoxes.push_back(std::move(box));
  }
}

Core::Routine GiftBonusGame::Play(std::shared_ptr<BonusGameArgs> args) {
  const SpinResultPtr result = spins.CurrentSpinResult();
  // If this throws, args->Results has not been touched yet, and the error reaches whoever awaits
  // the routine.
  results = std::make_shared<GiftGameResults>(*result);
  args->Results = results;
  co_await Core::NextFrame();
}

void BonusRoundModel::Describe(Core::TypeTable<BonusRoundModel>& type) {
  type.Inject(&BonusRoundModel::Init);
}

void BonusRoundModel::Init(SpinResultReceivedSignal& received) {
  received.Event.Add(this, &BonusRoundModel::OnspinResultReceivedSignal);
}

// A round whose data cannot be read pays nothing, rather than the previous round's total once more.
void BonusRoundModel::OnspinResultReceivedSignal(const SpinResultPtr& result) {
  last = result;
  hasBonusRound = false;
  // A spin without picks lowers the flag but leaves totalWin at the last round's amount.
  if (!result->GameSpecificValues.Contains("picks")) return;
  // Raised before the total is read, so a round with an unreadable total still counts as a round.
  hasBonusRound = true;
  totalWin = 0;
  try {
    totalWin = Int64(result->GameSpecificValues["picks"], "totalWin");
  } catch (const std::exception& error) {
    Plinth::Logger::QorLog::LogError("The round of gifts cannot be read: {0}", error.what());
  }
}

namespace {

// Looks at the current spin itself, not at the model. Before there is a spin result the condition
// is simply not met.
class IsTriggerBonusGame final : public AbstractCondition {
 public:
  explicit IsTriggerBonusGame(ISpinDataProvider& spins) : spins(spins) {}
  bool isMet() override {
    const SpinResultPtr result = spins.CurrentSpinResult();
    return result && result->GameSpecificValues.Contains("picks");
  }

 private:
  ISpinDataProvider& spins;
};

// Completes as soon as the start event is raised. A sequence that has to wait for the round's end
// follows it with WaitForBonusGameEventTask set to COMPLETE.
class PlayBonusGameTask final : public AbstractTask {
 public:
  explicit PlayBonusGameTask(IBonusGameExecutor& executor) : executor(executor) {}
  void Execute() override {
    executor.StartBonusGame();
    Complete();
  }

 private:
  IBonusGameExecutor& executor;
};

class WaitForBonusGameEventTask final : public AbstractTask {
 public:
  WaitForBonusGameEventTask(BonusGamePhase phase, IBonusGamePM& presenter)
      : phase(phase), presenter(presenter) {}
  // Event() picks the event for both the subscription and its removal, so the two cannot drift
  // apart.
  void Execute() override { Event().Add(this, &WaitForBonusGameEventTask::OnBonusGameEvent); }

 private:
  Core::Event<>& Event() {
    return phase == BonusGamePhase::START ? presenter.OnStartBonusGame : presenter.OnCompleteBonusGame;
  }
  void OnBonusGameEvent() {
    // Unsubscribes before completing, so that a later round's event does not complete this task
    // again.
    Event().RemoveAll(this);
    Complete();
  }

  BonusGamePhase phase;
  IBonusGamePM& presenter;
};

// Shows the round's total on the balance and in a win celebration, with coins flying; completes when the
// balance has counted up.
class FlyingCoinsTask final : public AbstractTask {
 public:
  FlyingCoinsTask(float duration, const std::string& rollupClip, const std::string& terminatorClip,
                  WinTiers tier, IBonusRoundModel& model, Balance::IBalanceBoxExecutor& balanceBox,
                  FlyingTokens::IFlyingTokensExecutor& flyingTokens, Audio::IAudioSources& audio,
                  const Audio::AnimationDrivenAudioConfiguration& clips, IWinTiersPresentation& winTiers,
                  Keypad::IWinBoxExecutor& winBox)
      : duration(duration),
        tier(tier),
        model(model),
        balanceBox(balanceBox),
        flyingTokens(flyingTokens),
        audio(audio),
        winTiers(winTiers),
        winBox(winBox) {
    // The first entry with a matching Id wins. A name that matches nothing leaves its clip empty,
    // and that sound is skipped.
    for (const Audio::AnimationDrivenAudioVO& entry : clips.audios) {
      if (!rollup && entry.Id == rollupClip) rollup = entry.AudioClip;
      if (!terminator && entry.Id == terminatorClip) terminator = entry.AudioClip;
    }
  }

  void Execute() override {
    if (rollup) {
      Audio::IAudioSource& source = audio.AnimationDrivenSoundEffects();
      source.SetClip(rollup);
      source.SetLoop(true);
      source.Play();
    }
    const std::int64_t totalWin = model.TotalWin();
    // This callback alone completes the task; the callback of the win celebration below only
    // updates the win box.
    balanceBox.ShowBalanceRollup(totalWin, 0, duration, {this, &FlyingCoinsTask::OnCompleteRollup});
    // Coins get 0.75 less than the rollup: a duration of 3 gives them 2.25.
    flyingTokens.SpawnFlyingCoins(duration - 0.75f);
    winTiers.ShowWin(tier, 0, totalWin, 0, {this, [this] { winBox.ShowWinAmount(model.TotalWin()); }});
  }

 private:
  void OnCompleteRollup() {
    Audio::IAudioSource& source = audio.AnimationDrivenSoundEffects();
    // The rollup clip loops, so it would play on without this. With no rollup clip the task
    // started nothing on this source and leaves it alone.
    if (rollup) source.Stop();
    if (terminator) source.PlayOneShot(terminator);
    Complete();
  }

  float duration;
  WinTiers tier;
  IBonusRoundModel& model;
  Balance::IBalanceBoxExecutor& balanceBox;
  FlyingTokens::IFlyingTokensExecutor& flyingTokens;
  Audio::IAudioSources& audio;
  IWinTiersPresentation& winTiers;
  Keypad::IWinBoxExecutor& winBox;
  Audio::AudioClip rollup;
  Audio::AudioClip terminator;
};

// The one credit of the round's total, which the backend paid as a feature win.
class DispatchBonusRoundCompletedTask final : public AbstractTask {
 public:
  DispatchBonusRoundCompletedTask(Qor::Services::NetworkServices::IBalanceModel& balance,
                                  IBonusRoundModel& model, Keypad::IWinBoxExecutor& winBox)
      : balance(balance), model(model), winBox(winBox) {}
  void Execute() override {
    // Credit and win box both read the model, as FlyingCoinsTask does, so the shown and the
    // credited amounts agree as long as no new spin result comes in between.
    balance.AddToBalance(model.TotalWin(), Qor::Services::NetworkServices::BalanceType::token);
    winBox.ShowWinAmount(model.TotalWin());
    Complete();
  }

 private:
  Qor::Services::NetworkServices::IBalanceModel& balance;
  IBonusRoundModel& model;
  Keypad::IWinBoxExecutor& winBox;
};

}  // namespace

// Each list of parameters follows the order of the task's constructor, ahead of the services that
// it takes.
void RegisterBonusRound(Core::TypeRegistry& registry) {
  registry.Add<BonusRoundModel>();
  RFKCondition<IsTriggerBonusGame>(registry, "IsTriggerBonusGame");
  RFKTask<PlayBonusGameTask>(registry, "PlayBonusGame");
  RFKTask<WaitForBonusGameEventTask>(registry, "WaitForBonusGameEventTask",
                                     {RFKParameter<BonusGamePhase>("Event")});
  RFKTask<FlyingCoinsTask>(
      registry, "FlyingCoinsOnBonusRoundWin",
      {RFKParameter<float>("Duration"), RFKParameter<std::string>("TokenRollupAudioClip"),
       RFKParameter<std::string>("TokenRollupTerminatorAudioClip"), RFKParameter<WinTiers>("WinTier")});
  RFKTask<DispatchBonusRoundCompletedTask>(registry, "DispatchBonusRoundCompleted");
}

void BindBonusRound(Core::Container& container) {
  // One binding serves both interfaces, so that an event raised through IBonusGameExecutor reaches
  // those who subscribed through IBonusGamePM.
  container.Bind<BonusGamePM>().As<IBonusGamePM, IBonusGameExecutor>();
  container.BindFactory<GiftBonusGame>();
  // Built eagerly because the model learns totals only from the signal: created on first use, it
  // would have missed the spin result that brought the round.
  container.Bind<BonusRoundModel>().As<IBonusRoundModel>().Eager();
}

}  // namespace Qor::Slots::KestrelSpin
