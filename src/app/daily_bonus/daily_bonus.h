// The daily login bonus: once a day the backend grants tokens times the streak's multiplier, and a prize
// wheel presents the grant.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/local_notifications/local_notifications.h"
#include "app/users/brightwell_user.h"
#include "core/type_registry.h"
#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/content/asset.h"
#include "engine/render/label.h"
#include "engine/scene/context.h"
#include "host/vfx_service.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/feature_config/feature.h"
#include "plinth/logger/qor_log.h"
#include "plinth/orchestration/task.h"
#include "plinth/screens/popup_view.h"
#include "plinth/screens/screen_manager.h"
#include "plinth/views/presenter.h"
#include "weft/environment.h"
#include "weft/families/bonus.h"

namespace Qor::Modules::DailyBonus {

// Constants shared by the whole module are inline, so each source file that includes this header
// refers to one and the same array and not to a copy of its own.
inline constexpr char kBonusKey[] = "dailyBonus";
inline constexpr char kPopupName[] = "DailyBonus_popup";
inline constexpr char DailyBonusReadySessionKey[] = "DailyBonusWasReady";
// The last day of the cycle that GetStreakDay folds a login streak into: a streak of 5 is day 5,
// and a streak of 6 is day 1 again.
inline constexpr std::int32_t FinalStreakDay = 5;

namespace DailyBonusCrashAnalyticsFlow {
inline constexpr Plinth::QorLog::Flow DailyBonus{"DAILY_BONUS"};
}

struct DailyBonusTriggeredSignal {
  std::int32_t LoginStreak = 0;
};
struct DailyBonusDisplayedSignal {};
struct DailyBonusTapCollectSignal {
  std::int64_t TokensBaseAmount = 0;
  std::int32_t Multiplier = 0;
};
// The amounts are 64-bit while the data model keeps 32-bit ones. A product of two 32-bit values
// has to be widened before the multiplication and not after it: 1,000,000,000 times 3 no longer
// fits in 32 bits.
struct DailyBonusRewardSignal {
  std::int64_t TokensGained = 0;
  std::int64_t MedallionsGained = 0;
  std::int64_t TokensBaseAmount = 0;
  std::int32_t Multiplier = 0;
};

// A view of one fetched bonus. Readiness is the one thing a caller can change, and only from true
// to false, so a bonus that is ready again needs a new model.
class IDailyBonusDataModel {
 public:
  virtual ~IDailyBonusDataModel() = default;
  virtual bool Ready() const = 0;
  // The base amount, before the multiplier. The wheel stops at this number, so it should be one of
  // the amounts in DailyBonusDB's table.
  virtual std::int32_t BonusWon() const = 0;
  virtual std::int32_t AwardedBonus() const = 0;
  virtual std::int32_t Streak() const = 0;
  virtual void SetNotReady() = 0;
};

class DailyBonusDataModel final : public IDailyBonusDataModel {
 public:
  // In the initializer list the name outside the parentheses is the field and the one inside is
  // the parameter. The three integers stand side by side, so swapped arguments still compile: keep
  // the order base amount, awarded amount, streak.
  DailyBonusDataModel(bool ready, std::int32_t bonusWon, std::int32_t awardedBonus, std::int32_t streak)
      : ready(ready), bonusWon(bonusWon), awardedBonus(awardedBonus), streak(streak) {}

  bool Ready() const override { return ready; }
  std::int32_t BonusWon() const override { return bonusWon; }
  std::int32_t AwardedBonus() const override { return awardedBonus; }
  std::int32_t Streak() const override { return streak; }
  void SetNotReady() override { ready = false; }

 private:
  bool ready;
  std::int32_t bonusWon;
  std::int32_t awardedBonus;
  std::int32_t streak;
};

// The multipliers are kept apart from the bonus itself because the service gets them by a request
// of their own, so either model can be there while the other is still null.
class IDailyBonusConfigModel {
 public:
  virtual ~IDailyBonusConfigModel() = default;
  // One per streak day; absent when the configuration had none.
  virtual const std::optional<std::vector<double>>& DailyMultipliers() const = 0;
};

class DailyBonusConfigModel final : public IDailyBonusConfigModel {
 public:
  // The list is taken by value and then moved into the field, so a caller who hands over a
  // temporary pays for no copy of the vector.
  explicit DailyBonusConfigModel(std::optional<std::vector<double>> multipliers)
      : multipliers(std::move(multipliers)) {}
  // The reference points into this model and is valid only as long as the model lives. Check that
  // the optional holds a value before reading it.
  const std::optional<std::vector<double>>& DailyMultipliers() const override { return multipliers; }

 private:
  std::optional<std::vector<double>> multipliers;
};

// The base is virtual so that a class which reaches IFeatureModel by another virtual path as well
// holds one such base and not two, which would make calls to it ambiguous.
class IDailyBonusService : public virtual Plinth::FeatureConfig::IFeatureModel {
 public:
  // Null before the first fetch, here and below.
  virtual IDailyBonusDataModel* DailyBonus() const = 0;
  virtual IDailyBonusConfigModel* DailyBonusConfig() const = 0;
  // The fetch is the claim: the backend grants the bonus when it is asked.
  virtual void FetchDailyBonus(Core::Action<> callback, Core::Action<> errorCallback) = 0;
  virtual void GetDailyBonusConfig(Core::Action<> callback, Core::Action<> errorCallback) = 0;
  virtual void CollectDailyBonus() = 0;

  Core::Event<> OnDailyBonusCollected;
};

// The strings travel in a type of their own, so the service's constructor takes one distinct
// argument and not three strings that could be mixed up unnoticed.
struct DailyBonusTexts {
  std::string featureKey;
  std::string notificationTitle;
  std::string notificationMessage;
};

// Keeps the latest bonus and its multipliers, and hands them out through the interface as plain
// pointers. Both start as null, so a reader has to check for null until the matching request has
// been answered.
class DailyBonusService final : public Plinth::FeatureConfig::Feature, public IDailyBonusService {
 public:
  // No field keeps the environment or the options, so whatever the service needs from them has to
  // be taken while the constructor runs.
  DailyBonusService(DailyBonusTexts texts, Plinth::Authentication::IAuthenticationService& authentication,
                    Messaging::LocalNotifications::ILocalNotificationService& notifications,
                    const Weft::SDK::WeftEnvironment& environment, const Weft::SDK::WeftOptions& options);

  // The service keeps ownership. A caller must not delete the model, nor hold the pointer across a
  // point where the service may put a new model in its place.
  IDailyBonusDataModel* DailyBonus() const override { return dailyBonus.get(); }
  IDailyBonusConfigModel* DailyBonusConfig() const override { return dailyBonusConfig.get(); }
  void FetchDailyBonus(Core::Action<> callback, Core::Action<> errorCallback) override;
  void GetDailyBonusConfig(Core::Action<> callback, Core::Action<> errorCallback) override;
  void CollectDailyBonus() override;
  // For tests: a ready bonus of that base amount with the multipliers 1, 2 and 3.
  void TestDailyBonus(std::int32_t bonusWon);

 private:
  DailyBonusTexts texts;
  // Held as references, which can't be null or set anew: both services have to outlive this one.
  Plinth::Authentication::IAuthenticationService& authentication;
  Messaging::LocalNotifications::ILocalNotificationService& notifications;
  Core::Own<Weft::SDK::bonus::WeftBonusClient> client;
  std::unique_ptr<DailyBonusDataModel> dailyBonus;
  std::unique_ptr<DailyBonusConfigModel> dailyBonusConfig;
};

// Fetches the bonus and opens the wheel when a grant is waiting. No start-up flow runs it.
class ShowDailyBonusTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  static void Describe(Core::TypeTable<ShowDailyBonusTask>& type);
  // Name belongs to a base class, and a constructor can't list an inherited field among its
  // initializers, so it is assigned in the body.
  ShowDailyBonusTask() { Name = "ShowDailyBonusTask"; }
  void Execute() override;

 private:
  // The constructor takes no arguments, so the services arrive here. Init has to run before
  // Execute, or the references below are still unset.
  void Init(IDailyBonusService& dailyService, Plinth::ScreenManagement::IPopupService& popupService,
            Plinth::ScreenManagement::IScreenManager& screenManager,
            BrightwellUsers::IBrightwellUser& appUser);
  // Failed and Fetched take no arguments and return nothing, which is the shape of the two
  // callbacks that FetchDailyBonus expects.
  void Failed();
  void Fetched();

  Core::Ref<IDailyBonusService> service;
  Core::Ref<Plinth::ScreenManagement::IPopupService> popups;
  Core::Ref<Plinth::ScreenManagement::IScreenManager> screens;
  Core::Ref<BrightwellUsers::IBrightwellUser> user;
  Core::Handle collected;
};

// The wheel's slots, 15 degrees apart.
class DailyBonusDB final : public Engine::Asset {
 public:
  static void Describe(Core::TypeTable<DailyBonusDB>& type);

  // Slots with equal amounts are chosen at random; an amount that no slot carries stops at slot 0.
  float GetBonusAngle(std::int32_t bonus) const;

  // The index is the slot's number: slot 4 lies 4 * 15 = 60 degrees from slot 0. A full turn has
  // room for 360 / 15 = 24 entries, and an amount may appear more than once.
  std::vector<std::int32_t> wheelBonusTable;
  // A whole number of degrees, while the angle handed out is a float. DailyBonusWheel has its own
  // pegSpacing of 15, so a change here needs the same change there.
  std::int32_t angleBetweenPrizes = 15;
};

class DailyBonusItemView final : public Engine::Component {
 public:
  enum class ItemState { Inactive, Today };
  static void Describe(Core::TypeTable<DailyBonusItemView>& type);
  void ShowState(ItemState state);

 private:
  Core::Ref<Engine::Animator> animator;
  std::string stateAnimatorParameter = "State";
  ItemState state = ItemState::Inactive;
};

// The wheel's pointer: a damped spring that each peg of the wheel flicks as it passes, with a ding.
class DailyBonusWheel final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DailyBonusWheel>& type);

 private:
  void OnStart() override;
  void OnUpdate() override;

  Core::Ref<Engine::SoundSource> dingDing;
  Core::Ref<Engine::Node> wheel;
  // The largest swing of the pointer, in degrees.
  float pad = 28;
  // Spring stiffness, per second squared.
  float torqueFactor = 260;
  // Read as a term proportional to the speed, critical damping at a stiffness of 260 would be 2 *
  // sqrt(260), about 32. At 14 the pointer therefore swings past its rest position before it
  // settles.
  float damping = 14;
  // Degrees per second that a peg gives the pointer.
  float pegKick = 320;
  float pegSpacing = 15;
  // Half of pegSpacing, which puts the pegs at 7.5, 22.5, 37.5 degrees and so on, midway between
  // slots at 0, 15 and 30. Change the two together.
  float pegOffset = 7.5f;
  float restAngle = 0;
  float angle = 0;
  // In degrees per second, the same unit as pegKick. Angle and velocity must persist between
  // frames, since each step of the spring starts from the last one.
  float velocity = 0;
  std::int64_t lastPeg = 0;
};

// Wraps a list of labels in a described type, so that the view can hold a list of such lists in
// streakTexts.
struct StreakText {
  static void Describe(Core::TypeTable<StreakText>& type);
  std::vector<Core::Ref<Engine::Label>> Texts;
};

// The popup "DailyBonus_popup": the wheel spins to the base amount, the streak day lights up, the final
// amount shows and the popup closes.
class DailyBonusView final : public Plinth::ScreenManagement::PopupScreenView {
 public:
  static void Describe(Core::TypeTable<DailyBonusView>& type);

  void SetLastDay(bool gildedEngineUnlocked);
  // Takes a plain vector, so a caller with the optional from IDailyBonusConfigModel has to check
  // it for a value first.
  void UpdateStreakValues(const std::vector<double>& multipliers);
  // The streak is a day of the cycle, 1 to 5.
  void SetBonus(std::int32_t bonusWon, std::int32_t awardedBonus, std::int32_t streak);
  void SpinWheel();
  void QuickSpin();
  void Claim(bool quick);
  void ShowBonus();
  void ShowFinalBonus();
  void ClosePopup() override;
  void LightsOn();
  void TriggerTokensFx();
  void TriggerMedallionsFx();
  void PlayAudienceApplause(std::int32_t audienceNumber);
  void HideBot() { SetTrigger("hideBot"); }
  void HideQuickButton() { SetTrigger("hideQuick"); }
  // The sounds are private, and these four methods let others play them. All go through Play, so a
  // rule for every sound belongs there.
  void PlayAppearWheel() { Play(appearWheel); }
  void PlayStartSpin() { Play(startSpin); }
  void PlaySpin() { Play(spin); }
  void PlayStopSpin() { Play(stopSpin); }
  const std::string& AutomaticMedallionPrefab() const { return automaticMedallionPrefab; }
  Engine::Vec3 MedallionSpawnPosition() const;

  Core::Event<> QuickClaimClicked;
  Core::Event<> BonusShown;

 private:
  // The view takes ownership of its presenter, so the presenter ends with the view and must not be
  // used after it. The effects service is only referred to.
  void Init(Core::Own<UI::Presenter<DailyBonusView>> made, FX::IVFXService& vfx);
  void OnStart() override;
  void OnRetire() override;
  // Three floats in a row can be swapped without an error: the two times come first and the angle,
  // in degrees, last.
  void DoSpin(float spinTime, float delay, float angle);
  void FinishSpin();
  void FinishWheelCenter(float seconds);
  void StartClosing();
  // Claim needs an argument; this form has none, so it can serve as a plain callback.
  void QuickClaim() { Claim(true); }
  void Play(const Core::Ref<Engine::SoundSource>& source) const;
  void SetTrigger(const char* trigger) const;

  Core::Ref<Engine::SoundSource> appearWheel;
  Core::Ref<Engine::SoundSource> startSpin;
  Core::Ref<Engine::SoundSource> spin;
  Core::Ref<Engine::SoundSource> stopSpin;
  Core::Ref<Engine::SoundSource> audienceApplause1;
  Core::Ref<Engine::SoundSource> audienceApplause2;
  Core::Ref<Engine::Node> itemsContainer;
  Core::Ref<Engine::Label> bonusTextField;
  Core::Ref<Engine::Node> feedback;
  Core::Ref<Engine::Animator> feedbackAnimator;
  Core::Ref<Engine::Node> Day5Normal;
  Core::Ref<Engine::Node> Day5GildedEngine;
  Core::Ref<Engine::Animator> lights;
  Core::Ref<Engine::Node> wheel;
  Core::Ref<Engine::Node> wheelCenter;
  std::vector<StreakText> streakTexts;
  std::string automaticMedallionPrefab;
  Core::Ref<Engine::Node> medallionSpawnPosition;
  Core::Own<DailyBonusDB> dailyBonusDB;

  Core::Own<UI::Presenter<DailyBonusView>> presenter;
  Core::Ref<FX::IVFXService> vfxService;
  std::int32_t initialBonus = 0;
  std::int32_t finalBonus = 0;
  std::int32_t streak = 0;
  bool bonusShown = false;
  bool claimed = false;
  bool spinning = false;
  std::vector<Core::Ref<Engine::Node>> dailyBonusItems;
};

// 0 below 1; otherwise the day of the five-day cycle.
std::int32_t GetStreakDay(std::int32_t actualStreak);

// The strings below match the fields of DailyBonusTexts one for one, in the same order: key,
// title, message.
class DailyBonusInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<DailyBonusInstaller>& type);
  void InstallBindings(Core::Container& container) override;

 private:
  std::string IsActiveKey = "dailyBonus.isEnabled";
  std::string notificationTitle = "Your daily bonus is waiting!";
  std::string notificationMessage = "Come back and spin the wheel for today's tokens.";
};

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Modules::DailyBonus
