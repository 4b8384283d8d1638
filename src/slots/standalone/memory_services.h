// The stand-alone host's services that need no backend. Most give a fixed answer, do nothing, or refuse.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/scene/node.h"
#include "host/game_activation.h"
#include "host/game_shell.h"
#include "host/network_services.h"
#include "host/preferred_bet.h"
#include "host/presentation_services.h"
#include "plinth/authentication/mocks/account_mocks.h"
#include "plinth/feature_config/feature_config_model.h"

namespace Qor::Slots::Standalone {

namespace Network = Qor::Services::NetworkServices;
using Network::BalanceType;
using Plinth::Authentication::Mocks::ThrowNotImplemented;

// Of the operations that take a balance type, only those on tokens have any effect.
class UserModelMock final : public Core::Object,
                            public Qor::Services::UserService::IUserModel,
                            public Network::IBalanceModel {
 public:
  UserModelMock(std::string id, std::int64_t balance) : id(std::move(id)), balance(balance) {}

  std::string Id() const override { return id; }
  std::string FullName() const override { return fullName; }
  bool HasFacebook() const override { return hasFacebook; }

  std::int64_t Balance() const override { return balance; }
  std::int64_t CreditBalance() const override { return creditBalance; }
  void SetCreditBalance(std::int64_t credits) override { Store(creditBalance, credits, BalanceType::credit); }
  bool IsCreditsEnabled() const override { return false; }
  void SetBalance(std::int64_t newBalance, BalanceType type = BalanceType::token) override;
  void AddToBalance(std::int64_t amount, BalanceType type = BalanceType::token) override;
  bool CanWager(std::int64_t amount, BalanceType type = BalanceType::token) const override;

  std::string id;
  std::string fullName;
  bool hasFacebook = false;

 private:
  void Store(std::int64_t& stored, std::int64_t value, BalanceType type);

  std::int64_t balance;
  std::int64_t creditBalance = 0;
};

class GameActivationServiceMock final : public Core::Object,
                                        public Modules::Games::IGameActivationModel,
                                        public Modules::Games::IGameActivationService {
 public:
  using GameActivationState = Modules::Games::GameActivationState;

  std::string GameId() const override { return gameId; }
  Engine::Node* GameInstance() const override { return gameInstance.Get(); }
  GameActivationState State() const override { return state; }
  bool IsInGame() const override { return false; }
  bool TryGetGameMetadata(const std::string& id, Core::Value& found) const override;

  void LoadGame(const std::string& id, const std::string& location, std::int32_t index) override;
  bool CanLoadGame() const override { return true; }
  void UpdateGameActivateState(GameActivationState newState) override;
  // Throws while another instance is registered.
  void RegisterGameInstance(Engine::Node& game) override;
  void DisposeGameInstance() override;
  void SetGamesMetadata(Core::Value games) override { metadata = std::move(games); }

  std::string CurrentLocation() const { return "mock-lobby"; }
  int GameGroup() const { return 0; }
  bool IsInHtml5Game() const { return false; }
  bool HelpScreenActive() const { return false; }

  Core::Event<bool> HelpScreenStateChanged;

 private:
  std::string gameId;
  GameActivationState state = GameActivationState::NotRequested;
  Core::Ref<Engine::Node> gameInstance;
  Core::Value metadata;
};

// Without the app a machine runs as on a phone with an ordinary screen.
class ScreenModelMock final : public Core::Object, public Qor::Services::ScreenManagerService::IScreenModel {
 public:
  bool ModalState() const override { return modalState; }
  void SetModalState(bool isModal);
  bool IsRetina() const override { return false; }
  bool IsTablet() const override { return false; }

 private:
  bool modalState = false;
};

class DeviceInfoServiceMock final : public Core::Object,
                                    public Qor::Services::DeviceInfo::IDeviceInfoService {
 public:
  const Plinth::Device::DeviceInfoModel* GetDeviceInfo() const override { return nullptr; }
};

// Never calls back.
class BalanceServiceMock final : public Core::Object, public Network::IBalanceService {
 public:
  void LoadBalanceAsync(Core::Action<std::int64_t, std::string>, BalanceType) override {}
  void UpdateBalanceAsync(std::int64_t, const std::string&, Core::Action<std::int64_t, BalanceType>,
                          BalanceType) override {}
  bool IsBalanceUpdateInProgress() const override { return updateInProgress; }

  bool updateInProgress = false;
};

// Has no keys.
class NetworkFeatureConfigMock final : public Core::Object, public Network::INetworkFeatureConfig {
 public:
  std::string GetConfigValueString(std::string_view) const override { return {}; }
  bool TryGetConfigValueAsBool(std::string_view key, bool& value) const override;
  bool TryGetConfigValueAsString(std::string_view key, std::string& value) const override;
};

// Its session carries the guest's token and nothing else.
class NetworkUserServiceMock final : public Core::Object, public Network::INetworkUserService {
 public:
  Plinth::Authentication::NetworkSession CurrentSession() const override;
};

class NetworkProgressiveJackpotServiceMock final : public Core::Object {};

class AssetLoadingServiceMock final : public Core::Object,
                                      public Qor::Services::Assets::IAssetLoadingService {
 public:
  void LoadBundle(const std::string&, Core::Action<>, Core::Action<>) override { ThrowNotImplemented(); }
  void UnloadBundle(const std::string&, bool) override { ThrowNotImplemented(); }
  void InstantiatePrefab(const std::string&, Engine::Node*, InstanceCallback, InstanceCallback) override {
    ThrowNotImplemented();
  }
  void InstantiatePrefabInContext(Core::Container&, const std::string&, Engine::Node*, InstanceCallback,
                                  InstanceCallback) override {
    ThrowNotImplemented();
  }
  void DestroyInstance(Engine::Node&) override { ThrowNotImplemented(); }
  bool AssetExists(const std::string&) const override { ThrowNotImplemented(); }
  std::string GetPathToCachedFile(const std::string&) const override { ThrowNotImplemented(); }

 private:
  void LoadAsset(const std::string&, AssetCallback) override { ThrowNotImplemented(); }
};

class FeatureConfigModelMock final : public Core::Object, public Plinth::FeatureConfig::IFeatureConfigModel {
 public:
  Core::Value GetConfigValue(std::string_view) const override { ThrowNotImplemented(); }
  std::string GetConfigValueString(std::string_view) const override { ThrowNotImplemented(); }
  bool TryGetConfigValue(std::string_view, Core::Value&) const override { ThrowNotImplemented(); }
  bool TryGetConfigValueAsString(std::string_view, std::string&) const override { ThrowNotImplemented(); }
  bool TryGetConfigValueAsBool(std::string_view, bool&) const override { ThrowNotImplemented(); }
  bool TryGetConfigValueAsInt(std::string_view, std::int32_t&) const override { ThrowNotImplemented(); }
  bool TryGetConfigValueAsLong(std::string_view, std::int64_t&) const override { ThrowNotImplemented(); }
  bool HasValues() const override { ThrowNotImplemented(); }

 private:
  bool TryMapConfigValue(std::string_view, const Core::TypeInfo&, void*) const override {
    ThrowNotImplemented();
  }
};

// The player has no earlier bet.
class UserPreferredBetMock final : public Core::Object, public Services::BetConfig::IUserPreferredBet {
 public:
  void FetchUserPreferredBets(BetsCallback onBetsFetched) override { onBetsFetched(std::nullopt, 0); }
  std::optional<std::vector<std::int32_t>> GetBetIndexPercentage() const override { return {}; }
  void SetUserPreferredBet(std::int64_t) override { ThrowNotImplemented(); }
  void ForceSetBetAmount(std::int64_t, bool, const std::string&) override {}
};

class FakeQorConfigurationProxy final : public Core::Object, public Modules::Games::IQorConfigurationProxy {
 public:
  bool GetConfigurationEnabled(const std::string&, bool defaultValue) const override { return defaultValue; }
  std::int64_t GetConfigurationValueLong(const std::string&, std::int64_t defaultValue) const override {
    return defaultValue;
  }
};

}  // namespace Qor::Slots::Standalone
