// Invented jackpots, for running a slot game without the backend's.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "host/jackpots.h"

namespace Qor::Services::ProgressiveJackpot {

// A pot that grows by its feed rate each second, and that somebody else wins now and then.
class JackpotTierMock {
 public:
  explicit JackpotTierMock(const ProgressiveJackpotTierConfigModel& config);

  const std::string& Tier() const { return config.Tier; }
  // False for a while after each win.
  bool CanBeClaimed() const;
  // Worked out anew from lastClaimTime on each call, so it falls back to about 0 after a win.
  std::int64_t CurrentFeed() const;
  std::int64_t GetValue(std::int64_t bet) const;
  bool CheckWinningLines(const Core::Value& winPatterns) const;

  // Not a plain read: each call may invent a winner, and it marks the reported one as sent, so a
  // second reader of the same tier would miss it.
  ProgressiveJackpotTierStatusModel GetStatus();
  void LogicUpdate();
  // Also restarts the feed and the blackout.
  void SetWinner(const std::string& name);
  // Answers before it returns. A spin without a winning pattern still goes to callback, with
  // Approved false; onFail is for exceptions.
  void CheckJackpot(const Core::Value& claimData, const IProgressiveJackpotService::ClaimCallback& callback,
                    const Core::Action<>& onFail);

 private:
  // Restarts the pot when the spin wins, so judging the same spin twice can give two different
  // amounts.
  ClaimProgressiveJackpotResultModel JudgeSpin(const Core::Value& spin);

  ProgressiveJackpotTierConfigModel config;
  // The start of the present pot as well as of the blackout; until the first win it is the
  // configured StartDate.
  Core::DateTime lastClaimTime;
  std::string lastWinnerName;
  // With lastWinnerDateSent, what GetStatus last reported; a winning claim by the player moves the
  // date only.
  std::string lastWinnerSent;
  Core::DateTime lastWinnerDateSent;
  // Keeps counting up; its remainder by the number of names picks the next one.
  std::size_t lastWinnerIndex = 0;
};

// The tiers of one game. An unknown tier throws.
class JackpotMock {
 public:
  explicit JackpotMock(const ProgressiveJackpotConfigModel& config);

  const std::string& GameID() const { return gameID; }
  ProgressiveJackpotStatusModel GetStatus();
  void SetWinner(const std::string& tier, const std::string& winnerName);
  void ClaimJackpot(const std::string& tier, const Core::Value& claimData,
                    const IProgressiveJackpotService::ClaimCallback& callback, const Core::Action<>& onFail);

 private:
  // The reference points into tiers, whose size is fixed once the constructor is done.
  JackpotTierMock& TierNamed(const std::string& name);

  std::string gameID;
  std::vector<JackpotTierMock> tiers;
};

// Has a jackpot for every game, and answers questions about it with fixed numbers.
class ProgressiveJackpotServiceMock final : public Plinth::FeatureConfig::Feature,
                                            public IProgressiveJackpotService {
 public:
  static constexpr std::int32_t PollFrequency = 5;

  ProgressiveJackpotServiceMock();

  // Makes up a pot with a random seed and start, stores it and calls back before returning.
  void GetJackpotConfiguration(const std::string& gameID,
                               Core::Action<ProgressiveJackpotConfigModel> callback) override;
  // These three throw for a game whose configuration was never asked for.
  void GetJackpotStatus(const std::string& gameID, StatusCallback callback) override;
  // The start date is ignored, so a claim against an earlier pot is judged like any other.
  void ClaimJackpot(const std::string& gameID, const std::string& tier, Core::DateTime tierStartDate,
                    const Core::Value& claimData, ClaimCallback callback, Core::Action<> onFail) override;
  void SetWinner(const std::string& gameID, const std::string& tier, const std::string& name);

  std::int32_t WarningTimeout() const override { return 100; }
  std::int32_t StopTimeout() const override { return 100; }
  bool IsServiceDown() const override { return false; }

  // Reports success at once but makes no pot; that takes the overload above.
  void GetJackpotConfiguration(const std::string&, Core::Action<> onSuccess, Core::Action<>) override {
    onSuccess();
  }
  bool IsJackpotAvailable(const std::string&) const override { return true; }
  void ReleaseJackpotData(const std::string&) override {}
  void ReleaseAllJackpots() override {}

  void ProcessSlotsJackpot(const std::string&, const SpinReply&, std::int64_t, Core::Action<const SpinReply&>,
                           Core::Action<>) override {}
  void ClaimBingoJackpot(const std::string&, std::int32_t, std::int32_t, const std::string&,
                         Core::Action<ProgressiveJackpotBingoAwardModel>, Core::Action<>) override {}
  void ClaimGldnJackpot(const std::string&, const std::string&, bool, Core::Action<std::int64_t>,
                        Core::Action<>) override {}

  std::vector<std::string> GetJackpotTiers(const std::string&) const override { return {"tier1"}; }
  std::int64_t GetJackpotBaseValue(const std::string&, const std::string&) const override { return 2000; }
  std::int64_t GetJackpotValue(const std::string& gameID, const std::string& tier) const override;
  std::int64_t GetMinimumBet(const std::string&, const std::string&) const override { return 100; }
  Core::DateTime GetJackpotInitializationDate(const std::string&, const std::string&) const override {
    return initDate;
  }
  double GetIncrement(const std::string&, const std::string&) const override { return 50; }

  void SetBet(std::int64_t) override {}
  void SetBet(const std::string&, std::int64_t) override {}
  bool IsElegible(const std::string&, const std::string&) const override { return true; }

 private:
  // Gives the first entry with that id. The reference holds only until the next configuration
  // request, as growing the vector may move its elements.
  JackpotMock& JackpotOf(const std::string& gameID);

  std::vector<JackpotMock> activeJackpots;
  // Set once, so every game and tier reports the same date, whatever its pot's StartDate.
  Core::DateTime initDate;
};

}  // namespace Qor::Services::ProgressiveJackpot
