#include "slots/standalone/memory_services.h"

#include <stdexcept>

#include "core/numbers.h"
#include "weft/user_data.h"

namespace Qor::Slots::Standalone {

void UserModelMock::SetBalance(std::int64_t newBalance, BalanceType type) {
  if (type == BalanceType::token) Store(balance, newBalance, type);
}

void UserModelMock::AddToBalance(std::int64_t amount, BalanceType type) {
  SetBalance(Core::SaturatingAdd(balance, amount), type);
}

bool UserModelMock::CanWager(std::int64_t amount, BalanceType type) const {
  return type == BalanceType::token && balance >= amount;
}

void UserModelMock::Store(std::int64_t& stored, std::int64_t value, BalanceType type) {
  const std::int64_t old = std::exchange(stored, value);
  if (old != value) BalanceUpdated.Raise(old, value, type);
}

bool GameActivationServiceMock::TryGetGameMetadata(const std::string& id, Core::Value& found) const {
  found = metadata[id];
  return metadata.Contains(id);
}

void GameActivationServiceMock::LoadGame(const std::string& id, const std::string&, std::int32_t) {
  gameId = id;
  UpdateGameActivateState(GameActivationState::Loading);
}

void GameActivationServiceMock::UpdateGameActivateState(GameActivationState newState) {
  if (std::exchange(state, newState) != newState) StateChanged.Raise(newState);
}

void GameActivationServiceMock::RegisterGameInstance(Engine::Node& game) {
  if (gameInstance) {
    throw std::logic_error("Trying to register game instance when already an instance registered");
  }
  gameInstance = game;
  UpdateGameActivateState(GameActivationState::Instatiated);
}

void GameActivationServiceMock::DisposeGameInstance() {
  if (gameInstance) gameInstance->Destroy();
  gameInstance.Reset();
}

void ScreenModelMock::SetModalState(bool isModal) {
  if (std::exchange(modalState, isModal) != isModal) ModalStateChanged.Raise(isModal);
}

bool NetworkFeatureConfigMock::TryGetConfigValueAsBool(std::string_view, bool& value) const {
  value = false;
  return false;
}

bool NetworkFeatureConfigMock::TryGetConfigValueAsString(std::string_view, std::string& value) const {
  value.clear();
  return false;
}

Plinth::Authentication::NetworkSession NetworkUserServiceMock::CurrentSession() const {
  return {.SessionToken = Weft::SDK::WeftUserData::Instance().sessionToken};
}

}  // namespace Qor::Slots::Standalone
