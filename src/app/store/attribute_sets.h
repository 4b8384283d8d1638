#pragma once

// The ids by which the backend tells the kinds of product apart.
namespace Qor::Modules::Purchases::AttributeSets {

inline constexpr char kBundle[] = "BalanceShopAttributes";
inline constexpr char kMachine[] = "GameMachineAttributes";
inline constexpr char kBalanceReward[] = "BalanceProductsAttributes";

}  // namespace Qor::Modules::Purchases::AttributeSets
