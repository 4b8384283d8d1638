/*
 * Declares the feature's switch, its award reader and its analytics sender. The award reader
 * depends on the switch, while the analytics sender takes what it reports as arguments. Both keep
 * references to the objects they are built from, which must outlive them; the switch uses its own
 * only during construction.
 */
#pragma once

#include <string>
#include <vector>

#include "core/signal_bus.h"
#include "host/game_activation.h"
#include "host/network_services.h"
#include "slots/coin_pixie/analytics.h"
#include "slots/coin_pixie/award_model.h"
#include "slots/coin_pixie/config_model.h"
#include "slots/providers/providers.h"
#include "slots/spin/json_parser.h"

// The free-token feature: now and then the backend gives a spin some tokens, or multiplies its win.
namespace Qor::Slots::Features::CoinPixie {

// The feature configuration holds a list of these, of which only the first counts.
struct CPXFeatureConfig {
  static void Describe(Core::TypeTable<CPXFeatureConfig>& type) {
    type.Field("cpxType", &CPXFeatureConfig::cpxType).Field("games", &CPXFeatureConfig::games);
  }

  std::string cpxType;
  // Compared exactly with the id of the active game.
  std::vector<std::string> games;
};

class CoinPixieConfigModel final : public Core::Object, public ICoinPixieConfigModel {
 public:
  static constexpr const char* CPX_ENABLED_KEY = "mobile.casino.features.gloamcoffer.enabled";
  static constexpr const char* CPX_CONFIG_KEY = "mobile.casino.features.gloamcoffer.configuration";

  CoinPixieConfigModel(Qor::Services::NetworkServices::INetworkFeatureConfig& featureConfig,
                       Modules::Games::IGameActivationModel& activation,
                       Services::Json::IJsonParser& jsonParser);

  // Can switch the feature off and back on, but never on when the configuration has ruled it out.
  void CoinPixieEnabled(bool enable) override { isCoinPixieEnabled = cpxFeatureConfigEnabled && enable; }
  bool IsCoinPixieEnabled() const override { return isCoinPixieEnabled; }
  void PopulateFakeOutData(FakeOutWeights weights) override { fakeOutWeights = std::move(weights); }
  // A missing category is logged, and switches the feature off for good.
  void PopulateRewardsWinCategroy(const Core::Value& configs) override;
  const FakeOutWeights& FakeOutWeightage() const override { return fakeOutWeights; }
  const WinCategories& RewardsWinCategory() const override { return winCategory; }

 private:
  // The ranges are multiples of the total bet, not coin amounts.
  WinCategories winCategory;
  // Keyed by the number of amounts as text; each entry lists percents by position.
  FakeOutWeights fakeOutWeights;
  // Never true while cpxFeatureConfigEnabled is false: this one is the current state, the other
  // the permission behind it.
  bool isCoinPixieEnabled = false;
  bool cpxFeatureConfigEnabled = false;
};

// Each award getter returns what the last successful query of its kind stored, so run the query
// for the current spin before the getter.
class CoinPixieAwardModel final : public Core::Object, public ICoinPixieAwardModel {
 public:
  CoinPixieAwardModel(ISpinDataProvider& spinData, ICoinPixieConfigModel& configModel)
      : spinData(spinData), configModel(configModel) {}

  // Looks at the spin result alone, so it can be true while the feature is switched off and both
  // award queries say no.
  bool HasCPXinSpinResult() const override { return Award().IsMap(); }
  bool IsCPXTokenAwardAvailable() override;
  // Refers to the member itself, which the next successful token query clears and refills; copy it
  // to keep it.
  const std::vector<std::int64_t>& TokenAwardList() const override { return tokenAwards; }
  // A factor that cannot be read is 1, as it is to the reply parser.
  bool IsCPXMultiplierAwardAvailable() override;
  std::int32_t MultiplierValue() const override { return multiplierValue; }

 private:
  Core::Value Award() const;
  bool IsAwardOfKind(std::string_view kind) const;

  ISpinDataProvider& spinData;
  ICoinPixieConfigModel& configModel;
  // A factor of 1 leaves the win as it is, which suits a spin not yet queried.
  std::int32_t multiplierValue = 1;
  std::vector<std::int64_t> tokenAwards;
};

class CoinPixieAnalyticsService final : public Core::Object, public ICoinPixieAnalyticsService {
 public:
  CoinPixieAnalyticsService(Core::SignalBus& bus, Modules::Games::IGameActivationModel& activation,
                            Qor::Services::NetworkServices::IBalanceModel& balance)
      : bus(bus), activation(activation), balance(balance) {}

  void FireGloamCofferMultiplierShown(std::int64_t betValue, std::int64_t winAmount, int multiplier,
                                      std::int64_t coinsGained) override;
  void FireGloamCofferRandomAwardShown(std::int64_t betValue, std::int64_t winAmount,
                                       const std::vector<std::int64_t>& awardValues,
                                       std::int64_t coinsGained) override;

 private:
  // Adds the game, its group and the balance to the event's own data.
  void Fire(Core::Value::MemberMap data, std::int64_t coinsGained) const;

  Core::SignalBus& bus;
  Modules::Games::IGameActivationModel& activation;
  Qor::Services::NetworkServices::IBalanceModel& balance;
};

}  // namespace Qor::Slots::Features::CoinPixie
