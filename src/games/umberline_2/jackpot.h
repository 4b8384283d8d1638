// Umberline's reel decorations, which idle, anticipate and celebrate, and its fixed jackpot on three
// RWB_SEVEN: won at a total bet of at least `minimumBet`, shown at every bet as the seven's pay times the
// bet's coins.
#pragma once

#include "engine/animation/animator.h"
#include "engine/content/template.h"
#include "engine/render/label.h"
#include "games/umberline_2/camera.h"
#include "slots/audio/audio_clips.h"
#include "slots/bets/bet_model.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::Umberline {

CORE_ENUM(IsResponseReceieved, No, Yes);
CORE_ENUM(IsJackpotEligible, No, Yes);
CORE_ENUM(HasJackpot, No, Yes);
// Yes stands first here, the reverse of the three enums above, so compare with the names and not
// with positions.
CORE_ENUM(IsPopUpToEnable, Yes, No);

// Plays one trigger on a list of animators, resetting the other two of a set of three.
void TriggerOneOfThree(const std::vector<Core::Ref<Engine::Animator>>& animators, Engine::NameId hash,
                       const std::array<Engine::NameId, 3>& set);

// Plays idle, anticipation or win on the reel decorations. Each change goes through
// TriggerAnimation, which keeps the three from overlapping.
class WinningAnimationsController final : public Engine::Component {
 public:
  static constexpr char anticipationSound[] = "SFX_Anticipation";

  static void Describe(Core::TypeTable<WinningAnimationsController>& type);
  void Init(Audio::IAnimationDrivenAudioPlayerController& audioPlayer) { audio = audioPlayer; }

  void TriggerAnimation(Engine::NameId hash);
  void EnableIdleAnimation();
  void EnableAnticipationAnimation();
  void EnableReelsWinningAnimation() { TriggerAnimation(activeStr); }

  std::vector<Core::Ref<Engine::Animator>> animators;
  std::string idleStr;
  std::string anticipationStr;
  std::string activeStr;
  // Flipped by each run of CheckResponseReceivedTask.
  IsResponseReceieved isResponseReceieved = IsResponseReceieved::No;

 private:
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audio;
};

// Decides from the total bet whether the jackpot can be won, and keeps labels, popup and text
// animation in step with that. JackpotAnimatorView reads isJackpotEligible and amount when a win
// starts, so both stand for the last nonzero bet update.
class JackpotController final : public Engine::Component {
 public:
  // The figure is fixed text, so a minimumBet other than the default 100,000 needs this line
  // changed as well.
  static constexpr char jackpotNotEligibleStr[] = "BET 100,000 FOR JACKPOT";
  static constexpr char jackpotEligibleStr[] = "ELIGIBLE FOR THE JACKPOT";
  // Serves both as the paytable key for the pay and as the symbol ShowJackpotTask looks for in the
  // win lines.
  static constexpr char rwbSeven[] = "RWB_SEVEN";
  static constexpr char jackpotEligibleSound[] = "SFX_Progressive_ON";
  static constexpr char jackpotNotEligibleSound[] = "SFX_Progressive_OFF";

  static void Describe(Core::TypeTable<JackpotController>& type);
  void Init(IBetModel& betModel, WinningAnimationsController& winningAnimationsController,
            GameFeatures::Paytable::IPaytablePM& pm,
            Audio::IAnimationDrivenAudioPlayerController& audioPlayer, Audio::IAudioClipModel& audioClips);

  void TriggerAnimation(Engine::NameId hash);
  void AssignTextToJackpot(const std::string& header, const std::string& content);
  void UpdateTextColor(Engine::Color colour);
  void ToggleMinimumBetPopUp(bool enabled);
  void InstantiateJackpotAnim();
  void DestroyJackpotTextAnim();
  void EnableActiveAnimation() { TriggerAnimation(activeStr); }
  bool GetHasJackpot() const { return hasJackpot == HasJackpot::Yes; }

  static constexpr Engine::Color kRed{1, 0.25f, 0.2f, 1};
  // UpdateTextColor compares its argument with this constant to turn the bet label white, so the
  // eligible state must pass exactly this colour.
  static constexpr Engine::Color kGreen{0.3f, 1, 0.45f, 1};

  std::int32_t minimumBet = 100000;
  // The seven's first pay before it is multiplied by the coins; 0 until the first nonzero bet.
  std::int32_t winAmount = 0;
  std::int64_t jackpotAmount = 0;
  std::int64_t jackpotAmtNotEligible = 0;
  // Formatted text of the amount last worked out, used again in the win message.
  std::string amount;
  Utils::CoinFormat coinFormat = Utils::CoinFormat::Commas;
  Core::Ref<Engine::Label> jackpotTextBase;
  Core::Ref<Engine::Label> jackpotTextPayTable;
  Core::Ref<Engine::Label> jackpotTextBaseHeader;
  Core::Ref<Engine::Label> jackpotTextPayTableHeader;
  Core::Ref<Engine::Label> jackpotWinTextHeader;
  Core::Ref<Engine::Label> jackpotWinTextPay;
  Core::Ref<Engine::Label> eligibleAmount;
  Core::Ref<Engine::Label> betAmount;
  Core::Ref<Engine::Node> jackpotEligible;
  Core::Ref<Engine::Node> jackpotNotEligible;
  Core::Ref<Engine::Node> minimumBetPopup;
  Core::Ref<Engine::Node> popUpCloseButtonObj;
  Core::Own<Engine::Template> jackpotTextAnimPrefab;
  std::string idleStr;
  std::string activeStr;
  std::string disableStr;
  std::vector<Core::Ref<Engine::Animator>> animatorList;
  IsJackpotEligible isJackpotEligible = IsJackpotEligible::No;
  // Outcome of the last ShowJackpot run, which the HasJackpot condition reads through
  // GetHasJackpot.
  HasJackpot hasJackpot = HasJackpot::No;
  // Yes means that the next bet below the minimum opens the popup.
  IsPopUpToEnable isPopUpToEnable = IsPopUpToEnable::Yes;

 private:
  void OnStart() override { TriggerAnimation(idleStr); }
  void OnDestroy() override { DestroyJackpotTextAnim(); }
  void OnBetChanged();

  Core::Ref<IBetModel> bets;
  Core::Ref<WinningAnimationsController> decorations;
  Core::Ref<GameFeatures::Paytable::IPaytablePM> pm;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audio;
  // This reference and the animator below are filled together by InstantiateJackpotAnim and
  // emptied together by DestroyJackpotTextAnim.
  Core::Ref<Engine::Node> jackpotTextAnim;
  Core::Ref<Engine::Animator> jackpotTextAnimator;
  bool winAmountRead = false;
  bool notEligibleAmountKnown = false;
};

// Declared ahead because the presenter refers to the view, which is defined after it.
class JackpotAnimatorView;

// Meeting point of the sequence tasks and the view: the tasks hold the presenter, and the view
// puts itself into it in Init.
class IJackpotAnimatorPresenter {
 public:
  virtual ~IJackpotAnimatorPresenter() = default;

  // Empty until JackpotAnimatorView::Init has run, so the tasks and the condition test it before
  // use.
  Core::Ref<JackpotAnimatorView> view;
};

class JackpotAnimatorPresenter final : public Core::Object, public IJackpotAnimatorPresenter {};

// Celebrates a fixed jackpot with the camera's jackpot framing, and brings the reels back five seconds on.
class JackpotAnimatorView final : public Engine::Component {
 public:
  static constexpr char jackpotWinSound[] = "SFX_WinSound_Jackpot";

  static void Describe(Core::TypeTable<JackpotAnimatorView>& type);
  void Init(IJackpotAnimatorPresenter& presenter, PayTableHandler& payTableHandler,
            Audio::IAnimationDrivenAudioPlayerController& audioPlayer);

  // The callback runs four seconds later for an eligible bet, and before this method returns for
  // any other.
  void StartJackpotAnimation(Core::Action<> callback);
  void StopJackpotAnimation();
  void CompleteTask();
  void EnableKeypadToaster();

  // Null when the view's node has no JackpotController, so callers have to check it.
  JackpotController* Controller() const { return controller.Get(); }

 private:
  void OnCreate() override;

  Core::Ref<JackpotController> controller;
  Core::Ref<PayTableHandler> handler;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audio;
  // Held from StartJackpotAnimation until CompleteTask; a second start before then would replace
  // it.
  Core::Action<> callback;
};

void RegisterJackpot(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Umberline
