/*
 * Turns the JSON held in two of a machine product's attributes into XP and leaderboard
 * contributions, and orders machines for display. The constructor does all the parsing, so later
 * lookups read plain members. Each reader builds its result aside and stores it as its last step,
 * so a failure leaves that contribution empty and never half filled.
 */
#include "app/store/machine_product.h"

#include <algorithm>

#include "core/json_mapping.h"
#include "core/text.h"
#include "plinth/logger/qor_log.h"
#include "weft/json/json_helpers.h"

namespace Qor::Modules::Rewards {

void BetBasedXpConfigEntry::Describe(Core::TypeTable<BetBasedXpConfigEntry>& type) {
  type.Field("Bet", &BetBasedXpConfigEntry::Bet)
      .Field("XpContribution", &BetBasedXpConfigEntry::XpContribution);
}

void BetBasedXpConfig::Describe(Core::TypeTable<BetBasedXpConfig>& type) {
  type.Field("EventType", &BetBasedXpConfig::EventType)
      .Field("ConfigEntries", &BetBasedXpConfig::ConfigEntries);
}

// DefaultXpContribution is left out on purpose of this table: its keys are event types found
// beside "Configs", and ReadExperience collects them by hand.
void ExperienceContribution::Describe(Core::TypeTable<ExperienceContribution>& type) {
  type.Field("Configs", &ExperienceContribution::Configs);
}

GameMachineRewardProduct::GameMachineRewardProduct(Plinth::Purchases::ProductDetails details)
    : RewardProduct(std::move(details)) {
  // One mistyped attribute must not cost the player the whole catalogue.
  const auto read = [this](std::string_view attribute, auto reader) {
    // The try block is inside the helper, so a bad experience attribute is logged and the
    // leaderboards are still read. A blank attribute is skipped without a log line.
    try {
      if (const std::string json = GetStringAttribute(attribute); !Core::IsBlank(json)) (this->*reader)(json);
    } catch (const std::exception& error) {
      Plinth::QorLog::LogError("Could not read {0} of the machine {1}: {2}", attribute, Sku(), error.what());
    }
  };
  read(Attributes::ExpContribution, &GameMachineRewardProduct::ReadExperience);
  read(Attributes::LeaderboardContribution, &GameMachineRewardProduct::ReadLeaderboards);
}

// Beside "Configs", each member names a type of event and gives its XP.
void GameMachineRewardProduct::ReadExperience(const std::string& json) {
  // The class has a member called ExperienceContribution that hides the type of that name, hence
  // the qualifier. This first pass fills Configs alone.
  auto experience = Core::FromJson<Rewards::ExperienceContribution>(json, Core::JsonNulls::Ignore);
  const Core::Value members = Weft::SDK::Utils::Json::JsonHelpers::Deserialize(json);
  // The second pass goes over the same text as loose members. For {"Spin": 5, "Configs": []} it
  // stores 5 under "Spin" and leaves "Configs" to the first pass.
  for (const auto& [eventType, xp] : members.Members()) {
    if (eventType != "Configs") experience.DefaultXpContribution[eventType] = xp.ToInt32();
  }
  ExperienceContribution = std::move(experience);
}

void GameMachineRewardProduct::ReadLeaderboards(const std::string& json) {
  const Core::Value members = Weft::SDK::Utils::Json::JsonHelpers::Deserialize(json);
  Core::OrderedMap<std::string, Core::Decimal> shares;
  for (const auto& [name, share] : members.Members()) shares[name] = Core::Decimal::Parse(share.ToText());
  // Reached only when every share has parsed, so one malformed share drops the machine's whole
  // set.
  LeaderboardContribution = std::move(shares);
}

// When two configs name the same event type, the first wins. The pointer leads into this product,
// so it is good only while the product lives and its Configs are unchanged. A config without
// entries gives a pointer to an empty list, not null.
const std::vector<BetBasedXpConfigEntry>* GameMachineRewardProduct::BetBasedXpConfigEntries(
    std::string_view eventType) const {
  const std::vector<BetBasedXpConfig>& configs = ExperienceContribution.Configs;
  const auto found = std::ranges::find(configs, eventType, &BetBasedXpConfig::EventType);
  return found != configs.end() ? &found->ConfigEntries : nullptr;
}

// Only the sign of the result means anything, since the text comparisons may return values other
// than -1 and 1. In the same hall, a sort order of 1.5 against 2 gives -1, and equal sort orders
// leave it to the name. Text is compared by character code, so capitals sort before small letters.
int GameMachineRewardProduct::CompareTo(const GameMachineRewardProduct* other) const {
  if (other == nullptr) return 1;
  if (Sublobby() != other->Sublobby()) return Sublobby().compare(other->Sublobby());
  if (SortOrder() != other->SortOrder()) return SortOrder() < other->SortOrder() ? -1 : 1;
  return GameName().compare(other->GameName());
}

}  // namespace Qor::Modules::Rewards
