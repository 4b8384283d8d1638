// The debug console's pages of the player's economy: balances and pickable medallions, progressions and
// rewards, gift codes and the bonus calendar.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/debug_pages/diagnostics.h"
#include "engine/math.h"

namespace Qor::DebugPanel {

class BalanceSROptions final : public DebugOptionsPage {
 public:
  static constexpr char BalanceUpdateSource[] = "srOptions";
  static constexpr char kTokenBalance[] = "token";
  static constexpr char kMedallionBalance[] = "medallion";

  // The typed amount as a whole number, toward zero; none, with a warning, for one that no balance can hold.
  static std::optional<std::int64_t> WholeAmount(double amount);

  void Load(const std::string& balanceId);
  void Add(const std::string& balanceId, double amount);
  void Deduct(const std::string& balanceId, double amount);
  void Create(const std::string& balanceId);
  // A medallion at a place of the lobby; one with a delay collects itself after it and credits the balance.
  void SpawnMedallion(Engine::Vec3 position, std::optional<float> autoCollectDelay);

  double TokensAmount = 0;
  double MedallionsAmount = 0;

 protected:
  void AddOptions(Engine::Debug::OptionContainer& container) override;

 private:
  void Change(const std::string& balanceId, std::int64_t increment);
};

class ProgressionsSROptions final : public NotifyOnPropertyChangedSROptions {
 public:
  // Copies the loaded progression of the id into the fields.
  void Load();
  void Overwrite();
  void Contribute();

  std::string ProgressionId = "global-bw3";
  std::int32_t ProgressionLevel = 0;
  std::string ProgressionName;
  double ProgressionTotal = 0;
  double ProgressionCurrent = 0;
  double ProgressionMax = 0;
  std::string ProgressionPercentage;
  std::string ProgressionAction;
  std::int64_t ProgressionAmount = 0;
  bool ProgressionCheck = false;
  bool ProgressionUnlockRewards = false;

 protected:
  void AddOptions(Engine::Debug::OptionContainer& container) override;
};

class GiftSROptions final : public DebugOptionsPage {
 public:
  void ClaimGift();
  void CleanGift();

  std::string GiftKey;

 protected:
  void AddOptions(Engine::Debug::OptionContainer& container) override;
};

class BonusCalendarSROptions final : public DebugOptionsPage {
 public:
  std::int32_t Streak = 0;

 protected:
  void AddOptions(Engine::Debug::OptionContainer& container) override;
};

}  // namespace Qor::DebugPanel
