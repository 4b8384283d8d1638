#pragma once

// Amber Vale's three jackpots: a base of seed times the bet and a pot that each reply reports, qualified by
// the bet zone (the first zone above the base one qualifies the minor, the next also the major, the last all
// three), shown on three roll-up tickers, and won by a jackpot piece of the lock-and-spin.
#include <array>

#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "games/amber_vale/contracts.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/bets/bet_model.h"
#include "slots/bets/bet_up.h"
#include "slots/math_model/init_parser.h"
#include "slots/providers/providers.h"

namespace Qor::Slots::AmberVale {

class AmberValeJackpotModel final : public Core::Object {
 public:
  static void Describe(Core::TypeTable<AmberValeJackpotModel>& type);
  void Init(ISpinDataProvider& spinData, IBetModel& bets, Bets::IBetUpModel& betUp);

  std::int64_t MinorPot() const { return minorPot; }
  std::int64_t MajorPot() const { return majorPot; }
  std::int64_t SuperPot() const { return superPot; }
  void SetPot(AmberJackpotType type, std::int64_t pot);
  std::int64_t PotOf(AmberJackpotType type) const;
  std::int64_t SeedOf(AmberJackpotType type) const;
  // The seed times the current total bet.
  std::int64_t BaseOf(AmberJackpotType type) const;
  // The seed times the lowest total bet of the zone that first qualifies for it.
  std::int64_t LowestBaseOf(AmberJackpotType type) const;
  std::int64_t JackpotWin() const { return winAmount; }
  const std::string& JackpotWonType() const { return wonType; }

  // The init reply passes minor, major and grand seeds, then the grand, major and minor pots.
  void InitializeSeedValues(std::int64_t miniSeed, std::int64_t minorSeed, std::int64_t grandSeed,
                            double grandPot, double minorPot, double miniPot);
  std::string GetSeedValuesForAnalytics() const;
  std::string GetJackpotMinimumBetValues() const;
  std::string GetCurrentJackpotValues() const;
  void ClearJackpotWinData();

  Core::Event<> Initialised;
  Core::Event<> PotUpdated;
  Core::Event<> BaseUpdated;

 private:
  void OnSpinDataUpdated();
  std::int64_t ZoneLowestBet(int zone) const;

  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<IBetModel> bets;
  Core::Ref<Bets::IBetUpModel> betUp;
  std::int64_t minorSeed = 0;
  std::int64_t majorSeed = 0;
  std::int64_t superSeed = 0;
  std::int64_t superPot = 0;
  std::int64_t majorPot = 0;
  std::int64_t minorPot = 0;
  std::int64_t winAmount = 0;
  std::string wonType;
  std::array<std::vector<std::int64_t>, 3> wins;
};

// A ticker that crawls up one token at a time, its changing digits rolling in a label of their own.
class AmberValeRollUpTextView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AmberValeRollUpTextView>& type);

  void SetTickerValues(std::int64_t toValue) { target = toValue; }
  void SetBaseValue(std::int64_t value);
  void SetCurrentValue(std::int64_t value);
  void ResetTicker();
  void SetDefaultText(std::int64_t value);
  void SetTexts(std::int64_t value);
  void BackToIdle();
  void Reset();
  void SetTicking(bool ticking) { shouldTick = ticking; }
  std::int64_t Shown() const { return baseValue + current; }

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void Increment();
  void Redraw() { SetTexts(current); }

  float threshold = 24;
  Core::Ref<Engine::Node> dynamicText;
  Core::Ref<Engine::Label> staticTextField;
  Core::Ref<Engine::Label> dynamicTextField;
  std::int64_t previous = 0;
  std::int64_t current = 0;
  std::int64_t target = 0;
  std::int64_t baseValue = 0;
  Engine::Vec3 origin{0};
  bool isIncrementing = false;
  bool shouldTick = true;
};

class AmberValeJackpotPresenter final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AmberValeJackpotPresenter>& type);
  void Init(Bets::IBetUpModel& betUp, AmberValeJackpotModel& model, ISpinDataProvider& spinData,
            IBetModel& bets, Audio::IAnimationDrivenAudioPlayerController* audio);

  void OnBetZoneUpdated(int zone);
  void ToggleJackpotHUD(bool value, bool disableTicking);
  void DisableAllJackpots();
  void DisableJackpots(int fromIndex);
  void EnableAllJackpots();
  void ResetJackpot(int jackpotIndex);
  bool IsQualified(int jackpotIndex) const;
  std::string GetJackpotQualifiedStatus() const;

 private:
  void OnBetUpdated();
  void OnPotInitialised();
  void SetJackpots();
  void OnPotUpdated();
  void OnBaseUpdated();
  void Qualify(int index, bool qualified);
  void Play(const char* clip);
  AmberValeRollUpTextView* Ticker(int index) const;
  Engine::Animator* AnimatorOf(int index) const;

  Core::Ref<AmberValeRollUpTextView> minorTicker;
  Core::Ref<AmberValeRollUpTextView> majorTicker;
  Core::Ref<AmberValeRollUpTextView> superTicker;
  Core::Ref<Engine::Node> jackpotHUD;
  std::vector<Core::Ref<Engine::Node>> jackpotAnimators;
  Core::Ref<Bets::IBetUpModel> betUp;
  Core::Ref<AmberValeJackpotModel> model;
  Core::Ref<IBetModel> bets;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audio;
  std::array<bool, 3> jackpotStatus{true, true, true};
  bool initialLoad = true;
  bool isToggle = false;
  std::int64_t previousBet = 0;
};

// On a jackpot tile or piece: dimmed while the bet zone does not qualify for its jackpot.
class AmberValeEmeraldJackpotSymbolView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AmberValeEmeraldJackpotSymbolView>& type);
  void Init(AmberValeJackpotModel& model, Bets::IBetUpModel& betUp, AmberValeJackpotPresenter& presenter);

  bool IsEnabled() const { return isEnabled; }
  AmberJackpotType Type() const { return jackpotType; }
  // The jackpot's base and the pot, which it empties.
  std::int64_t GetWinAmount();
  void ApplyDim();

 private:
  void Enable(bool enabled);

  Core::Ref<Engine::Node> dimmedJPGroup;
  AmberJackpotType jackpotType{};
  Core::Ref<AmberValeJackpotModel> model;
  Core::Ref<Bets::IBetUpModel> betUp;
  Core::Ref<AmberValeJackpotPresenter> presenter;
  bool isEnabled = true;
};

class AmberValeProgressBarView;
class AmberValePaytableView;

// Feeds the jackpots, the paytable, the bar and the path from the init reply.
class AmberValeJackpotInitParser final : public Core::Object, public Parser::IInitParserPostprocessor {
 public:
  static constexpr int BET_ZONE_FEE_MULTIPLIER = 10;

  static void Describe(Core::TypeTable<AmberValeJackpotInitParser>& type);
  void Init(AmberValeJackpotModel& jackpots, AmberValeProgressBarView& progressBar,
            IAmberValeEmeraldBrickPathModel& brickPath, AmberValePaytableView* paytable);
  void Parse(const Core::Value& data) override;

 private:
  Core::Ref<AmberValeJackpotModel> jackpots;
  Core::Ref<AmberValeProgressBarView> progressBar;
  Core::Ref<IAmberValeEmeraldBrickPathModel> brickPath;
  Core::Ref<AmberValePaytableView> paytable;
};

}  // namespace Qor::Slots::AmberVale
