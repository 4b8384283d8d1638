// Every bet earns experience, which the backend turns into the player's level.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/games/game_configuration.h"
#include "engine/scene/context.h"
#include "host/vfx_service.h"
#include "plinth/authentication/user_service.h"
#include "plinth/feature_config/feature_config_model.h"
#include "plinth/progressions/default_progressions_service.h"

namespace Qor::Modules::Progressions {

// A band of levels, from `Level` up to the next band.
struct XpContributionModelEntry {
  static void Describe(Core::TypeTable<XpContributionModelEntry>& type);

  std::int32_t Level = 0;
  std::int32_t XpCap = 0;
  // Tokens of bet for one point.
  float BetRatio = 0;
};

struct XpContributionModel {
  static void Describe(Core::TypeTable<XpContributionModel>& type);

  // Null when there are no bands.
  const XpContributionModelEntry* GetCurrentLevelEntry(std::int32_t level) const;

  // Holds the names of the events whose experience follows the bet.
  std::string SupportedEvents;
  std::vector<XpContributionModelEntry> XpContributionModelEntries;
};

// From the machine's table of bets, else from the band's ratio, else the machine's default; capped by the
// band.
std::int64_t GetXP(const Rewards::GameMachineRewardProduct& machine, const std::string& eventType,
                   std::int64_t bet, const XpContributionModel& model, std::int32_t level);

struct RewardAttributeSets {
  std::string balanceRewardAttributeSet;
  std::string machineRewardAttributeSet;
};

class BrightwellProgressionsService final : public Plinth::Progressions::DefaultProgressionsService {
 public:
  using DefaultProgressionsService::DefaultProgressionsService;

  static void Describe(Core::TypeTable<BrightwellProgressionsService>& type);

  void ContributeGameBet(std::int64_t bet);
  void ContributeBingoResult(std::int64_t bet);

 private:
  void Init(Games::GameConfigurationHelper& gameConfigHelper,
            Plinth::FeatureConfig::IFeatureConfigModel& featureConfig,
            Plinth::Progressions::IProgressionsModel& progressionsModel,
            Plinth::Authentication::IUserService& users, RewardAttributeSets sets);
  void LoadXpModel(const Plinth::FeatureConfig::IFeatureConfigModel& featureConfig);
  void Contribute(const Rewards::GameMachineRewardProduct& machine, const std::string& eventType,
                  std::int64_t bet);
  std::shared_ptr<Plinth::Rewards::RewardProduct> RewardProductFromDictionary(
      const Core::Value& product) const override;

  Core::Ref<Games::GameConfigurationHelper> games;
  Core::Ref<Plinth::Progressions::IProgressionsModel> levels;
  RewardAttributeSets attributeSets;
  XpContributionModel xpContributionModel;
};

// Hears the games' bets, and shows and contributes their experience.
class GameExperienceContributor final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<GameExperienceContributor>& type);

 private:
  void Init(FX::IVFXService& vfxService, Core::SignalBus& bus, Games::IGameActivationModel& gameModel,
            BrightwellProgressionsService& progressionService);
  void OnBet(std::int64_t bet);

  // In the viewport.
  Engine::Vec2 betDefaultPos{0.9f, 0.07f};
  Engine::Vec2 bingoEndDefaultPos{0.5f, 0.5f};

  Core::Ref<FX::IVFXService> effects;
  Core::Ref<Games::IGameActivationModel> game;
  Core::Ref<BrightwellProgressionsService> progressions;
  std::int64_t lastBingoBet = 0;
};

// Also fails when the player's level is not among the progressions.
class LoadPlayerProgressionsTask final : public Plinth::Progressions::ProgressionLoadingTask {
 public:
  LoadPlayerProgressionsTask(Plinth::Progressions::IProgressionsService& service,
                             Plinth::Progressions::IProgressionsModel& model)
      : ProgressionLoadingTask(service), model(model) {}

  void Execute() override;

 private:
  Plinth::Progressions::IProgressionsModel& model;
};

class BrightwellProgressionsInstaller final : public Engine::InstallerComponent, public RewardAttributeSets {
 public:
  static void Describe(Core::TypeTable<BrightwellProgressionsInstaller>& type);

  BrightwellProgressionsInstaller();
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Modules::Progressions
