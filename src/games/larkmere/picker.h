/*
 * Splits chest picking between a presenter, which keeps the state of the picks behind
 * ILMPickerModel, and the scene components that draw it. The screen raises OnItemReveal with two
 * numbers, the presenter's OnItemRevealed takes the same pair, and a reply that enters OnReply as
 * text reaches PickCompleted as a typed result. The presenter refers to the view and the view to
 * the model, so RegisterView and Init belong before the first use of the screen. The countdown
 * popup reports back through a callback, the information popup through an event.
 */
#pragma once

// The chest picker: the pick sent to the backend and its reply, and the screen of five pages of nine chests.
#include <cstdint>
#include <string>
#include <vector>

#include "core/container.h"
#include "core/routine.h"
#include "engine/animation/clip_player.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "games/larkmere/collection.h"
#include "games/larkmere/models.h"
#include "host/game_events.h"
#include "host/network_services.h"
#include "host/presentation_services.h"
#include "host/vfx_service.h"
#include "plinth/screens/screen_model.h"
#include "slots/autoplay/autoplay.h"
#include "slots/bets/bet_model.h"
#include "slots/common_features/game_state.h"
#include "slots/gifted_spins/gifted_spins_model.h"
#include "slots/spin/signals.h"
#include "slots/spin/slots_spin_result_parser.h"
#include "slots/spin/spin_service.h"

namespace Qor::Slots::Larkmere {

// Value starts at 0, so an entry that has only its PickType filled in reads as 0 and not as an
// indeterminate number.
struct PickInfo {
  std::string PickType;
  std::int64_t Value = 0;
};

class LMPickerPresenter final : public Core::Object, public ILMPickerModel {
 public:
  // A static constexpr member is implicitly inline, so each source file that includes this header
  // shares one definition and no separate one is needed.
  static constexpr char PickPrefix[] = "pick_";

  // The services taken by reference are kept as references, not owned, so they must outlive the
  // presenter. The screen manager and the three signals are pointers, a form that can also be
  // null.
  LMPickerPresenter(IPickService& picks, IBetModel& bets, Services::Parsers::SlotsSpinResultParser& parser,
                    Qor::Services::ScreenManagerService::IScreenManager* screens, ISpinService& spins,
                    const Modules::Games::PublishPickSuccessSignal* publishPick,
                    const Modules::Games::PublishGameMileStoneCompletedSignal* publishMilestone,
                    SkipSpinResultReceivedAnalyticsSignal* uncounted, Core::Container& container);

  std::int32_t ChestsRevealed() const override { return chestsRevealed; }
  // Replaces the count and does not add to it; the total win setter below works the same way.
  // Setting a win of 500 and then 200 leaves 200, not 700, so a caller that accumulates must read
  // the old value first.
  void SetChestsRevealed(std::int32_t count) override { chestsRevealed = count; }
  // Empties the record of opened chests for every step at once. The revealed count and the win
  // amount stay as they are, so a caller that wants those at zero has to set them too.
  void OnLevelComplete() override { openedChestsData.clear(); }
  // Has no body here, unlike its neighbours: LMPickerView is defined further down, so at this
  // point it is an incomplete type whose methods cannot be called.
  bool IsPickerOpen() const override;
  bool PickerOpenedAtLeastOnce() const override;
  std::int64_t TotalWinAmount() const override { return winAmount; }
  void SetTotalWinAmount(std::int64_t amount) override { winAmount = amount; }
  void RegisterView(LMPickerView& view) override;
  std::vector<ChestDataVo> GetChestDataForStep(std::int32_t stepIndex) const override;
  // Takes the lists by value and moves them in, which replaces the whole record instead of merging
  // with it. Chests recorded before this call are gone afterwards.
  void InitPreviousOpenedChests(std::vector<std::vector<ChestDataVo>> chests) override {
    openedChestsData = std::move(chests);
  }
  bool IsPickCallActive() const override { return isPickCallActive; }
  // A plain flag, not a counter. Setting true twice and false once leaves it false, so overlapping
  // calls are not tracked separately.
  void SetPickCallActive(bool active) override { isPickCallActive = active; }

  // Not an override, so it can't be reached through ILMPickerModel; whoever connects it to the
  // view's OnItemReveal event needs the concrete presenter. The step comes first and the chest
  // second, and since both are plain integers the compiler won't notice a swap.
  void OnItemRevealed(std::int32_t stepIndex, std::int32_t chestIndex);

 private:
  void OnReply(const std::string& text);
  void Release();
  void PickCompleted(const SpinResultPtr& result);
  void TakeChest(const Core::Value& chest, std::int32_t step, std::vector<ChestDataVo>* collected);
  void Report(const SpinResultPtr& result, const GameSessionPtr& session);

  IPickService& picks;
  IBetModel& bets;
  Services::Parsers::SlotsSpinResultParser& parser;
  Qor::Services::ScreenManagerService::IScreenManager* screens;
  ISpinService& spins;
  const Modules::Games::PublishPickSuccessSignal* publishPick;
  const Modules::Games::PublishGameMileStoneCompletedSignal* publishMilestone;
  SkipSpinResultReceivedAnalyticsSignal* uncounted;
  Core::Container& container;
  Core::Ref<LMPickerView> pickerView;
  // The outer list groups the opened chests, and each inner list has the type that
  // GetChestDataForStep returns. It can be shorter than the number of steps, and is empty after
  // OnLevelComplete, so check an index before using it.
  std::vector<std::vector<ChestDataVo>> openedChestsData;
  std::vector<PickInfo> pickInfoList;
  std::int32_t chestsRevealed = 0;
  std::int64_t winAmount = 0;
  std::int64_t winMultiplier = 0;
  bool isPickCallActive = false;
  // Declared last and therefore destroyed first, while the state that its delayed calls may touch
  // still exists. Keep new members above it.
  Core::Scope later{this};
};

// What a chest view is asked to show. It is a separate type from the ChestDataVo kept by the
// presenter, so a field added to one doesn't appear in the other by itself.
struct ChestViewVo {
  std::string Type;
  std::int64_t Reward = 0;
  std::int64_t Prize = 0;
};

class LMPickerChestView final : public Engine::Component {
 public:
  // Goes after the prize number; the leading spaces keep the two apart. The size tag is left open,
  // so as rich text it applies to the sprite and to whatever else is appended after it.
  static constexpr char PrizeTextSuffix[] = "  <size=70%><sprite=0> ";

  static void Describe(Core::TypeTable<LMPickerChestView>& type);
  void UpdateText(const ChestViewVo& vo, bool dim, bool isNewItem);
  void ToggleChestParticles(bool);
  // Only the particles are switched off; the shine has its own switch in EnableDisableShine and is
  // not changed here.
  void OnPopUpClosed() { ToggleChestParticles(false); }
  void EnableDisableShine(bool value);

  Core::Ref<Engine::Label> prizeText;
  Core::Ref<Engine::Label> rewardText;
  Core::Ref<Engine::ClipPlayer> animationComponent;
  float revealAnimationTime = 0.5f;
  Core::Ref<Engine::Node> shineEffect;
  std::vector<Core::Ref<Engine::Node>> particles;
  Core::Ref<Engine::Button> chestButton;
  Core::Ref<Engine::Node> notificationShowPosition;

 private:
  Core::Scope later{this};
};

// The countdown that closes an idle picker.
class LMTimerPopUpView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LMTimerPopUpView>& type);
  void ResetTimerText();
  // The callback receives an integer selection, the same shape that LMPickerView::OnTimerClosed
  // accepts.
  void StartAutoCloseTimer(Core::Action<std::int32_t> onComplete);
  void CloseButtonClicked();
  void OnSelectionMade(std::int32_t selection);

  Core::Ref<Engine::Label> timerText;
  std::int32_t autoCloseTime = 5;

 private:
  // The callback is passed by value so that the routine has its own copy to call later, after
  // StartAutoCloseTimer has returned and its argument is gone.
  Core::Routine Count(Core::Action<std::int32_t> onComplete);
  void Stop();

  Core::Handle autoClose;
  Core::Action<std::int32_t> onPopUpClose;
};

// The super free spins of each step, for any level.
class LMPickerInfoPopUpView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LMPickerInfoPopUpView>& type);
  void Init(ILMDynamicDataModel& data, ILMCollectionModel& collection, Core::Container& container);
  void TogglePopUpState(bool value);
  void Navigate(std::int32_t direction);
  void UpdateWithCurrentLevel(std::int32_t level);

  // Carries true or false, matching the bool that LMPickerView::OnPickerInfoOpened takes, so one
  // handler can serve both opening and closing.
  Core::Event<bool> OnPickerInfoOpened;
  std::vector<Core::Ref<Engine::Node>> groups;
  std::vector<Core::Ref<Engine::Label>> dynamicTexts;
  std::vector<Core::Ref<Engine::Label>> levelNumberTexts;
  Core::Ref<Engine::Label> pageIndexText;
  Core::Ref<Engine::Node> bottomDescText;

 private:
  Core::Ref<ILMDynamicDataModel> data;
  Core::Ref<ILMCollectionModel> collection;
  // The signal pointers start null, and Init is the method that receives the container. Call Init
  // before the popup is toggled or navigated.
  const Modules::Games::PublishScreenOpenSignal* publishOpen = nullptr;
  const Modules::Games::PublishScreenClosedSignal* publishClosed = nullptr;
  const Modules::Games::PublishSlotButtonClickedSignal* publishClick = nullptr;
  std::int32_t currentLevelIndex = 0;
};

// The view's delayed calls are split over three scopes by how long they should live. When adding
// one, decide first whether a closing of the screen should drop it: a call placed in the wrong
// scope either vanishes with the popup or fires on a screen that is no longer open.
class LMPickerView final : public Engine::Component {
 public:
  static constexpr int MAX_STEP_COUNT = 5;
  static constexpr char SpinToCollectMoreText[] = "Spin to collect more   <sprite=0>";
  static constexpr char PopUpIntro[] = "FP_Intro";
  static constexpr char PopUpIdle[] = "FP_Idle";
  static constexpr char PopUpOutro[] = "FP_Outro";
  static constexpr char PopUpDisable[] = "FP_Disable";
  static constexpr char UiInteractionSfxId[] = "ui_interaction";
  static constexpr char WinPopUpSfxId[] = "SFX_Win_Win";
  static constexpr char RegularChestOpenSfxId[] = "SFX_Chest_Is_Opening";
  static constexpr char CollectAllChestSfxId[] = "token_prize_revealed";
  // The pool id and the entry animation below share the same text but are separate constants for
  // separate lookups, so changing one must not be taken to change the other.
  static constexpr char StartBonusPoolId[] = "StartBonus";
  static constexpr char StartBonusEntryAnim[] = "StartBonus";
  static constexpr char StartBonusDisabledAnim[] = "StartBonusDisabled";
  static constexpr char TimerPopUpIntro[] = "TimerIntro";
  static constexpr char TimerPopUpIdle[] = "TimerIdle";
  static constexpr char TimerPopUpExit[] = "TimerOutro";
  static constexpr char TimerPopUpDisable[] = "TimerDisable";

  static void Describe(Core::TypeTable<LMPickerView>& type);
  void Init(ILMPickerModel& picker, ILMDynamicDataModel& data, ILMCollectionModel& collection,
            CommonModules::SlotGameStateManager& gameState, IAutoSpinModel& autoSpins,
            Qor::Services::NetworkServices::IBalanceModel& balance, ILMNotifications& notifications,
            Audio::IAnimationDrivenAudioPlayerController& audio, IPoolManager& pool,
            Core::Container& container);

  void TogglePopupState(bool value);
  void Navigate(std::int32_t direction);
  void RevealChest(std::int32_t index);
  // The value is stored and nothing else happens at this point, so set it before the opening that
  // it should describe.
  void SetPickerTrigger(std::string value) { trigger = std::move(value); }
  // Raises the flag and leaves the buttons themselves untouched, so they change only when code
  // that reads the flag next runs.
  void DisableButtonsOnFeatureTrigger() { disableControls = true; }

  bool IsPickerOpen() const { return isPickerOpen; }
  // Counts up from 0, so any value above 0 means the screen has been opened before, even if it is
  // closed now.
  std::int32_t PickerOpenedCount() const { return pickerOpenedCount; }
  Core::Event<std::int32_t, std::int32_t> OnItemReveal;

  Core::Ref<Engine::ClipPlayer> animationComponent;
  Core::Ref<Engine::Label> characterNameText;
  std::vector<std::string> CharacterNames;
  std::vector<Core::Ref<Engine::Label>> numberOfSpinsTexts;
  std::vector<Core::Ref<Engine::Node>> pageGroups;
  std::vector<Core::Ref<Engine::Node>> paginationGroups;
  std::vector<Engine::Color> colors;
  std::vector<Core::Ref<Engine::Image>> backgroundImages;
  // Held as Own, while the scene parts around it are Ref: the view keeps these sprites itself and
  // merely refers to the others.
  std::vector<Core::Own<Engine::Sprite>> textures;
  Core::Ref<Engine::Image> textureImage;
  std::vector<Core::Ref<LMPickerChestView>> chestViews;
  std::vector<Core::Ref<Engine::Button>> buttonsToDisableOnSelectingAChest;
  std::vector<Core::Ref<Engine::Button>> disabledButtonsOnFeatureTrigger;
  Core::Ref<Engine::Node> pickerCanvas;
  Core::Ref<Engine::Label> levelText;
  Core::Ref<Engine::Node> spinToCollectMoreNotificationParent;
  Core::Ref<Engine::Node> disabledBGGrp;
  Core::Ref<Engine::Node> chestGroup;
  Core::Ref<LMPickerInfoPopUpView> infoPopUpView;
  Core::Ref<Engine::ClipPlayer> timerPopUpAnimation;
  float timerPopUpAppearTime = 12;

  void ShowTimerPopUp();
  void OnPickerInfoOpened(bool open);

 private:
  void ScheduleTimerPopUp();
  void OnTimerClosed(std::int32_t selection);
  void OnPickSuccess(const ChestDataVo& chest);
  void OnPickResponseReceived(const SpinResultPtr& result);
  void UpdateCurrentPage();
  void UpdateChestsWithCurrentPageData();
  void ToggleButtonsInterActivity(bool value);
  void ShowBadge(LMPickerChestView& chest);
  Engine::Vec2 InViewport(Engine::Vec3 world) const;
  void ReturnBadges();
  // These three return 64-bit numbers while currentPageIndex is 32-bit, so convert explicitly
  // where a step is used as a page.
  std::int64_t Step() const;
  std::int64_t Level() const;
  std::int64_t LevelCost() const;

  Core::Ref<ILMPickerModel> picker;
  Core::Ref<ILMDynamicDataModel> data;
  Core::Ref<ILMCollectionModel> collection;
  Core::Ref<CommonModules::SlotGameStateManager> gameState;
  Core::Ref<IAutoSpinModel> autoSpins;
  Core::Ref<Qor::Services::NetworkServices::IBalanceModel> balance;
  Core::Ref<ILMNotifications> notifications;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audio;
  Core::Ref<IPoolManager> pool;
  Modules::FX::IVFXService* effects = nullptr;
  Plinth::ScreenManagement::IScreenModel* screenModel = nullptr;
  Core::Ref<GiftedSpins::IGiftedSpinsModel> giftedSpins;
  const Modules::Games::PublishScreenOpenSignal* publishOpen = nullptr;
  const Modules::Games::PublishScreenClosedSignal* publishClosed = nullptr;
  const Modules::Games::PublishSlotButtonClickedSignal* publishClick = nullptr;
  Core::Ref<ILMWelcomeNotification> welcome;

  std::string trigger;
  bool isPickerOpen = false;
  std::int32_t pickerOpenedCount = 0;
  bool disableControls = false;
  // Badges borrowed from the pool are remembered here so that ReturnBadges can find them again.
  // One that is shown without being listed would never be given back.
  std::vector<Core::Ref<PoolableObjectView>> startBonusInstances;
  std::int32_t currentPageIndex = 0;
  bool listening = false;
  // The screen's own delayed calls, which each opening and closing cancels.
  Core::Scope later{this};
  // Those tied to nothing, which outlive a closing.
  Core::Scope untied{this};
  // Those tied to the countdown popup.
  Core::Scope timerCalls{this};
  bool timerPopupShown = false;
};

// Called from Register. It is declared here and not in register_parts.h because this header
// already exposes the picker's types.
void RegisterPicker(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Larkmere
