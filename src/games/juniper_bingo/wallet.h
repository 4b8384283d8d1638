// The narrow doors between the round and the app: the wallet, the reporter of the app's game signals and the
// scripted bonus service.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "games/juniper_bingo/events.h"
#include "games/juniper_bingo/metrics.h"
#include "host/game_events.h"
#include "host/network_services.h"

namespace Games::JuniperBingo {

using Qor::Services::NetworkServices::BalanceType;
using Qor::Services::NetworkServices::IBalanceModel;
using Qor::Services::NetworkServices::IBalanceService;

// Takes the wager when a round starts and credits its win, through the app's balance model and service.
class BingoWallet final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoWallet>& type);
  static BingoWallet* Instance();

  void Init(IBalanceModel& balanceModel, IBalanceService& balanceService);

  std::int64_t GetTokenBalance() const;
  std::int64_t GetCurrentWager() const { return currentWager; }
  void SetCurrentWager(std::int64_t wager) { currentWager = wager; }
  void AdjustTokenBalance(std::int64_t tokenAmount);
  // Credits the round that is open, once: the results do so when they show, and a reset that comes before
  // them does so first, so that no round loses its win.
  void CreditRound(std::int64_t total);
  void TokenBalanceChanged(std::int64_t oldBalance, std::int64_t newBalance, BalanceType balanceType);

  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  std::int64_t currentWager = 0;
  float winningsTime = 2;
  float winningsDelay = 1;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  Core::Ref<IBalanceModel> balanceModel;
  Core::Ref<IBalanceService> balanceService;
  std::string _source = "juniperBingo";
  bool roundOpen = false;
};

struct ScriptedBonusReportParams {
  explicit ScriptedBonusReportParams(std::int64_t tokensAwarded) : TokensAwarded(tokensAwarded) {}
  std::int64_t TokensAwarded;
};

class IScriptedBonusService {
 public:
  virtual ~IScriptedBonusService() = default;

  virtual std::vector<std::string> GetScriptedBonuses() = 0;
  virtual std::vector<std::string> GetActiveBonuses() = 0;
  virtual void StartNewGame() = 0;
  virtual void ReportBonusAwarded(const std::string& name, const ScriptedBonusReportParams& repParams) = 0;
};

// Scripted bonuses are not offered: the lists stay empty.
class ScriptedBonusService final : public Core::Object, public IScriptedBonusService {
 public:
  std::vector<std::string> GetScriptedBonuses() override { return {}; }
  std::vector<std::string> GetActiveBonuses() override { return {}; }
  void StartNewGame() override {}
  void ReportBonusAwarded(const std::string&, const ScriptedBonusReportParams&) override {}
};

// An older scene-side form of the service, which nothing binds: it is never enabled and has no bonuses.
class OldScriptedBonusService final : public Engine::Component, public IScriptedBonusService {
 public:
  static void Describe(Core::TypeTable<OldScriptedBonusService>& type);

  bool Enabled() const { return false; }
  std::vector<std::string> GetScriptedBonuses() override { return {}; }
  std::vector<std::string> GetActiveBonuses() override;
  void StartNewGame() override { BonusesDirty = true; }
  void ReportBonusAwarded(const std::string&, const ScriptedBonusReportParams&) override {}
  void LogMessage(const std::string&) {}
  // False for 0; otherwise whether the probability reaches a uniform draw from [0, 1].
  static bool CalculateProbability(float probability);

  bool BonusesDirty = true;
  // Scene references that nothing reads.
  Core::Ref<Engine::Node> BonusServiceConfig;
  Core::Ref<Engine::Node> BonusServiceSave;
  Core::Ref<Engine::Node> BonusServiceReport;
  bool debugMode = false;
  std::vector<std::string> activeBonusIds;
  std::map<std::string, std::string> idToResult;
};

// Turns the round's events into the app's game signals.
class BingoGameEvents final : public Core::Object, public IBingoEventListener {
 public:
  BingoGameEvents(Qor::Modules::Games::PublishBonusBallSignal publishBonusBallSignal,
                  Qor::Modules::Games::PublishBingoSignal publishBingoSignal,
                  Qor::Modules::Games::PublishNumberDaubedSignal publishNumberDaubedSignal,
                  Qor::Modules::Games::PublishBingoGameStartedSignal publishBingoGameStartedSignal,
                  Qor::Modules::Games::PublishBingoGamePlayedSignal publishBingoGamePlayedSignal);

  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

 private:
  Qor::Modules::Games::PublishBonusBallSignal _publishBonusBallSignal;
  Qor::Modules::Games::PublishBingoSignal _publishBingoSignal;
  Qor::Modules::Games::PublishNumberDaubedSignal _publishNumberDaubedSignal;
  Qor::Modules::Games::PublishBingoGameStartedSignal _publishBingoGameStartedSignal;
  Qor::Modules::Games::PublishBingoGamePlayedSignal _publishBingoGamePlayedSignal;
  // What the game counts of its own, by the metric names: the bingos and mega bingos of each daub.
  Metrics::BingoGameEventPropertyWrapper metrics;
  // Accumulators of the time played at each of the five speeds.
  const Metrics::GameEventConstantName speed1{"Game_Speed_1", Metrics::GameEventType::Accumulator};
  const Metrics::GameEventConstantName speed2{"Game_Speed_2", Metrics::GameEventType::Accumulator};
  const Metrics::GameEventConstantName speed3{"Game_Speed_3", Metrics::GameEventType::Accumulator};
  const Metrics::GameEventConstantName speed4{"Game_Speed_4", Metrics::GameEventType::Accumulator};
  const Metrics::GameEventConstantName speed5{"Game_Speed_5", Metrics::GameEventType::Accumulator};
};

}  // namespace Games::JuniperBingo
