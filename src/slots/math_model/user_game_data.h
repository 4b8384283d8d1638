#pragma once

#include <string_view>

#include "core/event.h"
#include "slots/spin/parser_types.h"

namespace Qor::Slots::GameUserData {

// What the backend keeps for this player in this game, as the init reply gave it.
class IUserGameDataModel {
 public:
  virtual ~IUserGameDataModel() = default;

  virtual void InitUserData(Core::Value userData) = 0;
  // The map itself, not a copy.
  virtual Core::Value UserGameData() const = 0;

  // A missing key gives 0, false or empty text; a value that does not convert throws.
  template <class T>
  T GetGameData(std::string_view key) const {
    const Core::Value data = UserGameData();
    return data.Contains(key) ? ParserTypes::ConvertValue<T>(data[key]) : T();
  }

  Core::Event<> UserDataInitialised;
};

class UserGameDataModel final : public Core::Object, public IUserGameDataModel {
 public:
  void InitUserData(Core::Value userData) override {
    userGameData = std::move(userData);
    UserDataInitialised.Raise();
  }
  Core::Value UserGameData() const override { return userGameData; }

 private:
  Core::Value userGameData = Core::Value::Map();
};

}  // namespace Qor::Slots::GameUserData
