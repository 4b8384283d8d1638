/*
 * Runs the chest-picking screen, from the tap on a chest to the tokens paid for it. The view
 * checks the step and the price and raises OnItemReveal; the presenter sends the pick, parses the
 * reply, records the chests and raises OnPickSuccess for each, then OnPickResponseReceived. The
 * view answers with clips, badges and balance credits, and closes itself after a feature trigger
 * or an idle countdown. Closing raises OnPickerSelection with -1, which the flow's waiting task
 * needs to complete. The view must register with the presenter before a pick can be sent.
 */
#include "games/larkmere/picker.h"

#include <algorithm>
#include <set>

#include "core/format.h"
#include "core/json.h"
#include "core/numbers.h"
#include "core/timer.h"
#include "core/type_registry.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene.h"
#include "games/larkmere/data.h"
#include "slots/common_features/win_popup.h"
#include "slots/logging/log.h"
#include "slots/sequences/decisions.h"
#include "slots/sequences/event_task.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::Larkmere {

using namespace LMConstants;
using Logging::Log;
using Qor::Services::NetworkServices::BalanceType;

// The arguments taken as pointers may be null and are tested before each use; those taken by
// reference are required and must outlive the presenter.
LMPickerPresenter::LMPickerPresenter(
    IPickService& picks, IBetModel& bets, Services::Parsers::SlotsSpinResultParser& parser,
    Qor::Services::ScreenManagerService::IScreenManager* screens, ISpinService& spins,
    const Modules::Games::PublishPickSuccessSignal* publishPick,
    const Modules::Games::PublishGameMileStoneCompletedSignal* publishMilestone,
    SkipSpinResultReceivedAnalyticsSignal* uncounted, Core::Container& container)
    : picks(picks),
      bets(bets),
      parser(parser),
      screens(screens),
      spins(spins),
      publishPick(publishPick),
      publishMilestone(publishMilestone),
      uncounted(uncounted),
      container(container) {}

// Answers false until a view has registered, so the flow's conditions can ask at any time.
bool LMPickerPresenter::IsPickerOpen() const {
  return pickerView && pickerView->IsPickerOpen();
}

bool LMPickerPresenter::PickerOpenedAtLeastOnce() const {
  return pickerView && pickerView->PickerOpenedCount() > 0;
}

void LMPickerPresenter::RegisterView(LMPickerView& view) {
  pickerView = view;
  view.OnItemReveal.Add(this, &LMPickerPresenter::OnItemRevealed);
}

// Returns a copy, and an empty list for a step with no record yet, so callers can loop over the
// result without a range check of their own.
std::vector<ChestDataVo> LMPickerPresenter::GetChestDataForStep(std::int32_t stepIndex) const {
  return Core::HasIndex(openedChestsData, stepIndex) ? openedChestsData[static_cast<std::size_t>(stepIndex)]
                                                     : std::vector<ChestDataVo>();
}

// The step is not sent: the backend knows it.
void LMPickerPresenter::OnItemRevealed(std::int32_t, std::int32_t chestIndex) {
  // One request at a time: a reveal that comes while a reply is awaited is dropped, not queued.
  if (isPickCallActive) return;
  if (screens) screens->ShowSpinner("");
  isPickCallActive = true;
  // The chest travels as a suffix of the feature's name: index 4 sends PickPrefix followed by 4.
  picks.RequestCustomFeature(PickPrefix + std::to_string(chestIndex), bets.CurrentCoinValue(),
                             bets.CurrentBaseBet(), bets.IsBigWin(), bets.IsLevelUp(), -1,
                             {this, &LMPickerPresenter::OnReply}, {});
}

// A reply that cannot be handled lets the player pick again, rather than leave the spinner up for good.
void LMPickerPresenter::Release() {
  isPickCallActive = false;
  if (screens) screens->HideSpinner();
}

void LMPickerPresenter::OnReply(const std::string& text) {
  if (text.empty()) return Release();
  Log::DEBUG("OnItemRevealed picker response => {0}", text);
  // Text that is not JSON gives an empty optional, so session stays null and the pick ends in
  // Release below.
  const std::optional<Core::Value> reply = Core::TryParseJson(text);
  GameSessionPtr session;
  try {
    // Accepts a session wrapped in a "data" map as well as a bare one.
    if (reply) session = parser.Parse((*reply)["data"].IsMap() ? (*reply)["data"] : *reply);
  } catch (const std::exception& error) {
    Log::WARNING("The pick's reply cannot be read: {0}", error.what());
  }
  // From here on the first spin result is read without a check, so an empty session must not get
  // past this line.
  if (!session || session->SpinResults.empty()) return Release();
  const SpinResultPtr result = session->SpinResults.front();
  // The session has to be in place before SetNextSpinResult moves on to its result.
  spins.SetGameSession(session);
  if (result->NextGameState == SUPER_FREE_SPINS_GAME_STATE) {
    // The session stays buffered: the next spin requests take its super free spins.
    if (pickerView) pickerView->DisableButtonsOnFeatureTrigger();
  } else {
    // This fires the analytics signal itself, which is therefore not fired again below.
    spins.SetNextSpinResult();
  }
  // The order matters: PickCompleted adds the chests to the win and the pick list, Report reads
  // both, and listeners of OnPickResponseReceived then find the totals up to date.
  PickCompleted(result);
  Report(result, session);
  OnPickResponseReceived.Raise(result);
  if (screens) screens->HideSpinner();
  // The flag is cleared once the reply is handled; the screen keeps its chests locked for a while after a
  // reveal, so no second pick follows at once.
  isPickCallActive = false;
  // Fires just for the super free spins case, where SetNextSpinResult was not called above.
  if (uncounted && result->NextGameState == SUPER_FREE_SPINS_GAME_STATE) uncounted->Fire(result);
}

// Records one chest in the pick list, the win and the step's opened chests. With a null collected
// it is announced at once; otherwise it is put in that list for the caller to announce later.
void LMPickerPresenter::TakeChest(const Core::Value& chest, std::int32_t step,
                                  std::vector<ChestDataVo>* collected) {
  const ChestDataVo vo = ReadChest(chest);
  // The multiplier is optional, and those of several chests in one reply add up: 2 and 3 give 5.
  if (chest[MULTIPLIER_KEY].HasValue()) winMultiplier += ReadInt(chest[MULTIPLIER_KEY]);
  pickInfoList.push_back({vo.Booster, vo.Value});
  // Saturates, so a huge win stops at the limit instead of wrapping to a negative amount.
  winAmount = Core::SaturatingAdd(winAmount, vo.Value);
  ++chestsRevealed;
  // A step equal to the number of lists starts the next one: with two lists, a chest of step 2
  // goes into a third, at index 2.
  if (step >= 0 && step < Core::Count(openedChestsData)) {
    openedChestsData[static_cast<std::size_t>(step)].push_back(vo);
  } else {
    openedChestsData.push_back({vo});
  }
  if (collected) {
    collected->push_back(vo);
  } else {
    OnPickSuccess.Raise(vo);
  }
}

void LMPickerPresenter::PickCompleted(const SpinResultPtr& result) {
  const Core::Value& values = result->GameSpecificValues;
  // The reply's step counts from one and the lists from zero, so a 3 here means index 2. Without a
  // progression map the chests go to step 0.
  const std::int32_t step = values[PROGRESSION_KEY].IsMap()
                                ? Core::Saturate<std::int32_t>(ReadInt(values[PROGRESSION_KEY][STEP_KEY]) - 1)
                                : 0;
  const Core::Value& chests = values[CHESTS];
  if (!chests.IsMap()) return;
  // The chest the player tapped is announced straight away, ahead of those a collect-all brings.
  if (chests[NEW_PICK].IsMap()) TakeChest(chests[NEW_PICK], step, nullptr);
  std::vector<ChestDataVo> collected;
  for (const Core::Value& chest : chests[COLLECT_ALL_PICKS].Items()) TakeChest(chest, step, &collected);
  // The step's checkpoint on the map.
  if (result->NextGameState != BASE_GAME_STATE) ++chestsRevealed;
  if (collected.empty()) return;
  // The collected chests open together 1.2 seconds after the tapped one. The list is moved into
  // the callback because the local one is gone by then.
  Core::After(1.2, {&later, [this, collected = std::move(collected)] {
                      for (const ChestDataVo& chest : collected) OnPickSuccess.Raise(chest);
                    }});
}

// Builds the analytics records for one reply. It must run after PickCompleted, and it empties the
// multiplier and the pick list at the end, so that the next reply reports its own picks.
void LMPickerPresenter::Report(const SpinResultPtr& result, const GameSessionPtr& session) {
  const Core::Value& values = result->GameSpecificValues;
  Modules::Games::SGPickSuccessSignal::SGPickerData record{
      .WinAmount = winAmount, .SpinType = Modules::Games::GameSpinType::Other, .PickWinAmount = winAmount};
  // The bet reported is the progression's average, not the bet now set; without a progression map
  // the field keeps its default.
  if (values[PROGRESSION_KEY].IsMap()) record.BetAmount = ReadInt(values[PROGRESSION_KEY][AVERAGE_BET]);
  std::int64_t freeSpinsWon = 0;
  if (result->NextGameState == SUPER_FREE_SPINS_GAME_STATE) {
    freeSpinsWon = ReadInt(values[FREE_SPINS_KEY]);
    // The win is a running total, so the last spin's value covers the spins before it. A pick of
    // 200 with a last total of 1,500 reports a WinAmount of 1,700, while PickWinAmount stays 200.
    const Core::Value& last = session->SpinResults.back()->GameSpecificValues[RUNNING_TOTAL_WIN_KEY];
    if (last.HasValue()) record.WinAmount = Core::SaturatingAdd(record.WinAmount, ReadInt(last));
    record.SpinType = Modules::Games::GameSpinType::Free;
  }
  Core::Value reward = Core::Value::Array(Core::Value::ItemList());
  for (const PickInfo& info : pickInfoList)
    reward.Add(Core::Value::Map({{"PickType", info.PickType}, {"Value", info.Value}}));
  // The models are looked up here, at the time of use, and not at all when there is no signal to
  // fire.
  if (publishMilestone && *publishMilestone) {
    auto& collection = container.Resolve<ILMCollectionModel>();
    auto& map = container.Resolve<ILMMapModel>();
    auto& bar = container.Resolve<ILMProgressBar>();
    const std::shared_ptr<ProgressionDataVO> progress = collection.CurrentProgressionStatus();
    // In the call below the level counts from one, the average bet fills two arguments, and the
    // last argument is the bar's fill value less the count collected: 50 and 30 give "20".
    const std::string average = std::to_string(progress->AverageBet);
    (*publishMilestone)(
        record.WinAmount, progress->Level + 1, map.CurrentNodeIndex() + chestsRevealed,
        bar.CurrentLevelCollectionCount(), average, average, std::to_string(winMultiplier), freeSpinsWon,
        collection.SpinCounter(), "", "", "", "", Core::ToJson(reward),
        std::to_string(bar.CurrentProgressBarFillValue() - bar.CurrentLevelCollectionCount()));
  }
  if (publishPick && *publishPick) (*publishPick)(record);
  // Cleared after both signals, since the multiplier and the reward list above are made from
  // these.
  winMultiplier = 0;
  pickInfoList.clear();
}

// A chest.

void LMPickerChestView::Describe(Core::TypeTable<LMPickerChestView>& type) {
  using Self = LMPickerChestView;
  type.Base<Component>()
      .Field("prizeText", &Self::prizeText)
      .Field("rewardText", &Self::rewardText)
      .Field("animationComponent", &Self::animationComponent)
      .Field("revealAnimationTime", &Self::revealAnimationTime)
      .Field("shineEffect", &Self::shineEffect)
      .Field("particles", &Self::particles)
      .Field("chestButton", &Self::chestButton)
      .Field("notificationShowPosition", &Self::notificationShowPosition);
}

void LMPickerChestView::ToggleChestParticles(bool) {
  for (const Core::Ref<Engine::Node>& particle : particles) {
    if (particle) particle->SetActive(false);
  }
}

void LMPickerChestView::EnableDisableShine(bool value) {
  if (shineEffect) shineEffect->SetActive(value);
}

// Draws a chest in one of its states: newly opened, on a page not yet reached (dim), opened
// earlier or still closed. The texts and the button are set even when there is no clip player.
void LMPickerChestView::UpdateText(const ChestViewVo& vo, bool dim, bool isNewItem) {
  // A prize of 0 leaves the label as it is; OnPickSuccess passes 0 to change the reward alone.
  if (vo.Prize > 0 && prizeText)
    prizeText->text = Utils::FormattingTools::FormatBMKC(vo.Prize) + PrizeTextSuffix;
  if (rewardText) rewardText->text = LMFormatter::FormatBMKC(vo.Reward);
  // A dimmed chest cannot be tapped, which keeps picks off pages ahead of the current step.
  if (chestButton) chestButton->SetInteractable(!dim);
  if (!animationComponent) return;
  if (isNewItem) {
    animationComponent->Play(CHEST_REVEAL_ANIMATION);
    // Drops the follow-up of an earlier reveal, which could cut into this one with the loop clip.
    later.Clear();
    Core::After(revealAnimationTime, {&later, [this] {
                                        if (animationComponent)
                                          animationComponent->Play(CHEST_LOOP_ANIMATION);
                                      }});
    // Leaves before the branches below, whose clips would replace the reveal at once.
    return;
  }
  if (dim) {
    animationComponent->Play(CHEST_DIM_ANIMATION);
  } else if (vo.Type == TOKENS) {
    // A token chest with no reward is one not opened yet: UpdateChestsWithCurrentPageData passes 0
    // for those, and they idle.
    animationComponent->Play(vo.Reward > 0 ? CHEST_LOOP_ANIMATION : CHEST_IDLE_ANIMATION);
  } else {
    ToggleChestParticles(false);
    animationComponent->Play(CHEST_LOOP_ANIMATION);
  }
}

// The screen.

void LMPickerView::Describe(Core::TypeTable<LMPickerView>& type) {
  using Self = LMPickerView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Method("TogglePopupState", &Self::TogglePopupState)
      .Method("Navigate", &Self::Navigate)
      .Method("RevealChest", &Self::RevealChest)
      .Method("SetPickerTrigger", &Self::SetPickerTrigger)
      .Method("DisableButtonsOnFeatureTrigger", &Self::DisableButtonsOnFeatureTrigger)
      .Field("animationComponent", &Self::animationComponent)
      .Field("characterNameText", &Self::characterNameText)
      .Field("CharacterNames", &Self::CharacterNames)
      .Field("numberOfSpinsTexts", &Self::numberOfSpinsTexts)
      .Field("pageGroups", &Self::pageGroups)
      .Field("paginationGroups", &Self::paginationGroups)
      .Field("colors", &Self::colors)
      .Field("backgroundImages", &Self::backgroundImages)
      .Field("textures", &Self::textures)
      .Field("textureImage", &Self::textureImage)
      .Field("chestViews", &Self::chestViews)
      .Field("buttonsToDisableOnSelectingAChest", &Self::buttonsToDisableOnSelectingAChest)
      .Field("disabledButtonsOnFeatureTrigger", &Self::disabledButtonsOnFeatureTrigger)
      .Field("pickerCanvas", &Self::pickerCanvas)
      .Field("levelText", &Self::levelText)
      .Field("spinToCollectMoreNotificationParent", &Self::spinToCollectMoreNotificationParent)
      .Field("disabledBGGrp", &Self::disabledBGGrp)
      .Field("chestGroup", &Self::chestGroup)
      .Field("infoPopUpView", &Self::infoPopUpView)
      .Field("timerPopUpAnimation", &Self::timerPopUpAnimation)
      .Field("timerPopUpAppearTime", &Self::timerPopUpAppearTime);
}

// Stores the services and ties the view to the picker model. Those asked for with TryResolve are
// optional, so each use of them needs a null check; the rest are used without one.
void LMPickerView::Init(ILMPickerModel& pickerModel, ILMDynamicDataModel& dataModel,
                        ILMCollectionModel& collectionModel, CommonModules::SlotGameStateManager& state,
                        IAutoSpinModel& autoSpinModel,
                        Qor::Services::NetworkServices::IBalanceModel& balanceModel, ILMNotifications& bubble,
                        Audio::IAnimationDrivenAudioPlayerController& player, IPoolManager& pools,
                        Core::Container& container) {
  picker = pickerModel;
  data = dataModel;
  collection = collectionModel;
  gameState = state;
  autoSpins = autoSpinModel;
  balance = balanceModel;
  notifications = bubble;
  audio = player;
  pool = pools;
  if (auto* gifted = container.TryResolve<GiftedSpins::IGiftedSpinsModel>()) giftedSpins = *gifted;
  publishOpen = container.TryResolve<Modules::Games::PublishScreenOpenSignal>();
  publishClosed = container.TryResolve<Modules::Games::PublishScreenClosedSignal>();
  publishClick = container.TryResolve<Modules::Games::PublishSlotButtonClickedSignal>();
  if (auto* notification = container.TryResolve<ILMWelcomeNotification>()) welcome = *notification;
  effects = container.TryResolve<Modules::FX::IVFXService>();
  screenModel = container.TryResolve<Plinth::ScreenManagement::IScreenModel>();
  // Gives the presenter the view, which lets it hear OnItemReveal; without it a tapped chest would
  // send nothing.
  pickerModel.RegisterView(*this);
  pickerModel.OnPickSuccess.Add(this, &LMPickerView::OnPickSuccess);
  if (infoPopUpView) infoPopUpView->OnPickerInfoOpened.Add(this, &LMPickerView::OnPickerInfoOpened);
  isPickerOpen = false;
  if (pickerCanvas) pickerCanvas->SetActive(false);
}

// Read from the model on each call, so a step gained by a pick counts at once. There must be a
// current status, as the pointer is not tested.
std::int64_t LMPickerView::Step() const {
  return collection->CurrentProgressionStatus()->Step;
}

std::int64_t LMPickerView::Level() const {
  return collection->CurrentProgressionStatus()->Level;
}

// The price of a chest on the page now shown, at the player's level. It is 0 when the page has no
// price table or the level lies outside it.
std::int64_t LMPickerView::LevelCost() const {
  const ProgressionDataVo page = data->GetProgressionDataForStep(currentPageIndex);
  return page.Size && Core::HasIndex(*page.Size, Level()) ? (*page.Size)[static_cast<std::size_t>(Level())]
                                                          : 0;
}

void LMPickerView::TogglePopupState(bool value) {
  // Opening and closing are both refused during auto spins or gifted spins, or while the game is
  // not idle; the state and the event listeners then stay as they were.
  if (autoSpins->IsAutoSpins() || (giftedSpins && giftedSpins->IsGiftedSpins()) ||
      gameState->SlotGameState != CommonModules::SlotGameState::Idle)
    return;
  isPickerOpen = value;
  // Drops the calls still waiting from before, among them a delayed hide of the canvas from a
  // close just made.
  later.Clear();
  audio->PlayOneShotClip(UiInteractionSfxId);
  if (value) {
    ScheduleTimerPopUp();
    if (publishOpen && *publishOpen) (*publishOpen)("picker_screen");
    if (publishClick && *publishClick) (*publishClick)(trigger, trigger);
    if (levelText) levelText->text = Core::Format("LEVEL {0}", Level() + 1);
    if (pickerCanvas) pickerCanvas->SetActive(true);
    if (welcome) welcome->HideNotification();
    // Needed on each opening, because the Clear above may have dropped the call that was to unlock
    // the buttons after a pick.
    ToggleButtonsInterActivity(true);
    // The flag keeps a second opening without a close between from adding the handler twice; the
    // close below removes it the same way.
    if (!std::exchange(listening, true))
      picker->OnPickResponseReceived.Add(this, &LMPickerView::OnPickResponseReceived);
    picker->OnPickerOpened.Raise();
  } else {
    timerCalls.Clear();
    if (publishClosed && *publishClosed) (*publishClosed)("picker_screen");
    // Ends the hold on disabledButtonsOnFeatureTrigger, so that the next opening can enable those
    // buttons again.
    disableControls = false;
    timerPopupShown = false;
    for (const Core::Ref<LMPickerChestView>& chest : chestViews) {
      if (chest) chest->ToggleChestParticles(false);
    }
    ReturnBadges();
    // What a reply left pending is settled now: its chests are already credited one by one.
    picker->SetTotalWinAmount(0);
    picker->SetPickCallActive(false);
    // The canvas stays up for 1.15 seconds so that the outro can be seen; the test covers a screen
    // opened again in the meantime.
    Core::After(1.15, {&later, [this] {
                         if (pickerCanvas && !isPickerOpen) pickerCanvas->SetActive(false);
                       }});
    // Counted on closing, so a screen open for the first time does not count yet.
    ++pickerOpenedCount;
    if (std::exchange(listening, false))
      picker->OnPickResponseReceived.Remove(this, &LMPickerView::OnPickResponseReceived);
    // LMWaitForPickerCompletionTask waits for this -1 and lets the flow go on.
    picker->OnPickerSelection.Raise(-1);
  }
  std::set<std::int32_t> opened;
  // The shine goes to the chests that the current step has not opened, as those are still on
  // offer.
  for (const ChestDataVo& chest : picker->GetChestDataForStep(Core::Saturate<std::int32_t>(Step())))
    opened.insert(chest.Index);
  for (std::int32_t index = 0; index < Core::Count(chestViews); ++index) {
    if (!opened.contains(index) && chestViews[static_cast<std::size_t>(index)])
      chestViews[static_cast<std::size_t>(index)]->EnableDisableShine(true);
  }
  // Each toggle returns to the player's own page. The clamp is for a step past the last page,
  // which would otherwise index beyond the page data.
  currentPageIndex = Core::Saturate<std::int32_t>(std::clamp<std::int64_t>(Step(), 0, MAX_STEP_COUNT - 1));
  if (value) UpdateCurrentPage();
  if (animationComponent) animationComponent->Play(value ? PopUpIntro : PopUpOutro);
}

// Fills the page with the step's name, colours and free spin count, then its chests. Lists shorter
// than the page index are skipped, and what they would set keeps its last look.
void LMPickerView::UpdateCurrentPage() {
  const ProgressionDataVo page = data->GetProgressionDataForStep(currentPageIndex);
  for (const Core::Ref<Engine::Label>& text : numberOfSpinsTexts) {
    if (text) text->text = std::to_string(page.GetFreeSpinCountForLevel(Level()));
  }
  if (characterNameText && Core::HasIndex(CharacterNames, currentPageIndex))
    characterNameText->text = CharacterNames[static_cast<std::size_t>(currentPageIndex)];
  for (std::int32_t index = 0; index < Core::Count(pageGroups); ++index) {
    // Exactly one group matches the page, so the same loop shows it and hides the others.
    if (pageGroups[static_cast<std::size_t>(index)])
      pageGroups[static_cast<std::size_t>(index)]->SetActive(index == currentPageIndex);
  }
  for (std::int32_t index = 0; index < Core::Count(paginationGroups); ++index) {
    if (paginationGroups[static_cast<std::size_t>(index)])
      paginationGroups[static_cast<std::size_t>(index)]->SetActive(index == currentPageIndex);
  }
  if (Core::HasIndex(colors, currentPageIndex)) {
    for (const Core::Ref<Engine::Image>& image : backgroundImages) {
      if (image) image->color = colors[static_cast<std::size_t>(currentPageIndex)];
    }
  }
  if (textureImage && Core::HasIndex(textures, currentPageIndex))
    textureImage->sprite = textures[static_cast<std::size_t>(currentPageIndex)];
  UpdateChestsWithCurrentPageData();
}

void LMPickerView::UpdateChestsWithCurrentPageData() {
  // Pages ahead of the player's step are dimmed: at step 2, page 3 is dim and pages 0 to 2 are
  // not.
  const bool dim = Step() < currentPageIndex;
  if (disabledBGGrp) disabledBGGrp->SetActive(dim);
  const std::int64_t cost = LevelCost();
  std::set<std::int32_t> used;
  for (const ChestDataVo& chest : picker->GetChestDataForStep(currentPageIndex)) {
    // The index comes from the backend's reply, so one without a view here is passed over.
    if (!Core::HasIndex(chestViews, chest.Index) || !chestViews[static_cast<std::size_t>(chest.Index)])
      continue;
    used.insert(chest.Index);
    chestViews[static_cast<std::size_t>(chest.Index)]->UpdateText({chest.Booster, chest.Value, cost}, dim,
                                                                  false);
  }
  for (std::int32_t index = 0; index < Core::Count(chestViews); ++index) {
    // Chests not drawn by the first loop are closed ones, drawn below with a reward of 0.
    if (used.contains(index) || !chestViews[static_cast<std::size_t>(index)]) continue;
    chestViews[static_cast<std::size_t>(index)]->UpdateText({TOKENS, 0, cost}, dim, false);
  }
}

void LMPickerView::Navigate(std::int32_t direction) {
  // Turning a page counts as activity and starts the idle wait over, unless the countdown popup
  // has been shown already since the screen opened.
  if (!timerPopupShown) ScheduleTimerPopUp();
  if (direction == -1) {
    --currentPageIndex;
  } else if (direction == 1) {
    ++currentPageIndex;
  }
  if (publishClick && *publishClick)
    (*publishClick)(direction == -1 ? "picker_screen_left" : "picker_screen_right", trigger);
  // The pages wrap: going right from the last leads to 0, and going left from 0 leads to the last.
  if (currentPageIndex > MAX_STEP_COUNT - 1) currentPageIndex = 0;
  if (currentPageIndex < 0) currentPageIndex = MAX_STEP_COUNT - 1;
  if (Step() < currentPageIndex && animationComponent) animationComponent->Play(PopUpIdle);
  UpdateCurrentPage();
}

// The chest is picked for the current step whatever page shows; one that the step has opened already is not
// on offer, and is not sent.
void LMPickerView::RevealChest(std::int32_t index) {
  // A tap stops the idle wait; the reply to the pick starts it again if the game stays in its base
  // state.
  timerCalls.Clear();
  const std::int32_t step =
      Core::Saturate<std::int32_t>(std::clamp<std::int64_t>(Step(), 0, MAX_STEP_COUNT - 1));
  if (std::ranges::any_of(picker->GetChestDataForStep(step),
                          [index](const ChestDataVo& chest) { return chest.Index == index; }))
    return;
  // With too little currency the pick stops here: a bubble at the chest asks for more spins, and
  // no button is locked.
  if (collection->CurrentProgressionStatus()->Currency < LevelCost()) {
    if (Core::HasIndex(chestViews, index) && chestViews[static_cast<std::size_t>(index)] &&
        chestViews[static_cast<std::size_t>(index)]->notificationShowPosition) {
      notifications->ShowNotificationAtPosition(
          chestViews[static_cast<std::size_t>(index)]->notificationShowPosition->Position(),
          spinToCollectMoreNotificationParent.Get(), SpinToCollectMoreText, index == 8, 1);
    }
    return;
  }
  // Locks the buttons until OnPickSuccess unlocks them, so that no second chest is tapped while
  // the reply is awaited.
  ToggleButtonsInterActivity(false);
  // A 1 reports a pick; the task that waits for the screen to close ignores it.
  picker->OnPickerSelection.Raise(1);
  OnItemReveal.Raise(currentPageIndex, index);
}

void LMPickerView::ToggleButtonsInterActivity(bool value) {
  for (const Core::Ref<Engine::Button>& button : buttonsToDisableOnSelectingAChest) {
    if (button) button->SetInteractable(value);
  }
  // Comes second on purpose of order: a button in both lists ends with this loop's state, which
  // stays off while disableControls is set, whatever value says.
  for (const Core::Ref<Engine::Button>& button : disabledButtonsOnFeatureTrigger) {
    if (button) button->SetInteractable(disableControls ? false : value);
  }
}

void LMPickerView::OnPickSuccess(const ChestDataVo& chest) {
  // Set before the index check, so the buttons unlock after 3 seconds even when the chest has no
  // view here.
  Core::After(3, {&later, [this] { ToggleButtonsInterActivity(true); }});
  if (!Core::HasIndex(chestViews, chest.Index) || !chestViews[static_cast<std::size_t>(chest.Index)]) return;
  LMPickerChestView& view = *chestViews[static_cast<std::size_t>(chest.Index)];
  audio->PlayOneShotClip(chest.Booster == TOKENS ? RegularChestOpenSfxId : CollectAllChestSfxId);
  // Step and page are compared as for the other chests, and the last argument makes this the one
  // that plays the reveal.
  view.UpdateText({chest.Booster, chest.Value, 0}, Step() < currentPageIndex, true);
  view.EnableDisableShine(false);
  audio->PlayOneShotClip(WinPopUpSfxId);
  // Just the chests that hold something other than tokens get a badge.
  if (chest.Booster != TOKENS)
    Core::After(0.5, {&untied, [this, chestView = Core::Ref<LMPickerChestView>(view)] {
                        // Half a second has passed, so the chest's reference is tested before use.
                        if (chestView) ShowBadge(*chestView);
                      }});
  // The chest's tokens fly from it to the balance, which the title credits itself, the backend having paid
  // them as a feature win.
  Core::After(1, {&untied, [this, value = chest.Value, chestView = Core::Ref<LMPickerChestView>(view)] {
                    if (effects && chestView)
                      effects->RequestViewportRelativeVFX(InViewport(chestView->GetNode().Position()),
                                                          Modules::FX::VFXType::Tokens);
                    // The call hangs on untied, not on later: closing the screen clears later, and
                    // the player would lose the credit.
                    if (value > 0) balance->AddToBalance(value, BalanceType::token);
                  }});
}

// Where a point of the screen lies in the viewport, through its canvas's camera or the app's; canvases that
// no camera draws lie on the screen as they are.
Engine::Vec2 LMPickerView::InViewport(Engine::Vec3 world) const {
  const auto* canvas = pickerCanvas ? pickerCanvas->GetInParents<Engine::Canvas>() : nullptr;
  // A canvas without a camera of its own falls back to the app's camera below.
  const Engine::Camera* camera = canvas && canvas->worldCamera ? canvas->worldCamera.Get() : nullptr;
  if (camera == nullptr && screenModel) camera = screenModel->RenderCamera();
  if (camera) return Engine::Vec2(camera->WorldToViewport(world));
  // Takes the point as an offset from the middle of the view: in a view of 1000 by 500, the point
  // (250, -125) gives (0.75, 0.25).
  return Engine::Vec2(world) / Engine::Scene::Current().ViewSize() + 0.5f;
}

// Every badge shown goes back to its pool when the screen closes.
void LMPickerView::ShowBadge(LMPickerChestView& chest) {
  // The pool may have none to give; the chest then goes without a badge.
  PoolableObjectView* badge = pool->GetFromPool(StartBonusPoolId);
  if (badge == nullptr) return;
  startBonusInstances.emplace_back(*badge);
  // The parent is set first, since the position and scale that follow are relative to it. They are
  // reset because a pooled badge can still carry those of its last use.
  badge->GetNode().SetParent(&chest.GetNode());
  badge->GetNode().SetLocalPosition(Engine::Vec3(0));
  badge->GetNode().SetLocalScale({1, 1, 1});
  badge->GetNode().SetActive(true);
  if (auto* clips = badge->GetNode().Get<Engine::ClipPlayer>()) clips->Play(StartBonusEntryAnim);
}

void LMPickerView::ReturnBadges() {
  for (const Core::Ref<PoolableObjectView>& badge : startBonusInstances) {
    if (!badge) continue;
    if (auto* clips = badge->GetNode().Get<Engine::ClipPlayer>()) clips->Play(StartBonusDisabledAnim);
    badge->GetNode().SetActive(false);
    badge->SendToPool();
  }
  // Forgetting the badges keeps the next close from sending them to the pool a second time.
  startBonusInstances.clear();
}

void LMPickerView::OnPickResponseReceived(const SpinResultPtr& result) {
  // OnPickSuccess credits the chests one by one, so the total is set to 0 here; otherwise
  // LMShowPickerWinPopUpTask would pay the same win again. A close within the 2 seconds drops this
  // call but does the same work itself.
  if (picker->TotalWinAmount() >= 1) {
    Core::After(2, {&later, [this] {
                      picker->SetTotalWinAmount(0);
                      picker->SetPickCallActive(false);
                    }});
  }
  timerCalls.Clear();
  // A pick that leads out of the base game closes the screen, after 3 seconds in which the reveal
  // can be seen. In the base game the player may go on, and the idle wait starts over.
  if (result->NextGameState != BASE_GAME_STATE) {
    Core::After(3, {&later, [this] { TogglePopupState(false); }});
  } else {
    ScheduleTimerPopUp();
  }
}

// Clearing first leaves one wait at a time; without it each page turned would add another popup.
void LMPickerView::ScheduleTimerPopUp() {
  timerCalls.Clear();
  Core::After(timerPopUpAppearTime, {&timerCalls, [this] { ShowTimerPopUp(); }});
}

void LMPickerView::ShowTimerPopUp() {
  // Set even when there is no popup to play, so Navigate and OnPickerInfoOpened stop scheduling it
  // until the screen is closed.
  timerPopupShown = true;
  if (!timerPopUpAnimation) return;
  timerPopUpAnimation->Play(TimerPopUpIntro);
  if (auto* timer = timerPopUpAnimation->GetNode().Get<LMTimerPopUpView>()) timer->ResetTimerText();
  Core::After(1, {&untied, [this] {
                    // The call is on untied, which closing does not clear, so a screen closed
                    // during the intro has to be caught here.
                    if (!isPickerOpen) return;
                    // The chests make way for the countdown; OnTimerClosed brings them back
                    // whichever answer comes.
                    if (chestGroup) chestGroup->SetActive(false);
                    if (!timerPopUpAnimation) return;
                    timerPopUpAnimation->Play(TimerPopUpIdle);
                    if (auto* view = timerPopUpAnimation->GetNode().Get<LMTimerPopUpView>())
                      view->StartAutoCloseTimer({this, &LMPickerView::OnTimerClosed});
                  }});
}

// Takes the countdown's answer: -1 closes the screen, and any other value lets the player stay.
void LMPickerView::OnTimerClosed(std::int32_t selection) {
  if (timerPopUpAnimation) timerPopUpAnimation->Play(TimerPopUpExit);
  Core::After(0.5, {&untied, [this] {
                      if (timerPopUpAnimation) timerPopUpAnimation->Play(TimerPopUpDisable);
                    }});
  if (selection == -1) {
    // Comes after the Disable clip at 0.5 seconds, so the popup is gone before the screen's own
    // outro starts.
    Core::After(0.7, {&untied, [this] { TogglePopupState(false); }});
  } else {
    // The idle wait is not restarted here; the reply to the next pick does that.
    timerCalls.Clear();
  }
  if (chestGroup) chestGroup->SetActive(true);
}

// Reading the info page does not count as idling: the wait stops while it is open and starts from
// zero when it closes, if the popup has not been shown.
void LMPickerView::OnPickerInfoOpened(bool open) {
  if (open) {
    timerCalls.Clear();
    if (animationComponent) animationComponent->Play(PopUpDisable);
    return;
  }
  if (!timerPopupShown) ScheduleTimerPopUp();
  if (animationComponent) animationComponent->Play(PopUpIdle);
}

// The countdown.

void LMTimerPopUpView::Describe(Core::TypeTable<LMTimerPopUpView>& type) {
  using Self = LMTimerPopUpView;
  type.Base<Component>()
      .Method("CloseButtonClicked", &Self::CloseButtonClicked)
      .Method("OnSelectionMade", &Self::OnSelectionMade)
      .Field("timerText", &Self::timerText)
      .Field("autoCloseTime", &Self::autoCloseTime);
}

void LMTimerPopUpView::ResetTimerText() {
  // The format puts a zero before the number, so autoCloseTime has to be a single digit: 5 reads
  // 00:05.
  if (timerText) timerText->text = Core::Format("00:0{0}", autoCloseTime);
}

void LMTimerPopUpView::StartAutoCloseTimer(Core::Action<std::int32_t> onComplete) {
  // A count still running would go on writing to the label and later give a second answer, so it
  // is cancelled first.
  autoClose.Cancel();
  autoClose = Core::StartRoutine(this, Count(std::move(onComplete)));
}

// The last value shown is 1: 00:00 never is.
Core::Routine LMTimerPopUpView::Count(Core::Action<std::int32_t> onComplete) {
  // Kept for the popup's buttons, which answer through the same callback.
  onPopUpClose = onComplete;
  // With an autoCloseTime of 5 the label goes from 00:05 to 00:01, a second each, and the answer
  // comes after 5 seconds.
  for (std::int32_t left = autoCloseTime; left > 0; --left) {
    if (timerText) timerText->text = Core::Format("00:0{0}", left);
    co_await Core::Seconds(1);
  }
  // Running out gives the same -1 as the close button.
  if (onComplete) onComplete(-1);
}

void LMTimerPopUpView::Stop() {
  autoClose.Cancel();
}

void LMTimerPopUpView::CloseButtonClicked() {
  // Cancelling before the answer keeps the count from giving its own -1 afterwards.
  Stop();
  if (onPopUpClose) onPopUpClose(-1);
}

// Passes the button's value on as it is; OnTimerClosed closes the screen for -1 alone.
void LMTimerPopUpView::OnSelectionMade(std::int32_t selection) {
  Stop();
  if (onPopUpClose) onPopUpClose(selection);
}

// The info popup.

void LMPickerInfoPopUpView::Describe(Core::TypeTable<LMPickerInfoPopUpView>& type) {
  using Self = LMPickerInfoPopUpView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Method("TogglePopUpState", &Self::TogglePopUpState)
      .Method("Navigate", &Self::Navigate)
      .Field("groups", &Self::groups)
      .Field("dynamicTexts", &Self::dynamicTexts)
      .Field("levelNumberTexts", &Self::levelNumberTexts)
      .Field("pageIndexText", &Self::pageIndexText)
      .Field("bottomDescText", &Self::bottomDescText);
}

// The three signals are optional and tested before they are fired, while the two models are
// required.
void LMPickerInfoPopUpView::Init(ILMDynamicDataModel& dataModel, ILMCollectionModel& collectionModel,
                                 Core::Container& container) {
  data = dataModel;
  collection = collectionModel;
  publishOpen = container.TryResolve<Modules::Games::PublishScreenOpenSignal>();
  publishClosed = container.TryResolve<Modules::Games::PublishScreenClosedSignal>();
  publishClick = container.TryResolve<Modules::Games::PublishSlotButtonClickedSignal>();
}

void LMPickerInfoPopUpView::TogglePopUpState(bool value) {
  // Tells the picker screen first, which stops its idle wait on true and restarts it on false.
  OnPickerInfoOpened.Raise(value);
  if (value) {
    if (publishClick && *publishClick) (*publishClick)("picker_screen_info", "picker_screen_info");
    if (publishOpen && *publishOpen) (*publishOpen)("picker_screen_info");
  } else if (publishClosed && *publishClosed) {
    (*publishClosed)("picker_screen_info");
  }
  for (const Core::Ref<Engine::Node>& group : groups) {
    if (group) group->SetActive(value);
  }
  // Each toggle goes back to the player's own level, whatever level was last browsed.
  currentLevelIndex = Core::Saturate<std::int32_t>(collection->CurrentProgressionStatus()->Level);
  UpdateWithCurrentLevel(currentLevelIndex);
}

void LMPickerInfoPopUpView::UpdateWithCurrentLevel(std::int32_t level) {
  const std::int64_t total = data->TotalLevelsCount();
  // The bottom note belongs to the last level: with 10 levels it shows at index 9, where the page
  // text reads 10/10.
  if (bottomDescText) bottomDescText->SetActive(level + 1 == total);
  if (pageIndexText) pageIndexText->text = Core::Format("{0}/{1}", level + 1, total);
  for (const Core::Ref<Engine::Label>& text : levelNumberTexts) {
    if (text) text->text = "Level " + std::to_string(level + 1);
  }
  const std::vector<std::int64_t> counts = data->GetFreeSpinCountsForLevel(level);
  // Stops at the shorter list; labels beyond the counts keep their text.
  for (std::size_t index = 0; index < std::min(dynamicTexts.size(), counts.size()); ++index) {
    if (dynamicTexts[index]) dynamicTexts[index]->text = std::to_string(counts[index]);
  }
}

void LMPickerInfoPopUpView::Navigate(std::int32_t direction) {
  const std::int32_t total = Core::Saturate<std::int32_t>(data->TotalLevelsCount());
  // Any direction other than 1 goes back one level.
  currentLevelIndex += direction == 1 ? 1 : -1;
  // Wraps at both ends: with 10 levels, 9 goes on to 0 and 0 goes back to 9. The max keeps the
  // index at 0 when there are no levels.
  if (currentLevelIndex >= total) currentLevelIndex = 0;
  if (currentLevelIndex < 0) currentLevelIndex = std::max(total - 1, 0);
  UpdateWithCurrentLevel(currentLevelIndex);
}

// The flow's steps.

namespace {

// Pays the win the picker still holds and shows it in a popup. The flow waits until the popup
// calls back.
class LMShowPickerWinPopUpTask final : public Sequences::AbstractTask {
 public:
  LMShowPickerWinPopUpTask(ILMPickerModel& picker, CommonModules::IWinPopupModel* popups,
                           Qor::Services::NetworkServices::IBalanceModel& balance)
      : picker(picker), popups(popups), balance(balance) {}
  void Execute() override {
    const std::int64_t amount = picker.TotalWinAmount();
    // With no win or no popup model the task completes at once, and the balance and the total stay
    // untouched.
    if (amount < 1 || popups == nullptr) return Complete();
    balance.AddToBalance(amount, BalanceType::token);
    // Zeroed as soon as it is paid, so running the task again does not pay it twice; amount still
    // holds the sum for the popup.
    picker.SetTotalWinAmount(0);
    popups->ShowFeaturePopup(0, amount, {this, [this] { Complete(); }});
  }

 private:
  ILMPickerModel& picker;
  CommonModules::IWinPopupModel* popups;
  Qor::Services::NetworkServices::IBalanceModel& balance;
};

// Holds the flow until the picker screen closes.
class LMWaitForPickerCompletionTask final : public Sequences::EventTask {
 public:
  explicit LMWaitForPickerCompletionTask(ILMPickerModel& picker) : picker(picker) {}

 private:
  void Wait() override {
    picker.OnPickerSelection.Add(&waiting, [this](std::int32_t selection) {
      // RevealChest raises 1 for each pick, which must not end the wait.
      if (selection != -1) return;
      // Stops listening before completing, so a later close does not complete the task again.
      waiting.Clear();
      Complete();
    });
  }
  ILMPickerModel& picker;
  Core::Scope waiting{this};
};

// Lets the flow branch on whether the screen has been used; the view counts a visit when it ends.
class LMIsPickerOpenedAtLeastOnceCondition final : public Sequences::AbstractCondition {
 public:
  explicit LMIsPickerOpenedAtLeastOnceCondition(ILMPickerModel& picker) : picker(picker) {}
  bool isMet() override { return picker.PickerOpenedAtLeastOnce(); }

 private:
  ILMPickerModel& picker;
};

class LMIsPickerScreenOpenCondition final : public Sequences::AbstractCondition {
 public:
  explicit LMIsPickerScreenOpenCondition(ILMPickerModel& picker) : picker(picker) {}
  bool isMet() override { return picker.IsPickerOpen(); }

 private:
  ILMPickerModel& picker;
};

}  // namespace

// The strings are the names the tasks and conditions are registered under. One of them,
// LMIsPickerOpenedAtLeastOnce, lacks the ending of its class name, so a search for the class will
// not find its uses by name.
void RegisterPicker(Core::TypeRegistry& registry) {
  registry.Add<LMPickerChestView, LMPickerView, LMTimerPopUpView, LMPickerInfoPopUpView>();
  RFKTask<LMShowPickerWinPopUpTask>(registry, "LMShowPickerWinPopUpTask");
  RFKTask<LMWaitForPickerCompletionTask>(registry, "LMWaitForPickerCompletionTask");
  RFKCondition<LMIsPickerOpenedAtLeastOnceCondition>(registry, "LMIsPickerOpenedAtLeastOnce");
  RFKCondition<LMIsPickerScreenOpenCondition>(registry, "LMIsPickerScreenOpenCondition");
}

}  // namespace Qor::Slots::Larkmere
