/*
 * Loads the jackpot configuration of slots, bingo and gilded engine games, keeps one jackpot
 * object per game, fetches status and claims wins. GetJackpotConfiguration must succeed for a game
 * before its tiers can be read or claimed; until then lookups find nothing, and callers get
 * defaults or a failure callback. The three kinds of claim differ in the data they send and the
 * result they hand back, and share ClaimTier for the checks. A paid claim is announced on the bus,
 * then the tier restarts, then the caller hears of it. Incoming signals set the current bet and
 * the timeout flag.
 */
#include "app/jackpots/jackpot_service.h"

#include <utility>

#include "app/jackpots/jackpot_replies.h"
#include "core/json_mapping.h"
#include "core/runtime.h"
#include "host/play_signals.h"
#include "plinth/logger/qor_log.h"
#include "plinth/networking/weft_tools.h"
#include "weft/families/slots_models.h"

namespace Qor::Services::ProgressiveJackpot {
namespace {

constexpr char kWinAmountKey[] = "winAmount";
constexpr char kGameSessionWinKey[] = "gameSessionWin";

// A callback for a backend call that hands on the app's model of the reply, or nothing when it failed.
template <class Result, class Handler>
Weft::SDK::ResultCallback<Result> WithModel(Core::Object* owner, Handler handler) {
  using Plinth::Networking::WEFTTools;
  // kPayload names the payload member of each result type, and the payload's type picks the
  // ReadReply overload, so one template serves configuration, status and claim. A successful call
  // with no payload, or with one that can't be read, also reaches the handler as nothing.
  return {owner, [owner, handler](const Result& result) {
            if (WEFTTools::ReportSuccess(result)) {
              const auto& payload = result.*Result::kPayload;
              handler(payload ? ReadReply(*payload) : std::nullopt);
              return;
            }
            WEFTTools::ProcessResult(static_cast<const Weft::SDK::WeftBaseResult&>(result), {},
                                     Core::Action<>(owner, [handler] { handler(std::nullopt); }));
          }};
}

Core::Value WinDataOf(const IProgressiveJackpotService::SpinReply& spin) {
  return spin.data["results"][0]["winData"];
}

// A missing or unreadable amount counts as 0, so the key then ends up holding just the difference.
void AddToAmount(Core::Value map, std::string_view key, std::int64_t difference) {
  map.Set(key, map[key].TryInt64().value_or(0) + difference);
}

// The jackpot takes the place of what the pattern paid by itself.
IProgressiveJackpotService::SpinReply WithAward(IProgressiveJackpotService::SpinReply spin,
                                                Core::Value pattern, std::int64_t award) {
  // Must be read before the award overwrites the pattern's amount, or the difference would be 0.
  // If the pattern paid 500 and the award is 12000, the difference is 11500: a spin that won 800
  // in total now shows 12300, which is the other 300 plus the award, and the balance grows by
  // 11500.
  const std::int64_t difference = award - pattern[kWinAmountKey].TryInt64().value_or(0);
  pattern.Set(kWinAmountKey, award);
  pattern.Set("jackpot", true);
  AddToAmount(WinDataOf(spin), kWinAmountKey, difference);
  AddToAmount(spin.data, kGameSessionWinKey, difference);
  spin.tokensWon += difference;
  spin.tokenBalance += difference;
  return spin;
}

}  // namespace

void ProgressiveJackpotSettings::Describe(Core::TypeTable<ProgressiveJackpotSettings>& type) {
  using Self = ProgressiveJackpotSettings;
  // ReloadSettings reads this type from JSON, and these names are the ones its fields are
  // described by.
  type.Field("GildedEnginePollFrequency", &Self::GildedEnginePollFrequency)
      .Field("BingoPollFrequency", &Self::BingoPollFrequency)
      .Field("SlotsPollFrequency", &Self::SlotsPollFrequency)
      .Field("WarningTimeout", &Self::WarningTimeout)
      .Field("StopTimeout", &Self::StopTimeout);
}

ProgressiveJackpotService::ProgressiveJackpotService(
    std::string featureKey, std::string featureName, std::string settingsKey, std::string gldnJackpotKey,
    const Weft::SDK::WeftEnvironment& environment, const Weft::SDK::WeftOptions& options,
    Plinth::Authentication::IAuthenticationService& authentication, Core::SignalBus& bus)
    : Feature(std::move(featureKey), std::move(featureName)),
      settingsKey(std::move(settingsKey)),
      gldnJackpotKey(std::move(gldnJackpotKey)),
      authentication(authentication),
      bus(bus),
      client(Weft::SDK::jackpots::WeftJackpotsClient::Builder().Build(environment, options)) {
  using Modules::Games::BetLevelChangedSignal;
  // This signal names no game, so the bet goes to every loaded jackpot. The default bet below
  // carries a game id and changes that game alone.
  bus.Subscribe<BetLevelChangedSignal>(
      this, [this](const BetLevelChangedSignal& signal) { SetBet(signal.Totalbet); });
  bus.Subscribe<ProgressiveJackpotDefaultBetSignal>(
      this,
      [this](const ProgressiveJackpotDefaultBetSignal& signal) { SetBet(signal.GameID, signal.DefaultBet); });
  bus.Subscribe<ProgressiveJackpotTimeoutSignal>(this, [this] { isTimedOut = true; });
  bus.Subscribe<ProgressiveJackpotTimeoutRecoverSignal>(this, [this] { isTimedOut = false; });
  // A warning ends without a recovery signal.
  bus.Subscribe<ProgressiveJackpotStatusSignal>(this, [this] { isTimedOut = false; });
}

void ProgressiveJackpotService::GetJackpotConfiguration(
    const std::string& gameID, Core::Action<ProgressiveJackpotConfigModel> callback) {
  // The callback also runs when the call failed, with a model that carries just the game's id. The
  // caller therefore checks JackpotAvailable instead of waiting for an error.
  const auto onReply = [gameID, callback](const std::optional<ProgressiveJackpotConfigModel>& config) {
    callback(config.value_or(ProgressiveJackpotConfigModel{gameID}));
  };
  client->getJackpotJackpotConfig(
      {.gameId = gameID}, SessionToken(),
      WithModel<Weft::SDK::jackpots::Result::GetJackpotJackpotConfigResult>(this, onReply));
}

void ProgressiveJackpotService::GetJackpotStatus(const std::string& gameID, StatusCallback callback) {
  // Without a valid session no request is sent, and the callback gets nothing before this method
  // returns.
  if (!authentication.CurrentSession().IsValid) {
    callback(std::nullopt);
    return;
  }
  // Polled every few seconds while a machine with a jackpot is open, with the same callback each time.
  if (!(statusReplyFor == callback) || !statusReply) {
    statusReply = WithModel<Weft::SDK::jackpots::Result::GetJackpotStatusResult>(this, callback);
    statusReplyFor = callback;
  }
  // Needs a name: an unnamed temporary would be destroyed at the end of its own line, before the
  // request below is made.
  const Weft::SDK::BackgroundReading reading(*client);
  client->getJackpotStatus({.gameId = gameID}, SessionToken(), statusReply);
}

void ProgressiveJackpotService::ClaimJackpot(const std::string& gameID, const std::string& tier,
                                             Core::DateTime tierStartDate, const Core::Value& claimData,
                                             ClaimCallback callback, Core::Action<> onClaimFailed) {
  // Separates a readable reply from a failed call and no more. Whether the claim was approved is
  // left to ClaimTier, which passes its own callback in here.
  const auto onReply = [callback,
                        onClaimFailed](const std::optional<ClaimProgressiveJackpotResultModel>& claim) {
    if (claim) {
      callback(*claim);
    } else {
      onClaimFailed();
    }
  };
  client->postJackpotClaim({.startDate = tierStartDate, .data = claimData}, {.gameId = gameID, .tier = tier},
                           SessionToken(),
                           WithModel<Weft::SDK::jackpots::Result::PostJackpotClaimResult>(this, onReply));
}

std::int32_t ProgressiveJackpotService::WarningTimeout() const {
  return settings.WarningTimeout;
}

std::int32_t ProgressiveJackpotService::StopTimeout() const {
  return settings.StopTimeout;
}

// Down means that the feature is off or that a timeout was signalled and hasn't ended yet. A
// recovery signal or a status signal clears the flag.
bool ProgressiveJackpotService::IsServiceDown() const {
  return !IsActive() || isTimedOut;
}

void ProgressiveJackpotService::GetJackpotConfiguration(const std::string& gameID,
                                                        Core::Action<> onConfigurationSuccess,
                                                        Core::Action<> onConfigurationFailed) {
  if (!IsActive()) {
    onConfigurationFailed();
    return;
  }
  // Comes before the lookup so that the timeouts are refreshed even for a game that is already
  // loaded, and before MakeJackpot because a new jackpot is given its poll frequency from these
  // settings.
  ReloadSettings();
  if (jackpots.contains(gameID)) {
    onConfigurationSuccess();
    return;
  }
  const auto onConfig = [=, this](const ProgressiveJackpotConfigModel& config) {
    if (!config.JackpotAvailable) {
      onConfigurationFailed();
      return;
    }
    // Checked again because two requests for one game can be under way together. The first reply
    // makes the jackpot; the second keeps it and still reports success. Initialize runs once the
    // object is in the map, so a lookup by the game's id can find it by then. The key is the id
    // from the reply.
    if (!jackpots.contains(config.GameID))
      jackpots.emplace(config.GameID, MakeJackpot(config)).first->second->Initialize();
    onConfigurationSuccess();
  };
  GetJackpotConfiguration(gameID, {this, onConfig});
}

// Goes through FindJackpot, so a loaded jackpot counts as unavailable while the feature is
// inactive.
bool ProgressiveJackpotService::IsJackpotAvailable(const std::string& gameID) const {
  return FindJackpot(gameID) != nullptr;
}

void ProgressiveJackpotService::ReleaseJackpotData(const std::string& gameID) {
  if (IsJackpotAvailable(gameID)) jackpots.erase(gameID);
}

// Drops the jackpots whether or not the feature is active, unlike the lookups, which find none
// while it is off.
void ProgressiveJackpotService::ReleaseAllJackpots() {
  jackpots.clear();
}

void ProgressiveJackpotService::ProcessSlotsJackpot(const std::string& gameID, const SpinReply& spinData,
                                                    std::int64_t tokensBet,
                                                    Core::Action<const SpinReply&> onEndProcessing,
                                                    Core::Action<> onProcessingFailed) {
  const Jackpot* jackpot = FindJackpot(gameID);
  if (jackpot == nullptr) {
    onProcessingFailed();
    return;
  }
  // The cast gives null for a jackpot of another kind. Such a game has no win patterns to check
  // here, and its spin goes back unchanged.
  const auto* slotsJackpot = dynamic_cast<const Slots::ProgressiveJackpot*>(jackpot);
  std::string tier;
  Core::Value pattern;
  const bool isWon = slotsJackpot != nullptr &&
                     slotsJackpot->CheckPossibleJackpot(WinDataOf(spinData)["winPatterns"], tier, pattern);

  // The first tier stands for the whole game. A list with no tiers can't get here, because a
  // configuration without tiers is reported as unavailable and no jackpot is made from it.
  bus.Fire(ProgressiveJackpotQualifiedSignal{IsElegible(gameID, jackpot->Tiers().front())});
  bus.Fire<ProgressiveJackpotNoWinSignal>();
  if (isWon) {
    ClaimSlotsTier(gameID, tier, spinData, tokensBet, pattern, std::move(onEndProcessing),
                   std::move(onProcessingFailed));
  } else {
    onEndProcessing(spinData);
  }
}

void ProgressiveJackpotService::ClaimSlotsTier(const std::string& gameID, const std::string& tier,
                                               const SpinReply& spin, std::int64_t tokensBet,
                                               const Core::Value& pattern,
                                               Core::Action<const SpinReply&> onPaid,
                                               Core::Action<> onFailed) {
  const Core::Value claimData = Core::Value::Map({{"tokensBet", tokensBet},
                                                  {"tokensWon", spin.tokensWon},
                                                  {"tokenBalance", spin.tokenBalance},
                                                  {"data", spin.data}});
  // Read before the claim is sent, so the signal carries the seed from the time of the spin. If
  // the jackpot were released while the claim is under way, a lookup in the reply would give 0.
  const std::int64_t seed = GetJackpotSeedValue(gameID, tier);
  // Runs when the reply arrives, after this method has returned, so it captures copies; references
  // to the parameters could dangle. The caller comes last and receives the spin with the award
  // worked in.
  const auto pay = [=, this](const ClaimProgressiveJackpotResultModel& claim) {
    bus.Fire(ProgressiveJackpotWinSignal{claim.Amount});
    AnnounceLocalWin(gameID, tier, claim);
    bus.Fire(ProgressiveJackpotSeedValueSignal{seed});
    RestartTier(gameID, tier, claim);
    onPaid(WithAward(spin, pattern, claim.Amount));
  };
  ClaimTier(gameID, tier, claimData, {this, pay}, std::move(onFailed));
}

void ProgressiveJackpotService::ClaimBingoJackpot(
    const std::string& gameID, std::int32_t highestBingoOnCard, std::int32_t gameSessionCount,
    const std::string& jackpotTier, Core::Action<ProgressiveJackpotBingoAwardModel> onClaimSuccess,
    Core::Action<> onClaimFailed) {
  // The tier goes into the claim data as well as into the request's path model. The caller gets
  // the award together with the game and tier it belongs to, and no spin is adjusted as it is for
  // slots.
  const Core::Value claimData = Core::Value::Map({{"HighestBingoOnCard", highestBingoOnCard},
                                                  {"GameSessionCount", gameSessionCount},
                                                  {"JackpotTier", jackpotTier}});
  const auto pay = [=, this](const ClaimProgressiveJackpotResultModel& claim) {
    AnnounceLocalWin(gameID, jackpotTier, claim);
    RestartTier(gameID, jackpotTier, claim);
    onClaimSuccess({.Award = claim.Amount, .Won = true, .GameID = gameID, .Tier = jackpotTier});
  };
  ClaimTier(gameID, jackpotTier, claimData, {this, pay}, std::move(onClaimFailed));
}

void ProgressiveJackpotService::ClaimGldnJackpot(const std::string& gameID, const std::string& jackpotTier,
                                                 bool rigged, Core::Action<std::int64_t> onClaimSuccess,
                                                 Core::Action<> onClaimFailed) {
  // The type and the bet of 1 are fixed, and the rigged flag is passed on as given, without any
  // effect on the steps here. The caller receives the bare amount.
  const Core::Value claimData =
      Core::Value::Map({{"JackpotType", "GildedEngine"}, {"lastBet", 1}, {"rigged", rigged}});
  const auto pay = [=, this](const ClaimProgressiveJackpotResultModel& claim) {
    AnnounceLocalWin(gameID, jackpotTier, claim);
    RestartTier(gameID, jackpotTier, claim);
    onClaimSuccess(claim.Amount);
  };
  ClaimTier(gameID, jackpotTier, claimData, {this, pay}, std::move(onClaimFailed));
}

void ProgressiveJackpotService::ClaimTier(const std::string& gameID, const std::string& tier,
                                          const Core::Value& claimData, ClaimCallback onPaid,
                                          Core::Action<> onFailed) {
  // Null means that the game has no loaded jackpot or that the feature is inactive; onFailed then
  // runs before this method returns. An unknown tier name isn't caught here but left to TierNamed.
  const AbstractProgressiveJackpotTierBase* claimed = FindTier(gameID, tier);
  if (claimed == nullptr) {
    onFailed();
    return;
  }
  const auto onResult = [onPaid, onFailed](const ClaimProgressiveJackpotResultModel& claim) {
    // Both flags count: a claim that is approved but locked fails like a refused one. Together
    // with a missing jackpot and a failed call, that makes four ways to onFailed, which the caller
    // can't tell apart.
    if (claim.Approved && !claim.Locked) {
      onPaid(claim);
    } else {
      onFailed();
    }
  };
  ClaimJackpot(gameID, tier, claimed->StartDate(), claimData, {this, onResult}, onFailed);
}

void ProgressiveJackpotService::AnnounceLocalWin(const std::string& gameID, const std::string& tier,
                                                 const ClaimProgressiveJackpotResultModel& claim) const {
  bus.Fire(ProgressiveJackpotLocalWinSignal{gameID, tier, claim.Amount, claim.ClaimDate});
}

void ProgressiveJackpotService::RestartTier(const std::string& gameID, const std::string& tier,
                                            const ClaimProgressiveJackpotResultModel& claim) const {
  // The jackpot may have been released while the claim was under way, and then there is nothing to
  // restart. The date is the next one from the backend's reply, not the local time.
  if (auto* claimed = FindTier(gameID, tier)) claimed->Claim(claim.ClaimDate);
}

std::vector<std::string> ProgressiveJackpotService::GetJackpotTiers(const std::string& gameID) const {
  const Jackpot* jackpot = FindJackpot(gameID);
  return jackpot != nullptr ? jackpot->Tiers() : std::vector<std::string>();
}

std::int64_t ProgressiveJackpotService::GetJackpotBaseValue(const std::string& gameID,
                                                            const std::string& tier) const {
  const auto* found = FindTier(gameID, tier);
  return found != nullptr ? found->GetBaseValue() : 0;
}

// Takes the jackpot's current bet into account, unlike GetJackpotBaseValue, so the result may
// change after a SetBet. An unknown game gives 0.
std::int64_t ProgressiveJackpotService::GetJackpotValue(const std::string& gameID,
                                                        const std::string& tier) const {
  const Jackpot* jackpot = FindJackpot(gameID);
  return jackpot != nullptr ? jackpot->TierNamed(tier).GetValue(jackpot->CurrentBet) : 0;
}

std::int64_t ProgressiveJackpotService::GetJackpotSeedValue(const std::string& gameID,
                                                            const std::string& tier) const {
  const auto* found = FindTier(gameID, tier);
  return found != nullptr ? found->GetSeedValue() : 0;
}

std::int64_t ProgressiveJackpotService::GetMinimumBet(const std::string& gameID,
                                                      const std::string& tier) const {
  const auto* found = FindTier(gameID, tier);
  return found != nullptr ? found->MinimumBet() : 0;
}

Core::DateTime ProgressiveJackpotService::GetJackpotInitializationDate(const std::string& gameID,
                                                                       const std::string& tier) const {
  const auto* found = FindTier(gameID, tier);
  // There is no empty date to return for an unknown game, so the fallback is the present moment in
  // local time. Ask IsJackpotAvailable first where the difference matters.
  return found != nullptr ? found->InitializationDate() : Core::UtcNow().ToLocalTime();
}

double ProgressiveJackpotService::GetIncrement(const std::string& gameID, const std::string& tier) const {
  const auto* found = FindTier(gameID, tier);
  return found != nullptr ? found->Increment() : 0;
}

void ProgressiveJackpotService::SetBet(std::int64_t bet) {
  // Walks the map directly and so also reaches the jackpots while the feature is inactive. The
  // overload for one game uses FindJackpot and does nothing then.
  for (const auto& [gameID, jackpot] : jackpots) jackpot->CurrentBet = bet;
}

void ProgressiveJackpotService::SetBet(const std::string& gameID, std::int64_t bet) {
  if (Jackpot* jackpot = FindJackpot(gameID)) jackpot->CurrentBet = bet;
}

// Judges the tier by the jackpot's current bet, so the bet signals must have arrived before the
// answer means anything. An unknown game isn't eligible.
bool ProgressiveJackpotService::IsElegible(const std::string& gameID, const std::string& tier) const {
  const Jackpot* jackpot = FindJackpot(gameID);
  return jackpot != nullptr && jackpot->TierNamed(tier).IsElegible(jackpot->CurrentBet);
}

void ProgressiveJackpotService::ReloadSettings() {
  std::string json;
  // Without a configured value the settings from the last successful load stay in force.
  if (!FeatureConfigs().TryGetConfigValueAsString(settingsKey, json)) return;
  try {
    // If the text can't be parsed, the exception comes before the assignment, so the old settings
    // stay whole.
    settings = Core::FromJson<ProgressiveJackpotSettings>(json);
  } catch (const std::exception& error) {
    Plinth::QorLog::LogHandledException(error);
  }
}

// The order of the tests matters: a game whose first tier has a symbol becomes a slots jackpot
// even if its id equals gldnJackpotKey. Bingo is the fallback, so a new kind of game needs its own
// test above it.
Core::Own<AbstractProgressiveJackpotBase> ProgressiveJackpotService::MakeJackpot(
    const ProgressiveJackpotConfigModel& config) {
  if (config.IsSlotsGame)
    return Core::Make<Slots::ProgressiveJackpot>(config, settings.SlotsPollFrequency, *this, bus);
  if (config.GameID == gldnJackpotKey) {
    return Core::Make<GildedEngine::ProgressiveJackpot>(config, settings.GildedEnginePollFrequency, *this,
                                                        bus);
  }
  return Core::Make<Bingo::ProgressiveJackpot>(config, settings.BingoPollFrequency, *this, bus);
}

AbstractProgressiveJackpotBase* ProgressiveJackpotService::FindJackpot(const std::string& gameID) const {
  const auto found = jackpots.find(gameID);
  // The check for an active feature sits here so that every lookup shares it. Turning the feature
  // off hides the loaded jackpots without dropping them, and they can be found again once it is
  // back on. The pointer is borrowed from the map and ends with a release, so don't keep it across
  // a callback.
  return found != jackpots.end() && IsActive() ? found->second.Get() : nullptr;
}

AbstractProgressiveJackpotTierBase* ProgressiveJackpotService::FindTier(const std::string& gameID,
                                                                        const std::string& tier) const {
  const Jackpot* jackpot = FindJackpot(gameID);
  return jackpot != nullptr ? &jackpot->TierNamed(tier) : nullptr;
}

// Releases the jackpots and completes within the same call, since nothing here has to be waited
// for.
void StopJackpotsTask::Execute() {
  TimedAbstractTask::Execute();
  service.ReleaseAllJackpots();
  Complete();
}

}  // namespace Qor::Services::ProgressiveJackpot
