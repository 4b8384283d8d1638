// The game's view of the app's progressive jackpot under the key "video_bingo": whether it is there, its
// value, the minimum qualifying bet, the tier that the player's bet reaches, the claim after a round, and a
// notice when another player wins.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/callback.h"
#include "core/container.h"
#include "core/date_time.h"
#include "core/event.h"
#include "core/object.h"
#include "core/routine.h"
#include "games/video_bingo/injection/signal.h"
#include "host/jackpots.h"

namespace com::qorgames::videobingo {

struct WinnerConfiguration {
  // The value with separators, the name (the default when it is blank) and the win time, on three lines, as
  // in "1,000,000\nAnn B.\nMarch 05, 2024 2:07 PM".
  std::string GetLabel(const std::string& defaultName) const;
  // A sample winner: "First L.", `index` months from `now`, (index + 1) million tokens.
  static WinnerConfiguration CreateDummy(std::int32_t index, Core::DateTime now);

  std::string Id;
  Core::DateTime WinTime;
  std::string FirstName;
  std::string LastInitial;
  std::int64_t Value = 0;
};

// The jackpot's configuration has arrived.
class JackPotConfigReadySignal final : public injection::Signal<> {};

using ClaimResultCallback = Core::Action<bool, std::int64_t, std::string>;

class IVBProgressiveJackpotService {
 public:
  virtual ~IVBProgressiveJackpotService() = default;
  virtual JackPotConfigReadySignal& JackPotConfigReady() = 0;
  virtual bool IsJackpotServiceAvailable() const = 0;
  // The largest 64-bit value when there are no tiers.
  virtual std::int64_t GetMinimumQualifyingBet() const = 0;
  virtual void ClaimProgressive(std::int32_t highestBingoOnCard, std::int32_t gameSessionCount,
                                ClaimResultCallback claimResultCallback) = 0;
  virtual std::int64_t GetCurrentPayout() const = 0;
  // The round's total bet picks the tier.
  virtual void SetJackPot(std::int64_t userBetAmount) = 0;
  virtual Core::Event<const WinnerConfiguration&, const std::string&>& OnJackpotWon() = 0;
};

class VBWeftProgressiveJackpotService final : public Core::Object,
                                              public IVBProgressiveJackpotService,
                                              public Core::IInitializable,
                                              public Core::IDisposable {
 public:
  static constexpr char VB_GAME_ID[] = "video_bingo";
  static constexpr char COROUTINE_KEY[] = "VBWeftProgressiveJackpotService";

  VBWeftProgressiveJackpotService(Qor::Services::ProgressiveJackpot::IProgressiveJackpotService& jackpots,
                                  Core::SignalBus& signalBus);

  void Initialize() override;
  void Dispose() override;

  JackPotConfigReadySignal& JackPotConfigReady() override { return *jackPotConfigReady; }
  bool IsJackpotServiceAvailable() const override;
  std::int64_t GetMinimumQualifyingBet() const override;
  void ClaimProgressive(std::int32_t highestBingoOnCard, std::int32_t gameSessionCount,
                        ClaimResultCallback claimResultCallback) override;
  std::int64_t GetCurrentPayout() const override;
  void SetJackPot(std::int64_t userBetAmount) override;
  Core::Event<const WinnerConfiguration&, const std::string&>& OnJackpotWon() override {
    return onJackpotWon;
  }

  const std::string& CurrentTier() const { return currentJackpotTier; }

 private:
  void OnConfigurationSuccess();
  void OnConfigurationFailure();
  void OnStatus(const Qor::Services::ProgressiveJackpot::ProgressiveJackpotStatusSignal& status);

  Qor::Services::ProgressiveJackpot::IProgressiveJackpotService& progressiveJackpotService;
  Core::SignalBus& signalBus;
  Core::Event<const WinnerConfiguration&, const std::string&> onJackpotWon;
  Core::Own<JackPotConfigReadySignal> jackPotConfigReady = Core::Make<JackPotConfigReadySignal>();
  bool configReceived = false;
  std::optional<std::vector<std::string>> jackpotTiers;
  std::string currentJackpotTier;
  std::optional<Qor::Services::ProgressiveJackpot::ProgressiveJackpotStatusSignal> jackpotStatus;
  std::optional<std::map<std::string, WinnerConfiguration>> previousWinnerConfigMap;
  Core::Handle statusSubscription;
};

// Fixed numbers, for a game without the app's jackpot.
class MockProgressiveJackpotService final : public Core::Object,
                                            public IVBProgressiveJackpotService,
                                            public Core::IInitializable,
                                            public Core::IDisposable {
 public:
  static constexpr std::int64_t SEED_AMOUNT = 1000000;
  static constexpr std::int64_t FEED_AMOUNT = 251;
  static constexpr std::int64_t QUALIFYING_AMOUNT = 80000;

  void Initialize() override;
  void Dispose() override;
  JackPotConfigReadySignal& JackPotConfigReady() override { return *jackPotConfigReady; }
  bool IsJackpotServiceAvailable() const override { return true; }
  std::int64_t GetMinimumQualifyingBet() const override { return QUALIFYING_AMOUNT; }
  void ClaimProgressive(std::int32_t, std::int32_t, ClaimResultCallback claimResultCallback) override;
  std::int64_t GetCurrentPayout() const override { return payout; }
  void SetJackPot(std::int64_t) override {}
  Core::Event<const WinnerConfiguration&, const std::string&>& OnJackpotWon() override {
    return onJackpotWon;
  }

 private:
  Core::Routine Feed();

  Core::Event<const WinnerConfiguration&, const std::string&> onJackpotWon;
  Core::Own<JackPotConfigReadySignal> jackPotConfigReady = Core::Make<JackPotConfigReadySignal>();
  std::int64_t payout = SEED_AMOUNT;
  Core::Handle feeding;
};

}  // namespace com::qorgames::videobingo
