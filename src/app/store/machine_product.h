#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/type_table.h"
#include "plinth/purchases/store_product.h"

namespace Qor::Modules::Rewards {

struct BetBasedXpConfigEntry {
  static void Describe(Core::TypeTable<BetBasedXpConfigEntry>& type);

  std::int64_t Bet = 0;
  std::int32_t XpContribution = 0;
};

struct BetBasedXpConfig {
  static void Describe(Core::TypeTable<BetBasedXpConfig>& type);

  std::string EventType;
  std::vector<BetBasedXpConfigEntry> ConfigEntries;
};

// The XP that a machine gives for each type of event.
struct ExperienceContribution {
  static void Describe(Core::TypeTable<ExperienceContribution>& type);

  std::vector<BetBasedXpConfig> Configs;
  Core::OrderedMap<std::string, std::int32_t> DefaultXpContribution;
};

// A machine that the player can own or unlock. A contribution that is missing or malformed is empty.
class GameMachineRewardProduct final : public Plinth::Rewards::RewardProduct {
 public:
  struct Attributes {
    static constexpr char GameId[] = "gameId";
    static constexpr char SortOrder[] = "sortOrder";
    static constexpr char IsNew[] = "isNew";
    static constexpr char GameName[] = "name";
    static constexpr char Sublobby[] = "type";
    static constexpr char ExpContribution[] = "expContribution";
    static constexpr char LeaderboardContribution[] = "leaderboardContribution";
    static constexpr char ProgressionID[] = "progressionId";
    static constexpr char MathModel[] = "mathModel";
  };

  explicit GameMachineRewardProduct(Plinth::Purchases::ProductDetails details);

  std::string GameId() const { return GetStringAttribute(Attributes::GameId); }
  float SortOrder() const { return GetFloatAttribute(Attributes::SortOrder); }
  bool IsNew() const { return GetBoolAttribute(Attributes::IsNew); }
  std::string GameName() const { return GetStringAttribute(Attributes::GameName); }
  // The hall that it stands in.
  std::string Sublobby() const { return GetStringAttribute(Attributes::Sublobby); }
  std::string ProgressionID() const { return GetStringAttribute(Attributes::ProgressionID); }
  std::string MathModel() const { return GetStringAttribute(Attributes::MathModel); }

  const Core::OrderedMap<std::string, std::int32_t>& ExpContribution() const {
    return ExperienceContribution.DefaultXpContribution;
  }
  // Null when the event's XP does not depend on the bet.
  const std::vector<BetBasedXpConfigEntry>* BetBasedXpConfigEntries(std::string_view eventType) const;

  // By hall, then by sort order, then by name. Null comes first.
  int CompareTo(const GameMachineRewardProduct* other) const;

  Rewards::ExperienceContribution ExperienceContribution;
  Core::OrderedMap<std::string, Core::Decimal> LeaderboardContribution;

 private:
  void ReadExperience(const std::string& json);
  void ReadLeaderboards(const std::string& json);
};

using MachinePtr = std::shared_ptr<GameMachineRewardProduct>;

}  // namespace Qor::Modules::Rewards
