/*
 * Turns server replies and bet changes into jackpot values, tickers and wins. The init parser
 * fills the model with seeds and pots, and the model's Initialised event has the presenter set up
 * its tickers; later spin replies replace the pots, and the tickers climb towards them. The
 * presenter keeps which jackpots the bet zone qualifies, and that status decides which base a
 * ticker shows. A jackpot piece reads its win from the model, then empties the pot there and on
 * the ticker. Each Init must run before its object's other methods, which use the stored
 * references unchecked.
 */
#include "games/amber_vale/jackpots.h"

#include <cmath>

#include "core/json.h"
#include "core/numbers.h"
#include "engine/animation/tweens.h"
#include "games/amber_vale/collections.h"
#include "games/amber_vale/presentation.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::AmberVale {
namespace {

constexpr const char* kTickerKeys[] = {"minor", "major", "super"};

Core::Value Triple(std::int64_t minor, std::int64_t major, std::int64_t super) {
  return Core::Value::Map({{"minor", minor}, {"major", major}, {"super", super}});
}

}  // namespace

void AmberValeJackpotModel::Describe(Core::TypeTable<AmberValeJackpotModel>& type) {
  type.Inject(&AmberValeJackpotModel::Init);
}

// A bet change is passed on as BaseUpdated because BaseOf multiplies the seed by the current total
// bet, so it changes without a new reply.
void AmberValeJackpotModel::Init(ISpinDataProvider& provider, IBetModel& betModel,
                                 Bets::IBetUpModel& betUpModel) {
  spinData = provider;
  bets = betModel;
  betUp = betUpModel;
  provider.SpinDataUpdated.Add(this, &AmberValeJackpotModel::OnSpinDataUpdated);
  betModel.Updated.Add(this, [this] { BaseUpdated.Raise(); });
}

void AmberValeJackpotModel::SetPot(AmberJackpotType type, std::int64_t pot) {
  if (type == AmberJackpotType::Minor) minorPot = pot;
  if (type == AmberJackpotType::Major) majorPot = pot;
  if (type == AmberJackpotType::Grand) superPot = pot;
}

std::int64_t AmberValeJackpotModel::PotOf(AmberJackpotType type) const {
  return type == AmberJackpotType::Minor ? minorPot : type == AmberJackpotType::Major ? majorPot : superPot;
}

std::int64_t AmberValeJackpotModel::SeedOf(AmberJackpotType type) const {
  return type == AmberJackpotType::Minor   ? minorSeed
         : type == AmberJackpotType::Major ? majorSeed
                                           : superSeed;
}

std::int64_t AmberValeJackpotModel::BaseOf(AmberJackpotType type) const {
  return Core::SaturatingMultiply(SeedOf(type), bets->CurrentTotalBet());
}

// Only the first multiplier is read, so the list has to start with its lowest: a base bet of 50
// and a first multiplier of 2 give 100. A zone that is absent or has no multipliers gives 0, which
// makes LowestBaseOf 0 too.
std::int64_t AmberValeJackpotModel::ZoneLowestBet(int zone) const {
  const std::vector<Bets::BetUpZoneConfig>& zones = betUp->BetUpZones();
  if (!Core::HasIndex(zones, zone) || zones[zone].BetMultipliers.empty()) return 0;
  return Core::SaturatingMultiply(zones[zone].BaseBet, zones[zone].BetMultipliers.front());
}

// Zone 0 qualifies nothing, so the index plus one is the first zone that qualifies the jackpot:
// Minor is 0 and reads zone 1, Grand is 2 and reads zone 3. A seed of 20 and a lowest bet of 100
// give 2,000.
std::int64_t AmberValeJackpotModel::LowestBaseOf(AmberJackpotType type) const {
  return Core::SaturatingMultiply(SeedOf(type), ZoneLowestBet(static_cast<int>(type) + 1));
}

void AmberValeJackpotModel::InitializeSeedValues(std::int64_t miniSeed, std::int64_t minorSeedValue,
                                                 std::int64_t grandSeed, double grandPot,
                                                 double minorPotValue, double miniPot) {
  // The names are one step off: the first of each three is the minor jackpot's.
  minorSeed = miniSeed;
  majorSeed = minorSeedValue;
  superSeed = grandSeed;
  // Pots arrive as doubles and are rounded to whole tokens, halves away from zero: 12.5 becomes
  // 13.
  minorPot = std::llround(miniPot);
  majorPot = std::llround(minorPotValue);
  superPot = std::llround(grandPot);
  // Raised last, since its handlers read the seeds and pots set above.
  Initialised.Raise();
}

// A pot that the reply lacks keeps its last value. The win belongs to one reply only: with no
// jackpot record it returns to 0 and an empty type, so an earlier win is not reported again.
void AmberValeJackpotModel::OnSpinDataUpdated() {
  const Core::Value& values = spinData->CurrentSpinResult()->GameSpecificValues;
  const Core::Value& pots = values["jackpots"];
  if (pots.IsMap()) {
    superPot = pots["grandPot"].TryInt64().value_or(superPot);
    majorPot = pots["majorPot"].TryInt64().value_or(majorPot);
    minorPot = pots["minorPot"].TryInt64().value_or(minorPot);
  }
  const Core::Value& jackpot = values["jackpot"];
  if (!jackpot.IsMap()) {
    winAmount = 0;
    wonType.clear();
    return;
  }
  winAmount = jackpot["amount"].TryInt64().value_or(0);
  wonType = jackpot["type"].TryText().value_or("");
  // Amounts also gather by type across replies until ClearJackpotWinData empties the lists.
  if (wonType == "minor") wins[0].push_back(winAmount);
  if (wonType == "major") wins[1].push_back(winAmount);
  if (wonType == "grand") wins[2].push_back(winAmount);
}

std::string AmberValeJackpotModel::GetSeedValuesForAnalytics() const {
  return Core::ToJson(Triple(minorSeed, majorSeed, superSeed));
}

std::string AmberValeJackpotModel::GetJackpotMinimumBetValues() const {
  return Core::ToJson(Triple(ZoneLowestBet(1), ZoneLowestBet(2), ZoneLowestBet(3)));
}

// Uses the current bet for all three, so the figure of an unqualified jackpot can differ from its
// ticker, which shows LowestBaseOf.
std::string AmberValeJackpotModel::GetCurrentJackpotValues() const {
  return Core::ToJson(Triple(minorPot + BaseOf(AmberJackpotType::Minor),
                             majorPot + BaseOf(AmberJackpotType::Major),
                             superPot + BaseOf(AmberJackpotType::Grand)));
}

void AmberValeJackpotModel::ClearJackpotWinData() {
  for (auto& list : wins) list.clear();
}

void AmberValeRollUpTextView::Describe(Core::TypeTable<AmberValeRollUpTextView>& type) {
  using Self = AmberValeRollUpTextView;
  type.Base<Component>()
      .Field("threshold", &Self::threshold)
      .Field("dynamicText", &Self::dynamicText)
      .Field("staticTextField", &Self::staticTextField)
      .Field("dynamicTextField", &Self::dynamicTextField);
}

void AmberValeRollUpTextView::OnCreate() {
  if (dynamicText) origin = dynamicText->LocalPosition();
}

void AmberValeRollUpTextView::SetBaseValue(std::int64_t value) {
  baseValue = value;
  Redraw();
}

// Moves current and target together, so the value jumps and no steps are left to roll.
void AmberValeRollUpTextView::SetCurrentValue(std::int64_t value) {
  current = target = value;
  Redraw();
}

void AmberValeRollUpTextView::ResetTicker() {
  current = target = 0;
  Redraw();
}

// Takes one step at a time and none while a roll is in progress, which makes about two tokens a
// second. It only climbs: a target below current leaves the ticker standing until SetCurrentValue
// or ResetTicker lowers it.
void AmberValeRollUpTextView::OnUpdate() {
  if (current >= target || isIncrementing || !shouldTick) return;
  ++current;
  if (current != previous) {
    Increment();
    previous = current;
  }
}

// A step lasts about 0.5 seconds: 0.1 to move up by threshold, 0.1 to come in from the same
// distance below, then a pause of 0.3. isIncrementing holds OnUpdate back throughout, so each path
// has to clear it at its end or the ticker stops.
void AmberValeRollUpTextView::Increment() {
  isIncrementing = true;
  if (!dynamicText) {
    SetTexts(current);
    // With no node to move, the wait matches the length of a full roll.
    Engine::Tweens::Delay(*this, 0.5f, {this, [this] { isIncrementing = false; }});
    return;
  }
  Engine::Node& digits = *dynamicText;
  Engine::Tweens::MoveLocalY(digits, origin.y + threshold, 0.1f)
      .OnComplete({this, [this] {
                     Engine::Node& rolled = *dynamicText;
                     rolled.SetLocalPosition(origin - Engine::Vec3(0, threshold, 0));
                     Engine::Tweens::MoveLocalY(rolled, origin.y, 0.1f)
                         .WithEase(Engine::Ease::OutCirc)
                         .OnComplete({this, [this] {
                                        SetTexts(current);
                                        Engine::Tweens::Delay(*this, 0.3f,
                                                              {this, [this] { isIncrementing = false; }});
                                      }});
                   }});
}

// The digits that the next step changes roll; the rest stand still.
void AmberValeRollUpTextView::SetTexts(std::int64_t value) {
  const std::int64_t total = Core::SaturatingAdd(value, baseValue);
  const std::string shown = Utils::FormattingTools::FormatCoins(total);
  // Counts the digits of the number itself, as the formatted text may hold other characters. The
  // floor at 0 keeps a minus sign out of the count.
  const int digits = static_cast<int>(std::to_string(std::max<std::int64_t>(total, 0)).size());
  if (shown.size() < 3 || digits < 3) {
    if (staticTextField) staticTextField->text = shown.empty() ? "0" : shown;
    if (dynamicTextField) dynamicTextField->text.clear();
    return;
  }
  int kept = 1;
  // Finds the longest run of digits that adding one will change, trying the widest first. For
  // 1299, k = 3 tests 1300 % 100, which is 0, so the last three characters go to the rolling
  // label; for 1234 no test passes and only the last one does. The leading digit is not tried, as
  // k starts at digits - 1.
  for (int k = digits - 1; k >= 2; --k) {
    std::int64_t power = 1;
    for (int step = 1; step < k; ++step) power *= 10;
    if ((total + 1) % power == 0) {
      kept = k;
      break;
    }
  }
  // The cap keeps the unsigned subtraction from wrapping when the formatted text is shorter than
  // kept.
  const std::size_t split = shown.size() - std::min<std::size_t>(kept, shown.size());
  if (staticTextField) staticTextField->text = shown.substr(0, split);
  if (dynamicTextField) dynamicTextField->text = shown.substr(split);
}

// Shows the value alone, without adding the base or storing it, so the next Redraw replaces it.
void AmberValeRollUpTextView::SetDefaultText(std::int64_t value) {
  if (dynamicTextField) dynamicTextField->text.clear();
  if (staticTextField) staticTextField->text = Utils::FormattingTools::FormatCoins(value);
}

void AmberValeRollUpTextView::BackToIdle() {
  isIncrementing = false;
  Redraw();
}

void AmberValeRollUpTextView::Reset() {
  if (dynamicText) {
    Engine::Tweens::Cancel(*dynamicText, Engine::Completion::Run);
    dynamicText->SetLocalPosition(origin);
  }
  // Cancels the delay that would clear isIncrementing, which is why the flag is cleared by hand
  // below. Setting target to current then drops the steps still waiting, and a new climb needs a
  // new SetTickerValues.
  Engine::Tweens::Cancel(*this);
  Redraw();
  isIncrementing = false;
  shouldTick = true;
  target = current;
}

void AmberValeJackpotPresenter::Describe(Core::TypeTable<AmberValeJackpotPresenter>& type) {
  using Self = AmberValeJackpotPresenter;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("MinorTicker", &Self::minorTicker)
      .Field("MajorTicker", &Self::majorTicker)
      .Field("SuperTicker", &Self::superTicker)
      .Field("jackpotHUD", &Self::jackpotHUD)
      .Field("jackpotAnimators", &Self::jackpotAnimators);
}

// The audio player may be null, which Play checks. Init has to come before the model raises
// Initialised, or the tickers miss their first setup.
void AmberValeJackpotPresenter::Init(Bets::IBetUpModel& betUpModel, AmberValeJackpotModel& jackpotModel,
                                     ISpinDataProvider& spinData, IBetModel& betModel,
                                     Audio::IAnimationDrivenAudioPlayerController* player) {
  betUp = betUpModel;
  model = jackpotModel;
  bets = betModel;
  audio = player;
  jackpotModel.Initialised.Add(this, &AmberValeJackpotPresenter::OnPotInitialised);
  jackpotModel.BaseUpdated.Add(this, &AmberValeJackpotPresenter::OnBaseUpdated);
  spinData.SpinDataUpdated.Add(this, &AmberValeJackpotPresenter::OnPotUpdated);
  betModel.Updated.Add(this, &AmberValeJackpotPresenter::OnBetUpdated);
  betUpModel.Updated.Add(this, &AmberValeJackpotPresenter::OnBetZoneUpdated);
}

AmberValeRollUpTextView* AmberValeJackpotPresenter::Ticker(int index) const {
  const Core::Ref<AmberValeRollUpTextView>* tickers[] = {&minorTicker, &majorTicker, &superTicker};
  return index >= 0 && index < 3 ? tickers[index]->Get() : nullptr;
}

Engine::Animator* AmberValeJackpotPresenter::AnimatorOf(int index) const {
  return Core::HasIndex(jackpotAnimators, index) && jackpotAnimators[index]
             ? jackpotAnimators[index]->Get<Engine::Animator>()
             : nullptr;
}

bool AmberValeJackpotPresenter::IsQualified(int index) const {
  return index >= 0 && index < 3 && jackpotStatus[index];
}

// Animates only when the coin value rises. previousBet starts at 0, so the first update with a
// positive value counts as a rise.
void AmberValeJackpotPresenter::OnBetUpdated() {
  const std::int64_t coin = bets->CurrentCoinValue();
  if (coin > previousBet) {
    for (int index = 0; index < 3; ++index) {
      if (Engine::Animator* animator = AnimatorOf(index)) animator->SetTrigger("TriggerBetup");
    }
  }
  previousBet = coin;
}

// Stays silent until 0.3 seconds after the first zone update, and likewise after a HUD toggle.
void AmberValeJackpotPresenter::Play(const char* clip) {
  if (audio && !initialLoad && !isToggle) audio->PlayOneShotClip(clip);
}

// Sounds and animates only on a change of status, so repeated updates of the same zone do neither.
// The index must be 0 to 2, as jackpotStatus is read unchecked.
void AmberValeJackpotPresenter::Qualify(int index, bool qualified) {
  Engine::Animator* animator = AnimatorOf(index);
  if (qualified) {
    // Comes before the status check, so that a disable trigger still waiting does not play on a
    // jackpot that qualifies.
    if (animator) animator->ResetTrigger("TriggerDisable");
    if (jackpotStatus[index]) return;
    jackpotStatus[index] = true;
    Play("SFX_JackpotEligible");
    if (animator) animator->SetTrigger("TriggerEnable");
    return;
  }
  if (!jackpotStatus[index]) return;
  jackpotStatus[index] = false;
  Play("SFX_JackpotIneligible");
  if (animator) animator->SetTrigger("TriggerDisable");
}

// The zone number equals the count of qualified jackpots: zone 2 lets tickers 0 and 1 run and
// holds 2 still. A zone outside 1 to 3 qualifies none.
void AmberValeJackpotPresenter::OnBetZoneUpdated(int zone) {
  const int ticking = zone >= 1 && zone <= 3 ? zone : 0;
  for (int index = 0; index < 3; ++index) {
    if (AmberValeRollUpTextView* ticker = Ticker(index)) ticker->SetTicking(index < ticking);
  }
  if (zone == 3) {
    EnableAllJackpots();
  } else if (zone == 1 || zone == 2) {
    DisableJackpots(zone);
  } else {
    DisableAllJackpots();
  }
  // Has to follow the calls above, which set the jackpotStatus that picks each ticker's base.
  OnBaseUpdated();
  // The mute flags fall only after this update's Play calls, so the first load and a toggle make
  // no sound.
  Engine::Tweens::Delay(*this, 0.3f, {this, [this] {
                                        isToggle = false;
                                        initialLoad = false;
                                      }});
}

// Sets all three, not just those from fromIndex on: with 1, minor becomes qualified while major
// and grand do not.
void AmberValeJackpotPresenter::DisableJackpots(int fromIndex) {
  for (int index = 0; index < 3; ++index) Qualify(index, index < fromIndex);
}

void AmberValeJackpotPresenter::EnableAllJackpots() {
  for (int index = 0; index < 3; ++index) Qualify(index, true);
}

// One sound for all three.
void AmberValeJackpotPresenter::DisableAllJackpots() {
  bool changed = false;
  for (int index = 0; index < 3; ++index) {
    // Read before the status is cleared, so the sound needs at least one jackpot that was
    // qualified.
    changed = changed || jackpotStatus[index];
    jackpotStatus[index] = false;
    if (Engine::Animator* animator = AnimatorOf(index)) animator->SetTrigger("TriggerDisable");
  }
  if (changed) Play("SFX_JackpotIneligible");
}

// With disableTicking false, shows or hides the HUD and sets the status again from the current
// zone, or clears it. With true, leaves HUD and status alone and only starts or freezes the
// tickers. isToggle mutes Play until 0.3 seconds after a zone update.
void AmberValeJackpotPresenter::ToggleJackpotHUD(bool value, bool disableTicking) {
  isToggle = true;
  if (!disableTicking) {
    if (jackpotHUD) jackpotHUD->SetActive(value);
    if (value) {
      OnBetZoneUpdated(betUp->GetCurrentBetZoneIndex());
    } else {
      DisableAllJackpots();
    }
    return;
  }
  for (int index = 0; index < 3; ++index) {
    AmberValeRollUpTextView* ticker = Ticker(index);
    if (!ticker) continue;
    ticker->SetTicking(value);
    // A frozen ticker jumps to the full pot instead of stopping part of the way up.
    if (!value) ticker->SetCurrentValue(model->PotOf(AmberJackpotType{index}));
  }
}

void AmberValeJackpotPresenter::OnPotInitialised() {
  // Gives the qualified tickers their base, which SetJackpots does not set for them.
  OnBaseUpdated();
  SetJackpots();
}

void AmberValeJackpotPresenter::SetJackpots() {
  for (int index = 0; index < 3; ++index) {
    AmberValeRollUpTextView* ticker = Ticker(index);
    if (!ticker) continue;
    ticker->Reset();
    // Zeroes the pot part, so an unqualified ticker shows its lowest base alone.
    ticker->ResetTicker();
    if (jackpotStatus[index]) {
      ticker->SetCurrentValue(model->PotOf(AmberJackpotType{index}));
    } else {
      ticker->SetBaseValue(model->LowestBaseOf(AmberJackpotType{index}));
    }
  }
}

void AmberValeJackpotPresenter::OnPotUpdated() {
  for (int index = 0; index < 3; ++index) {
    if (AmberValeRollUpTextView* ticker = Ticker(index))
      ticker->SetTickerValues(model->PotOf(AmberJackpotType{index}));
  }
}

// A jackpot that the zone does not qualify for shows its value at the lowest bet that would.
void AmberValeJackpotPresenter::OnBaseUpdated() {
  for (int index = 0; index < 3; ++index) {
    AmberValeRollUpTextView* ticker = Ticker(index);
    if (!ticker) continue;
    const AmberJackpotType type{index};
    ticker->SetBaseValue(jackpotStatus[index] ? model->BaseOf(type) : model->LowestBaseOf(type));
  }
}

// Leaves the base showing and does not touch the model's pot.
void AmberValeJackpotPresenter::ResetJackpot(int jackpotIndex) {
  AmberValeRollUpTextView* ticker = Ticker(jackpotIndex);
  if (!ticker) return;
  ticker->SetCurrentValue(0);
}

// In zone 2, for example, minor and major are 1 and super is 0.
std::string AmberValeJackpotPresenter::GetJackpotQualifiedStatus() const {
  Core::Value status = Core::Value::Map();
  for (int index = 0; index < 3; ++index) status.Set(kTickerKeys[index], jackpotStatus[index] ? 1 : 0);
  return Core::ToJson(status);
}

void AmberValeEmeraldJackpotSymbolView::Describe(Core::TypeTable<AmberValeEmeraldJackpotSymbolView>& type) {
  using Self = AmberValeEmeraldJackpotSymbolView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("dimmedJPGroup", &Self::dimmedJPGroup)
      .Field("jackpotType", &Self::jackpotType);
}

void AmberValeEmeraldJackpotSymbolView::Init(AmberValeJackpotModel& jackpotModel,
                                             Bets::IBetUpModel& betUpModel,
                                             AmberValeJackpotPresenter& jackpotPresenter) {
  model = jackpotModel;
  betUp = betUpModel;
  presenter = jackpotPresenter;
}

// Call it once per win, as it pays and empties together. A seed of 20, a bet of 500 and a pot of
// 37 return 10,037; a second call before the next reply returns 10,000.
std::int64_t AmberValeEmeraldJackpotSymbolView::GetWinAmount() {
  presenter->ResetJackpot(static_cast<int>(jackpotType));
  const std::int64_t pot = model->PotOf(jackpotType);
  model->SetPot(jackpotType, 0);
  return Core::SaturatingAdd(model->BaseOf(jackpotType), pot);
}

void AmberValeEmeraldJackpotSymbolView::Enable(bool enabled) {
  isEnabled = enabled;
  if (enabled) {
    if (auto* animator = GetNode().Get<Engine::Animator>()) animator->SetTrigger("TriggerTease");
  }
  if (dimmedJPGroup) dimmedJPGroup->SetActive(!enabled);
}

// Uses the presenter's thresholds but reads the zone only when called, so a later zone change
// needs another call. A zone outside 0 to 3 changes nothing.
void AmberValeEmeraldJackpotSymbolView::ApplyDim() {
  const int zone = betUp->GetCurrentBetZoneIndex();
  if (zone == 0) Enable(false);
  if (zone == 1) Enable(jackpotType == AmberJackpotType::Minor);
  if (zone == 2) Enable(jackpotType != AmberJackpotType::Grand);
  if (zone == 3) Enable(true);
}

void AmberValeJackpotInitParser::Describe(Core::TypeTable<AmberValeJackpotInitParser>& type) {
  type.Inject(&AmberValeJackpotInitParser::Init);
}

void AmberValeJackpotInitParser::Init(AmberValeJackpotModel& jackpotModel, AmberValeProgressBarView& bar,
                                      IAmberValeEmeraldBrickPathModel& path, AmberValePaytableView* table) {
  jackpots = jackpotModel;
  progressBar = bar;
  brickPath = path;
  paytable = table;
}

// The keys read through require and the three seeds must be there, or this throws; a number
// missing from the player's record counts as 0 instead.
void AmberValeJackpotInitParser::Parse(const Core::Value& data) {
  const auto require = [&](std::string_view key) -> const Core::Value& {
    if (!data.Contains(key))
      throw std::invalid_argument("The init reply has no \"" + std::string(key) + "\"");
    return data[key];
  };
  // A new player's record, when the reply has none.
  Core::Value user = data["user"];
  if (!user.IsMap()) {
    user = Core::Value::Map({{"grandPot", 0.0},
                             {"majorPot", 0.0},
                             {"minorPot", 0.0},
                             {"miniPot", 0.0},
                             {"brickRoadCompletedTimes", 0},
                             {"brickRoadStep", 0},
                             {"progressBar", 0},
                             {"progressTotalBets", 0},
                             {"brickRoadTotalBets", 0},
                             {"numberOfSpins", 0}});
  }
  const Core::Value& sizes = require("progressBarSize");
  const Core::Value& jackpotSeeds = require("jackpots");
  const auto seed = [&](const char* name) {
    const auto value = jackpotSeeds[name]["seed"].TryInt64();
    if (!value) throw std::invalid_argument(std::string("The jackpot ") + name + " has no seed");
    return *value;
  };
  const auto number = [&](const char* key) { return user[key].TryDouble().value_or(0); };
  // Raises Initialised, so the jackpot handlers run before the paytable, bar and path are filled.
  jackpots->InitializeSeedValues(seed("minor"), seed("major"), seed("grand"), number("grandPot"),
                                 number("majorPot"), number("minorPot"));

  const auto paylines = static_cast<std::int64_t>(require("paylines").Size());
  const auto zones = static_cast<std::int64_t>(require("betZones").Size());
  if (paytable) {
    // The fourth argument is one fee step for each zone above the first: 4 zones give 4 * 10 - 10
    // = 30.
    paytable->InitPaytableValues(
        paylines, require("emeraldsRequiredForRespin").ToInt64(), BET_ZONE_FEE_MULTIPLIER,
        zones * BET_ZONE_FEE_MULTIPLIER - BET_ZONE_FEE_MULTIPLIER, require("spinsForTallowbyFeature"),
        require("spinsForCorbelinFeature"), require("spinsForMajorFeature"), sizes);
  }
  progressBar->SetProgressData(sizes, user["brickRoadCompletedTimes"].TryInt64().value_or(0));
  progressBar->SetProgress(number("progressBar"), true);
  progressBar->brickroadtotalbets = user["brickRoadTotalBets"].TryInt64().value_or(0);
  progressBar->paylinesCount = static_cast<int>(paylines);
  brickPath->MoveTo(static_cast<int>(user["brickRoadStep"].TryInt64().value_or(0)));
}

}  // namespace Qor::Slots::AmberVale
