#pragma once

namespace Qor::Modules::HourlyBonus {

class IHourlyBonusService {
 public:
  virtual ~IHourlyBonusService() = default;
  // The feature is on.
  virtual bool IsActive() const = 0;
  // The bonus runs for this player.
  virtual bool IsBonusActive() const = 0;
};

class IHourlyBonusDataModel {
 public:
  virtual ~IHourlyBonusDataModel() = default;
  // The bonus can be collected now.
  virtual bool Ready() const = 0;
};

}  // namespace Qor::Modules::HourlyBonus
