/*
 * Turns bets into experience points and contributes them to the player's default progression.
 * GameExperienceContributor hears the bet, poker and bingo signals, requests the visual effect and
 * hands the bet to BrightwellProgressionsService. The service fetches the current machine, picks
 * an event name from its sublobby, and GetXP prices that event from the machine's rewards and the
 * XpContributionModel. That model is filled when a login finishes; until then it has no bands and
 * nothing is capped. Bingo contributes twice, at the start and at the result, and the result
 * reuses the bet stored at the start.
 */
#include "app/levels/experience.h"

#include <algorithm>
#include <cmath>

#include "app/fx/game_anchors.h"
#include "app/store/attribute_sets.h"
#include "app/store/balance_products.h"
#include "core/json_mapping.h"
#include "core/numbers.h"
#include "core/text.h"
#include "host/play_signals.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Progressions {
namespace {

// Needs a table that is not empty, with bets in strictly rising order, because the walk stops at
// the first neighbour that is not nearer.
std::int32_t XpOfNearestBet(const std::vector<Rewards::BetBasedXpConfigEntry>& table, std::int64_t bet) {
  const auto distance = [&](std::size_t index) {
    return std::abs(static_cast<float>(table[index].Bet - bet));
  };
  // With bets 100, 500 and 1000, a bet of 700 moves on to 500 (200 away against 600) and stays
  // there, as 1000 is 300 away. A bet of 300 is equally far from 100 and 500, and the tie keeps
  // the lower row.
  std::size_t index = 0;
  while (index + 1 < table.size() && distance(index + 1) < distance(index)) ++index;
  return table[index].XpContribution;
}

}  // namespace

void XpContributionModelEntry::Describe(Core::TypeTable<XpContributionModelEntry>& type) {
  type.Field("Level", &XpContributionModelEntry::Level)
      .Field("XpCap", &XpContributionModelEntry::XpCap)
      .Field("BetRatio", &XpContributionModelEntry::BetRatio);
}

void XpContributionModel::Describe(Core::TypeTable<XpContributionModel>& type) {
  type.Field("SupportedEvents", &XpContributionModel::SupportedEvents)
      .Field("XpContributionModelEntries", &XpContributionModel::XpContributionModelEntries);
}

// The bands must be sorted by rising Level. The returned pointer points into the model's own
// vector, so it must not be kept across a reload of the model.
const XpContributionModelEntry* XpContributionModel::GetCurrentLevelEntry(std::int32_t level) const {
  const XpContributionModelEntry* band = nullptr;
  for (const XpContributionModelEntry& entry : XpContributionModelEntries) {
    // The null check lets the first band through whatever its Level, so a level below every band
    // still gets one. With bands at 1, 10 and 20, level 15 gives the band at 10 and level 0 the
    // band at 1.
    if (band != nullptr && entry.Level > level) break;
    band = &entry;
  }
  return band;
}

std::int64_t GetXP(const Rewards::GameMachineRewardProduct& machine, const std::string& eventType,
                   std::int64_t bet, const XpContributionModel& model, std::int32_t level) {
  const XpContributionModelEntry* band = model.GetCurrentLevelEntry(level);
  const auto* table = machine.BetBasedXpConfigEntries(eventType);
  // The machine's fixed amount, which stands when neither the table nor the ratio below replaces
  // it.
  std::int64_t xp =
      machine.ExpContribution().contains(eventType) ? machine.ExpContribution().at(eventType) : 0;
  // A table with fewer than two rows counts as absent, which also keeps XpOfNearestBet away from
  // an empty one.
  if (table != nullptr && table->size() >= 2) {
    xp = XpOfNearestBet(*table, bet);
  } else if (Core::Contains(model.SupportedEvents, eventType)) {
    if (band != nullptr && band->BetRatio > 0) {
      // In the default rounding mode halves go to the even number. A bet of 1250 at a ratio of 100
      // is 12.5, which becomes 12, and a cap of 10 then makes it 10.
      const float points = std::nearbyint(static_cast<float>(bet) / band->BetRatio);
      // Capped while still a floating-point number, so a huge quotient is cut down before the
      // conversion to an integer.
      xp = static_cast<std::int64_t>(std::min<double>(points, band->XpCap));
    } else {
      // The event still earns the machine's fixed amount here.
      Plinth::QorLog::LogError("The experience configuration has no bet ratio for level {0}", level);
    }
  }
  // The cap covers table and fixed amounts too, so a band with a cap of 0 gives no points at all.
  // Without a band there is no limit.
  return band != nullptr ? std::min<std::int64_t>(xp, band->XpCap) : xp;
}

void BrightwellProgressionsService::Describe(Core::TypeTable<BrightwellProgressionsService>& type) {
  type.Inject(&BrightwellProgressionsService::Init);
}

void BrightwellProgressionsService::Init(Games::GameConfigurationHelper& gameConfigHelper,
                                         Plinth::FeatureConfig::IFeatureConfigModel& featureConfig,
                                         Plinth::Progressions::IProgressionsModel& progressionsModel,
                                         Plinth::Authentication::IUserService& users,
                                         RewardAttributeSets sets) {
  games = gameConfigHelper;
  levels = progressionsModel;
  attributeSets = std::move(sets);
  // The handler keeps a reference to featureConfig, which must therefore outlive this
  // subscription. It runs again after every login.
  users.LoginFinished.Add(this, [this, &featureConfig] { LoadXpModel(featureConfig); });
}

// A missing setting leaves the earlier model in place. A present one empties the model before
// parsing, so text that fails to parse leaves no bands instead of stale ones.
void BrightwellProgressionsService::LoadXpModel(
    const Plinth::FeatureConfig::IFeatureConfigModel& featureConfig) {
  std::string json;
  if (!featureConfig.TryGetConfigValueAsString("player.xpConfig", json)) return;
  xpContributionModel = {};
  Core::Guarded([&] { xpContributionModel = Core::FromJson<XpContributionModel>(json); });
}

// The bet is captured by value because the machine arrives through a callback. The sublobby is
// lowercased before the comparison, so "Slots" also gives "spin"; "cards" gives "hand", and any
// other hall, bingo included, gives "start".
void BrightwellProgressionsService::ContributeGameBet(std::int64_t bet) {
  games->GetCurrentMachineConfig(
      {this, [this, bet](const Rewards::MachinePtr& machine) {
         if (!machine) return;
         const std::string hall = Core::ToLower(machine->Sublobby());
         Contribute(*machine, hall == "slots" ? "spin" : (hall == "cards" ? "hand" : "start"), bet);
       }});
}

// Contributes only if the current machine is still a bingo one when the result comes in.
void BrightwellProgressionsService::ContributeBingoResult(std::int64_t bet) {
  games->GetCurrentMachineConfig({this, [this, bet](const Rewards::MachinePtr& machine) {
                                    if (machine && Core::ToLower(machine->Sublobby()) == "bingo")
                                      Contribute(*machine, "end", bet);
                                  }});
}

// Uses the level held at the moment the machine arrives. A player with no default progression yet
// is priced at the Level of a default-made Progression.
void BrightwellProgressionsService::Contribute(const Rewards::GameMachineRewardProduct& machine,
                                               const std::string& eventType, std::int64_t bet) {
  const std::int32_t level =
      levels->GetDefaultProgression().value_or(Plinth::Progressions::Progression()).Level;
  ContributeProgression(progressionsConfig.DefaultId,
                        GetXP(machine, eventType, bet, xpContributionModel, level));
}

// The attribute set decides which class is built. A product of neither configured set still
// becomes a plain RewardProduct, while null means that the record could not be read.
std::shared_ptr<Plinth::Rewards::RewardProduct> BrightwellProgressionsService::RewardProductFromDictionary(
    const Core::Value& product) const {
  const std::optional<ProductRecord> record = ProductModelFromDictionary(product);
  if (!record) return nullptr;
  const std::string set = record->attributeSet ? record->attributeSet->_id : "";
  if (set == attributeSets.balanceRewardAttributeSet) {
    return std::make_shared<Rewards::BrightwellBalanceRewardProduct>(RewardDetails(*record));
  }
  if (set == attributeSets.machineRewardAttributeSet) {
    return std::make_shared<Rewards::GameMachineRewardProduct>(RewardDetails(*record));
  }
  return std::make_shared<Plinth::Rewards::RewardProduct>(RewardDetails(*record));
}

void GameExperienceContributor::Describe(Core::TypeTable<GameExperienceContributor>& type) {
  type.Base<Component>()
      .Inject(&GameExperienceContributor::Init)
      .Field("betDefaultPos", &GameExperienceContributor::betDefaultPos)
      .Field("bingoEndDefaultPos", &GameExperienceContributor::bingoEndDefaultPos);
}

void GameExperienceContributor::Init(FX::IVFXService& vfxService, Core::SignalBus& bus,
                                     Games::IGameActivationModel& gameModel,
                                     BrightwellProgressionsService& progressionService) {
  using namespace Games;
  effects = vfxService;
  game = gameModel;
  progressions = progressionService;
  bus.Subscribe<BetPlacedSignal>(this, [this](const BetPlacedSignal& spin) { OnBet(spin.TotalBet); });
  bus.Subscribe<PokerRoundStartSignal>(this,
                                       [this](const PokerRoundStartSignal& round) { OnBet(round.Bet); });
  bus.Subscribe<BingoGameStartedSignal>(this, [this](const BingoGameStartedSignal& bingo) {
    // Stored because the handler of BingoResultSignal takes no bet from its signal.
    lastBingoBet = static_cast<std::int64_t>(bingo.TokensWagered);
    OnBet(lastBingoBet);
  });
  bus.Subscribe<BingoResultSignal>(this, [this] {
    effects->RequestViewportRelativeVFX(bingoEndDefaultPos, FX::VFXType::XP);
    progressions->ContributeBingoResult(lastBingoBet);
  });
}

// The effect starts at the bet button when its place in the viewport is known, else at
// betDefaultPos. It is requested before the points are worked out.
void GameExperienceContributor::OnBet(std::int64_t bet) {
  effects->RequestViewportRelativeVFX(FX::BetButtonInViewport(*game).value_or(betDefaultPos),
                                      FX::VFXType::XP);
  progressions->ContributeGameBet(bet);
}

// A successful load is not enough: the model is read inside the success callback and must hold the
// default progression by then, otherwise the task takes the same failure path as a failed load.
void LoadPlayerProgressionsTask::Execute() {
  TimedAbstractTask::Execute();
  progressionsService.LoadProgressions(
      {this, [this] { model.GetDefaultProgression() ? Complete() : FetchProgressionFail(); }},
      {this, &LoadPlayerProgressionsTask::FetchProgressionFail});
}

BrightwellProgressionsInstaller::BrightwellProgressionsInstaller()
    : RewardAttributeSets{Purchases::AttributeSets::kBalanceReward, Purchases::AttributeSets::kMachine} {}

void BrightwellProgressionsInstaller::Describe(Core::TypeTable<BrightwellProgressionsInstaller>& type) {
  type.Base<Component>()
      .Field("balanceRewardAttributeSet", &RewardAttributeSets::balanceRewardAttributeSet)
      .Field("machineRewardAttributeSet", &RewardAttributeSets::machineRewardAttributeSet);
}

// The two ids are copied out of the installer's base class, so the service does not depend on the
// installer afterwards. The service must exist before a login finishes, since its Init subscribes
// to that event and would otherwise miss the configuration.
void BrightwellProgressionsInstaller::InstallBindings(Core::Container& container) {
  container.Bind<BrightwellProgressionsService>()
      .As<Plinth::Progressions::IProgressionsService>()
      .With(RewardAttributeSets(*this))
      .Eager();
}

}  // namespace Qor::Modules::Progressions
