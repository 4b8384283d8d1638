#include "games/marram_path/register.h"

#include <algorithm>

#include "core/format.h"
#include "core/json.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/text.h"
#include "core/type_registry.h"
#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "engine/scene/context.h"
#include "engine/ui/widgets.h"
#include "games/marram_path/features.h"
#include "games/marram_path/journey.h"
#include "games/marram_path/presentation.h"
#include "host/game_events.h"
#include "slots/animation/wait_tasks.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/installers/module_installer.h"
#include "slots/reels/reels_model.h"
#include "slots/sequences/event_task.h"
#include "slots/sequences/registry.h"
#include "slots/spin/signals.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::MarramPath {
namespace {

using Qor::Services::NetworkServices::IBalanceModel;

// The picker.

class MRPPickerFeatureView;

class IMRPPickerModel {
 public:
  virtual ~IMRPPickerModel() = default;
  virtual void RegisterView(MRPPickerFeatureView& view) = 0;
  virtual bool IsPickerTriggered() const = 0;
  virtual void ShowPickerScreen() = 0;
  virtual std::int32_t TotalPicks() const = 0;
  virtual std::optional<PickObjectInfoVO> GetPickInfo() = 0;
  virtual void HidePickerScreen() = 0;
  virtual PrizeWinType GetCurrentPickerWinType() const = 0;
  virtual std::int64_t GetTotalTokenWin() const = 0;
  virtual std::vector<PickObjectInfoVO> GetListOfBooster() const = 0;
  // The picks for analytics: a compact JSON array of {"Pick": text}.
  virtual std::string GetPickerRewardAsString() const = 0;

  Core::Event<> OnShowPickerScreen;
  Core::Event<> OnHidePickerScreen;
  Core::Event<std::int32_t> OnItemPicked;
  Core::Event<> OnAllPicksCompleted;
  Core::Event<float> OnAutoPickTimerUpdated;
  Core::Callback<void()> OnFeatureChoreographyCompleted;
};

class MRPPickerFeatureView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MRPPickerFeatureView>& type) {
    using Self = MRPPickerFeatureView;
    type.Base<Component>()
        .Inject(&Self::Init)
        .Field("pickButtons", &Self::pickButtons)
        .Field("pickerGrp", &Self::pickerGrp)
        .Field("pickButtonTexts", &Self::pickButtonTexts)
        .Field("autoPickText", &Self::autoPickText)
        .Field("picksWonText", &Self::picksWonText)
        .Field("autoPickTime", &Self::autoPickTime);
  }

  void Init(IMRPPickerModel& model) {
    picker = model;
    model.RegisterView(*this);
    model.OnShowPickerScreen.Add(this, &MRPPickerFeatureView::Show);
    model.OnHidePickerScreen.Add(this, &MRPPickerFeatureView::Hide);
    model.OnItemPicked.Add(this, &MRPPickerFeatureView::Pick);
    model.OnAllPicksCompleted.Add(this, &MRPPickerFeatureView::RevealRest);
    model.OnAutoPickTimerUpdated.Add(this, [this](float seconds) {
      SetText(autoPickText, Core::Format("00:0{0}", std::max(0, static_cast<int>(seconds))));
    });
  }

  std::vector<Core::Ref<Engine::Node>> pickButtons;
  std::vector<std::int32_t> AvailablePickIndexes;
  float autoPickTime = 7;

 private:
  void Show() {
    AvailablePickIndexes.clear();
    for (std::int32_t index = 0; index < Core::Count(pickButtons); ++index) {
      AvailablePickIndexes.push_back(index);
      Interactable(index, true);
      Trigger(pickButtons[static_cast<std::size_t>(index)], "TriggerStop");
      if (Core::HasIndex(pickButtonTexts, index))
        SetText(pickButtonTexts[static_cast<std::size_t>(index)], "");
    }
    SetText(picksWonText, Core::Format("PICK {0}", picker->TotalPicks()));
    if (pickerGrp) pickerGrp->SetActive(true);
    Trigger(pickerGrp, MRPConstants::TRIGGER_INTRO);
  }

  void Hide() {
    Trigger(pickerGrp, MRPConstants::TRIGGER_OUTRO);
    AvailablePickIndexes.clear();
    hiding = Core::After(1, {this, [this] {
                               if (pickerGrp) pickerGrp->SetActive(false);
                             }});
  }

  void Interactable(std::int32_t index, bool value) {
    if (!Core::HasIndex(pickButtons, index) || !pickButtons[static_cast<std::size_t>(index)]) return;
    if (auto* button = pickButtons[static_cast<std::size_t>(index)]->Get<Engine::Button>())
      button->SetInteractable(value);
  }

  void Pick(std::int32_t index) {
    std::erase(AvailablePickIndexes, index);
    Interactable(index, false);
    if (Core::HasIndex(pickButtons, index))
      Trigger(pickButtons[static_cast<std::size_t>(index)], MRPConstants::TRIGGER_PRESSED);
    if (const auto prize = picker->GetPickInfo(); prize && Core::HasIndex(pickButtonTexts, index))
      SetText(pickButtonTexts[static_cast<std::size_t>(index)], PrizeText(*prize));
  }

  void RevealRest() {
    for (const std::int32_t index : AvailablePickIndexes) {
      Interactable(index, false);
      if (Core::HasIndex(pickButtons, index))
        Trigger(pickButtons[static_cast<std::size_t>(index)], MRPConstants::TRIGGER_SIMPLE_REVEAL);
      if (const auto prize = picker->GetPickInfo(); prize && Core::HasIndex(pickButtonTexts, index))
        SetText(pickButtonTexts[static_cast<std::size_t>(index)], PrizeText(*prize));
    }
    done = Core::After(1, {this, [this] {
                             if (picker->OnFeatureChoreographyCompleted)
                               picker->OnFeatureChoreographyCompleted();
                           }});
  }

  Core::Ref<Engine::Node> pickerGrp;
  std::vector<Core::Ref<Engine::Node>> pickButtonTexts;
  Core::Ref<Engine::Node> autoPickText;
  Core::Ref<Engine::Node> picksWonText;
  Core::Ref<IMRPPickerModel> picker;
  Core::Handle hiding;
  Core::Handle done;
};

// Replays the node's prizes that the backend chose: each pick reveals one won prize, and the buttons left
// show those not won. A countdown picks for a player who waits.
class MRPPickerPresenter final : public Core::Object, public IMRPPickerModel {
 public:
  static constexpr char PickerPrizeReveal[] = "rose_reveals_prize";
  static constexpr char PickerPrizeRevealNonSelectedFlowers[] = "rose_reveals_non selected_prize";

  MRPPickerPresenter(ISpinDataProvider& spinData, IBalanceModel& balance,
                     Audio::IAnimationDrivenAudioPlayerController& audio,
                     IMRPFreeSpinsFeatureHandler& freeSpins)
      : spinData(spinData), balance(balance), audio(audio), freeSpins(freeSpins) {
    spinData.SpinDataUpdated.Add(this, &MRPPickerPresenter::OnSpinDataUpdated);
    OnItemPicked.Add(this, &MRPPickerPresenter::OnPicked);
  }

  void RegisterView(MRPPickerFeatureView& registered) override {
    view = registered;
    for (std::int32_t index = 0; index < Core::Count(registered.pickButtons); ++index) {
      const auto& button = registered.pickButtons[static_cast<std::size_t>(index)];
      if (auto* widget = button ? button->Get<Engine::Button>() : nullptr)
        widget->onClick.Add(this, [this, index] { OnItemPicked.Raise(index); });
    }
  }

  bool IsPickerTriggered() const override {
    const SpinResultPtr result = spinData.CurrentSpinResult();
    return !result ||
           !ReadPrizes(result->GameSpecificValues[MRPConstants::PICKED_PRIZES], "prizeType").empty();
  }

  void ShowPickerScreen() override {
    pickedCount = 0;
    allItemsPicked = false;
    OnShowPickerScreen.Raise();
    RestartCountdown(0);
  }

  std::int32_t TotalPicks() const override { return Core::Count(pickedItems); }

  std::optional<PickObjectInfoVO> GetPickInfo() override {
    if (!allItemsPicked) {
      if (!Core::HasIndex(pickedItems, pickedCount)) return std::nullopt;
      return pickedItems[static_cast<std::size_t>(pickedCount)];
    }
    if (!Core::HasIndex(unPickedItems, pickedCount)) return std::nullopt;
    return unPickedItems[static_cast<std::size_t>(pickedCount++)];
  }

  // Credits the node's tokens, which the backend pays apart from the spin's win.
  void HidePickerScreen() override {
    countdown.Cancel();
    balance.AddToBalance(GetTotalTokenWin());
    OnHidePickerScreen.Raise();
  }

  PrizeWinType GetCurrentPickerWinType() const override { return winType; }

  std::int64_t GetTotalTokenWin() const override {
    const SpinResultPtr result = spinData.CurrentSpinResult();
    if (!result) return 0;
    const Core::Value& journey = result->GameSpecificValues[MRPConstants::SORREL_JOURNEY_KEY];
    return journey[MRPConstants::PROGRESS_BAR_COMPLETION_PRIZE_KEY].TryInt64().value_or(0);
  }

  // Without won prizes, the boosters that the free spins were granted.
  std::string GetPickerRewardAsString() const override {
    Core::Value picks = Core::Value::Array(Core::Value::ItemList());
    const auto add = [&](std::string text) { picks.Add(Core::Value::Map({{"Pick", std::move(text)}})); };
    for (const PickObjectInfoVO& prize : pickedItems) {
      if (prize.PrizeType == MRPConstants::TOKENS)
        add(std::to_string(prize.PickValue));
      else
        add(prize.PickValue >= 1 ? std::to_string(prize.PickValue) + "_" + prize.PrizeType : prize.PrizeType);
    }
    if (pickedItems.empty()) {
      for (const auto& [line, granted] : freeSpins.CurrentNodeBoosterData()) {
        if (granted) add(line);
      }
    }
    return Core::ToJson(picks);
  }

  std::vector<PickObjectInfoVO> GetListOfBooster() const override {
    std::vector<PickObjectInfoVO> boosters;
    for (const PickObjectInfoVO& prize : pickedItems) {
      if (prize.PrizeType != MRPConstants::TOKENS) boosters.push_back(prize);
    }
    return boosters;
  }

 private:
  void OnSpinDataUpdated() {
    const Core::Value& values = spinData.CurrentSpinResult()->GameSpecificValues;
    if (!values[MRPConstants::PICKED_PRIZES].IsArray()) return;
    pickedItems = ReadPrizes(values[MRPConstants::PICKED_PRIZES], "prizeType");
    if (values[MRPConstants::UNPICKED_PRIZES].IsArray())
      unPickedItems = ReadPrizes(values[MRPConstants::UNPICKED_PRIZES], "prizeType");
    const bool tokens = std::ranges::any_of(
        pickedItems, [](const auto& prize) { return prize.PrizeType == MRPConstants::TOKENS; });
    const bool boosters = std::ranges::any_of(
        pickedItems, [](const auto& prize) { return prize.PrizeType != MRPConstants::TOKENS; });
    if (tokens && boosters)
      winType = PrizeWinType::ComboWin;
    else if (tokens)
      winType = PrizeWinType::TokenOnlyWin;
    else if (boosters)
      winType = PrizeWinType::BoosterOnlyWin;
  }

  // The countdown ticks each second; at 0 it picks a random button that is left, if any is.
  void RestartCountdown(double delay) {
    countdown.Cancel();
    autoPickTime = view ? view->autoPickTime : 0;
    OnAutoPickTimerUpdated.Raise(autoPickTime);
    if (autoPickTime <= 0) return;
    countdown = Core::After(delay + 1, {this, [this] { Tick(); }});
  }

  void Tick() {
    autoPickTime -= 1;
    OnAutoPickTimerUpdated.Raise(autoPickTime);
    if (autoPickTime == 0) {
      if (!view || view->AvailablePickIndexes.empty()) return;
      pickedFromAutoPick = true;
      const auto& left = view->AvailablePickIndexes;
      return OnItemPicked.Raise(left[Core::SharedRandom().Index(left.size())]);
    }
    if (autoPickTime > 0) countdown = Core::After(1, {this, [this] { Tick(); }});
  }

  void OnPicked(std::int32_t) {
    ++pickedCount;
    sounds.push_back(Core::After(1, {this, [this] { audio.PlayOneShotClip(PickerPrizeReveal); }}));
    if (pickedCount < Core::Count(pickedItems)) {
      RestartCountdown(pickedFromAutoPick ? 1 : 0);
      pickedFromAutoPick = false;
      return;
    }
    countdown.Cancel();
    pickedFromAutoPick = false;
    if (view) {
      for (const auto& button : view->pickButtons) {
        if (auto* widget = button ? button->Get<Engine::Button>() : nullptr) widget->SetInteractable(false);
      }
    }
    // The last pick shows the first won prize: the cursor goes back to it before the view asks.
    pickedCount = 0;
    reveal = Core::After(1.5, {this, [this] {
                                 allItemsPicked = true;
                                 audio.PlayOneShotClip(PickerPrizeRevealNonSelectedFlowers);
                                 OnAllPicksCompleted.Raise();
                               }});
  }

  ISpinDataProvider& spinData;
  IBalanceModel& balance;
  Audio::IAnimationDrivenAudioPlayerController& audio;
  IMRPFreeSpinsFeatureHandler& freeSpins;
  std::vector<Core::Handle> sounds;
  Core::Ref<MRPPickerFeatureView> view;
  std::vector<PickObjectInfoVO> pickedItems;
  std::vector<PickObjectInfoVO> unPickedItems;
  std::int32_t pickedCount = 0;
  bool allItemsPicked = false;
  bool pickedFromAutoPick = false;
  float autoPickTime = 0;
  PrizeWinType winType = PrizeWinType::TokenOnlyWin;
  Core::Handle countdown;
  Core::Handle reveal;
};

class MRPWinPopUpView;

class IMRPWinPopUpPresenter {
 public:
  virtual ~IMRPWinPopUpPresenter() = default;
  virtual void RegisterView(MRPWinPopUpView& view) = 0;
  virtual void ShowWinPopUp() = 0;
  virtual void ShowFreeSpinsIntroPopup() = 0;
  virtual void HideWinPopUp() = 0;
};

// The pop-up of boosters found, with the tokens found beside them when there are any.
class MRPPopUpManager final : public Engine::Component {
 public:
  static constexpr char SingleBoosterWinHeaderText[] = "YOU FOUND A BOOSTER!";
  static constexpr char MultipleBoostersWonHeaderText[] = "YOU FOUND BOOSTERS!";

  static void Describe(Core::TypeTable<MRPPopUpManager>& type) {
    using Self = MRPPopUpManager;
    type.Base<Component>()
        .Field("tokenText", &Self::tokenText)
        .Field("youWonHeaders", &Self::youWonHeaders)
        .Field("boosterTextList", &Self::boosterTextList)
        .Field("lineObjects", &Self::lineObjects);
  }

  void SetTokenPrizeValue(std::int64_t amount) {
    SetText(tokenText, Utils::FormattingTools::FormatCoins(amount));
  }

  // A line beyond the prizes is hidden.
  void FillBoosterValueList(const std::vector<PickObjectInfoVO>& prizes) {
    for (const auto& header : youWonHeaders)
      SetText(header, prizes.size() >= 2 ? MultipleBoostersWonHeaderText : SingleBoosterWinHeaderText);
    for (std::size_t line = 0; line < boosterTextList.size(); ++line) {
      const bool shown = line < prizes.size();
      if (shown) SetText(boosterTextList[line], LineText(prizes[line]));
      if (line < lineObjects.size() && lineObjects[line]) lineObjects[line]->SetActive(shown);
    }
  }

  static std::string LineText(const PickObjectInfoVO& prize) {
    const std::string kind = Core::Replace(prize.PrizeType, "_", " ");
    if (prize.PrizeType == MRPConstants::WILD_PAYS_NX)
      return Core::Replace(kind, "NX", std::to_string(prize.PickValue) + "X");
    return Utils::FormattingTools::FormatCoins(prize.PickValue) + " " + kind;
  }

 private:
  Core::Ref<Engine::Node> tokenText;
  std::vector<Core::Ref<Engine::Node>> youWonHeaders;
  std::vector<Core::Ref<Engine::Node>> boosterTextList;
  std::vector<Core::Ref<Engine::Node>> lineObjects;
};

// The intro of free spins: each booster line of the node, grey when it was not granted, in a window that
// grows with the lines beyond two.
class MRPFreeSpinsIntroPopupView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MRPFreeSpinsIntroPopupView>& type) {
    using Self = MRPFreeSpinsIntroPopupView;
    type.Base<Component>()
        .Field("texts", &Self::texts)
        .Field("windowRectTransform", &Self::windowRectTransform)
        .Field("layoutGroupRectTransform", &Self::layoutGroupRectTransform)
        .Field("boostersWonText", &Self::boostersWonText)
        .Field("freeSpinsWonText", &Self::freeSpinsWonText)
        .Field("layoutOffsetMultiplier", &Self::layoutOffsetMultiplier)
        .Field("windowOffsetMultiplier", &Self::windowOffsetMultiplier);
  }

  void UpdatePopUpData(const Core::OrderedMap<std::string, bool>& boostersMap, std::int64_t freeSpinsWon) {
    const auto lines = static_cast<std::int64_t>(boostersMap.size());
    for (std::int64_t line = 0; line < lines && line < Core::Count(texts); ++line) {
      if (texts[static_cast<std::size_t>(line)]) texts[static_cast<std::size_t>(line)]->SetActive(true);
      if (line < 2) continue;
      Grow(windowRectTransform, windowOffsetMultiplier);
      Grow(layoutGroupRectTransform, layoutOffsetMultiplier);
    }
    int granted = 0;
    std::size_t line = 0;
    for (const auto& [text, isGranted] : boostersMap) {
      if (line < texts.size()) {
        SetText(texts[line], Core::Format("{0}. {1}", line + 1, text));
        if (auto* label = texts[line] ? texts[line]->Get<Engine::Label>() : nullptr)
          label->color = isGranted ? normalColor : disabledColor;
      }
      granted += isGranted ? 1 : 0;
      ++line;
    }
    SetText(freeSpinsWonText, std::to_string(freeSpinsWon));
    SetText(boostersWonText, Core::Format("{0}/{1}", granted, lines));
  }

 private:
  static void Grow(const Core::Ref<Engine::Node>& node, float by) {
    if (node) node->SetExtraSize(node->ExtraSize() + Engine::Vec2(0, by));
  }

  std::vector<Core::Ref<Engine::Node>> texts;
  Core::Ref<Engine::Node> windowRectTransform;
  Core::Ref<Engine::Node> layoutGroupRectTransform;
  Core::Ref<Engine::Node> boostersWonText;
  Core::Ref<Engine::Node> freeSpinsWonText;
  float layoutOffsetMultiplier = 16;
  float windowOffsetMultiplier = 20;
  Engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1};
  Engine::Color normalColor{1, 1, 1, 1};
};

// What the picker found, and the boosters that the free spins start with: each pop-up is made from its
// template when it shows, and goes a second after it hides.
class MRPWinPopUpView final : public Engine::Component {
 public:
  static constexpr char WelcomeMessageShown[] = "WELCOME_NOTIFICATION_DISMISSED";

  static void Describe(Core::TypeTable<MRPWinPopUpView>& type) {
    using Self = MRPWinPopUpView;
    type.Base<Component>()
        .Inject(&Self::Init)
        .Field("winPopupAnimator", &Self::winPopupAnimator)
        .Field("winAmountText", &Self::winAmountText)
        .Field("boosterWinObjectObject", &Self::boosterWinObjectObject)
        .Field("boosterTokenWinObject", &Self::boosterTokenWinObject)
        .Field("tokenWinObject", &Self::tokenWinObject)
        .Field("freeSpinsIntroPopup", &Self::freeSpinsIntroPopup);
  }

  void Init(IMRPPickerModel& pickerModel, IMRPWinPopUpPresenter& presenter,
            IMRPFreeSpinsFeatureHandler& freeSpinsHandler, ISpinDataProvider& provider,
            SpinRequestedSignal& spinRequested, Animation::IGenericAnimationEventModel& events,
            Core::Container& container) {
    picker = pickerModel;
    handler = freeSpinsHandler;
    spinData = provider;
    instantiator = container;
    // The first spin of a game dismisses the welcome.
    spinRequested.Event.Add(this, [this, &events] {
      if (!spinData->CurrentSpinResult()) events.NotifyAnimationEvent(WelcomeMessageShown);
    });
    presenter.RegisterView(*this);
  }

  // The kit's pop-up group 0 is this machine's respins summary, so tokens alone have a pop-up of the title's.
  void ShowWinPopUp() {
    Trigger(winPopupAnimator, MRPConstants::TRIGGER_INTRO);
    const PrizeWinType type = picker->GetCurrentPickerWinType();
    const Core::Own<Engine::Template>& made = type == PrizeWinType::ComboWin         ? boosterTokenWinObject
                                              : type == PrizeWinType::BoosterOnlyWin ? boosterWinObjectObject
                                                                                     : tokenWinObject;
    MRPPopUpManager* manager = Make(made) ? current->Get<MRPPopUpManager>() : nullptr;
    if (manager == nullptr) return;
    if (type != PrizeWinType::BoosterOnlyWin) manager->SetTokenPrizeValue(picker->GetTotalTokenWin());
    if (type != PrizeWinType::TokenOnlyWin) manager->FillBoosterValueList(picker->GetListOfBooster());
  }

  void ShowFreeSpinsIntroPopup() {
    Trigger(winPopupAnimator, MRPConstants::TRIGGER_INTRO);
    if (!Make(freeSpinsIntroPopup)) return;
    const std::int64_t extra = spinData->CurrentSpinResult()
                                   ? spinData->CurrentSpinResult()
                                         ->GameSpecificValues[MRPConstants::FREE_SPIN_EXTRA_COUNT]
                                         .TryInt64()
                                         .value_or(0)
                                   : 0;
    if (auto* intro = current->Get<MRPFreeSpinsIntroPopupView>())
      intro->UpdatePopUpData(handler->CurrentNodeBoosterData(), handler->FreeSpinsWon() - extra);
  }

  void HidePopup() {
    Trigger(winPopupAnimator, MRPConstants::TRIGGER_OUTRO);
    if (current) current->DestroyAfter(1);
  }

  const Engine::Node* Current() const { return current.Get(); }

 private:
  // Under the parent of the amount's label; the pop-up shown before goes.
  bool Make(const Core::Own<Engine::Template>& made) {
    if (current) current->Destroy();
    current = {};
    Engine::Node* parent = winAmountText ? winAmountText->Parent() : nullptr;
    if (!made || parent == nullptr) return false;
    current = made->Instantiate(parent, &*instantiator);
    return true;
  }

  Core::Ref<Engine::Node> winPopupAnimator;
  Core::Ref<Engine::Node> winAmountText;
  Core::Own<Engine::Template> boosterWinObjectObject;
  Core::Own<Engine::Template> boosterTokenWinObject;
  Core::Own<Engine::Template> tokenWinObject;
  Core::Own<Engine::Template> freeSpinsIntroPopup;
  Core::Ref<Engine::Node> current;
  Core::Ref<IMRPPickerModel> picker;
  Core::Ref<IMRPFreeSpinsFeatureHandler> handler;
  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<Core::Container> instantiator;
};

class MRPWinPopUpPresenter final : public Core::Object, public IMRPWinPopUpPresenter {
 public:
  void RegisterView(MRPWinPopUpView& registered) override { view = registered; }
  void ShowWinPopUp() override {
    if (view) view->ShowWinPopUp();
  }
  void ShowFreeSpinsIntroPopup() override {
    if (view) view->ShowFreeSpinsIntroPopup();
  }
  void HideWinPopUp() override {
    if (view) view->HidePopup();
  }

 private:
  Core::Ref<MRPWinPopUpView> view;
};

class MarramPathFeaturesInataller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<MarramPathFeaturesInataller>& type) {
    type.Base<RFKConfigurationInstaller>().Field("multiplierConfig",
                                                 &MarramPathFeaturesInataller::multiplierConfig);
  }

  void InstallBindings(Core::Container& container) override {
    multiplierConfig.LoadSpriteDataInMap();
    container.BindValue(multiplierConfig);
    container.Bind<MRPStickyWildsPresenter>().As<IMRPStickyWildsModel>();
    container.Bind<MRPWinlinesAnimatorLooper>()
        .As<IMRPWinLinesAnimatorLooper, InformationPhase::IWinLinesAnimationLooperNotifier,
            MRPWinlinesAnimatorLooper>();
    container.Bind<MRPCollectionsPresenter>().As<IMRPCollectionsModel, MRPCollectionsPresenter>().Eager();
    Installers::BindFromGameScene<MRPProgressBar>(container).As<IMRPProgressBar>();
    container.Bind<MRPPickerPresenter>().As<IMRPPickerModel>().Eager();
    container.Bind<MRPProgressionMapPresenter>().As<IMRPProgressionMapModel>();
    container.Bind<MRPFreeSpinsFeatureHandler>().As<IMRPFreeSpinsFeatureHandler>().Eager();
    container.Bind<MRPWildMultiplierPresenter>()
        .As<IMRPWildMultiplierModel, MRPWildMultiplierPresenter>()
        .Eager();
    container.Bind<MRPProgressionData>().As<IMRPProgressionData>().Eager();
    Installers::BindFromGameScene<MRPDynamicBoosterUpdaterView>(container);
    container.Bind<MRPWinPopUpPresenter>().As<IMRPWinPopUpPresenter>();
    container.Bind<MRPInitParser>().As<IInitParserPostprocessor>();
    BindLockSpinExtension(container);
  }

 private:
  MultiplierConfig multiplierConfig;
};

// The overlays start their animation over before those that are spent go.
class MRPHideStickyWildsTask final : public Sequences::AbstractTask {
 public:
  explicit MRPHideStickyWildsTask(IMRPStickyWildsModel& wilds) : wilds(wilds) {}
  void Execute() override {
    wilds.ToggleActiveWildsAnimator();
    wilds.HideStickyWilds();
    Complete();
  }

 private:
  IMRPStickyWildsModel& wilds;
};

// Conditions.

CORE_ENUM(GameStateType, Previous, Current, Next);

class MRPIsGameStateCondition final : public Sequences::AbstractCondition {
 public:
  MRPIsGameStateCondition(GameStateType type, std::string state, ISpinDataProvider& spinData)
      : type(type), state(std::move(state)), spinData(spinData) {}
  bool isMet() override {
    switch (type) {
      case GameStateType::Previous:
        return spinData.PreviousGameState() == state;
      case GameStateType::Current:
        return spinData.GameState() == state;
      case GameStateType::Next:
        return spinData.NextGameState() == state;
    }
    return false;
  }

 private:
  GameStateType type;
  std::string state;
  ISpinDataProvider& spinData;
};

class MRPIsNextGameStateMiniGameCondition final : public Sequences::AbstractCondition {
 public:
  explicit MRPIsNextGameStateMiniGameCondition(ISpinDataProvider& spinData) : spinData(spinData) {}
  bool isMet() override { return !spinData.CurrentSpinResult() || IsFeatureState(spinData.NextGameState()); }

 private:
  ISpinDataProvider& spinData;
};

class MRPIsCurrentSpinResultNullCondition final : public Sequences::AbstractCondition {
 public:
  explicit MRPIsCurrentSpinResultNullCondition(ISpinDataProvider& spinData) : spinData(spinData) {}
  bool isMet() override { return !spinData.CurrentSpinResult(); }

 private:
  ISpinDataProvider& spinData;
};

// A node was reached in this spin: the heroine walks, and the node's prizes are picked.
class MRPIsPickerTriggeredCondition final : public Sequences::AbstractCondition {
 public:
  MRPIsPickerTriggeredCondition(IMRPPickerModel& picker, ISpinDataProvider& spinData)
      : picker(picker), spinData(spinData) {}
  bool isMet() override { return spinData.CurrentSpinResult() && picker.IsPickerTriggered(); }

 private:
  IMRPPickerModel& picker;
  ISpinDataProvider& spinData;
};

class MRPShouldMapResetCondition final : public Sequences::AbstractCondition {
 public:
  explicit MRPShouldMapResetCondition(IMRPProgressionMapModel& map) : map(map) {}
  bool isMet() override { return map.ShouldResetMap(); }

 private:
  IMRPProgressionMapModel& map;
};

class MRPHasBasketSymbolOnReel final : public Sequences::AbstractCondition {
 public:
  MRPHasBasketSymbolOnReel(int reel, ISpinDataProvider& spinData) : reel(reel), spinData(spinData) {}
  bool isMet() override {
    const SymbolGrid& grid = spinData.GetReelGridSymbols();
    return Core::HasIndex(grid, reel) && std::ranges::count(grid[static_cast<std::size_t>(reel)], "X") > 0;
  }

 private:
  int reel;
  ISpinDataProvider& spinData;
};

// Counts the symbol over the reels up to the given one; a count of six starts again from nothing.
class MRPIsSymbolCountTillReelCondition final : public Sequences::AbstractCondition {
 public:
  MRPIsSymbolCountTillReelCondition(int upToReel, int count, std::string symbol, std::string alternatives,
                                    ISpinDataProvider& spinData)
      : upToReel(upToReel), wanted(count), symbol(std::move(symbol)), spinData(spinData) {
    for (const std::string& id : Core::Split(alternatives, ',')) {
      if (!id.empty()) others.push_back(std::string(Core::Trim(id)));
    }
  }

  bool isMet() override {
    const SymbolGrid& grid = spinData.GetReelGridSymbols();
    int found = 0;
    for (int reel = 0; reel <= std::min(upToReel, Core::Count(grid) - 1); ++reel) {
      for (const std::string& id : grid[static_cast<std::size_t>(reel)]) {
        if (id != symbol && std::ranges::count(others, id) == 0) continue;
        ++found;
        if (found == 6) {
          found = 0;
          break;
        }
        if (found >= wanted) break;
      }
    }
    return found >= wanted;
  }

 private:
  int upToReel;
  int wanted;
  std::string symbol;
  std::vector<std::string> others;
  ISpinDataProvider& spinData;
};

// Tasks.

template <class Model, auto Step>
class CallTask final : public Sequences::AbstractTask {
 public:
  explicit CallTask(Model& model) : model(model) {}
  void Execute() override {
    (model.*Step)();
    Complete();
  }

 private:
  Model& model;
};

class MRPWaitForPickerCompleteTask final : public Sequences::EventTask {
 public:
  explicit MRPWaitForPickerCompleteTask(IMRPPickerModel& picker) : picker(picker) {}

 private:
  void Wait() override {
    picker.OnFeatureChoreographyCompleted = {this, [this] {
                                               picker.OnFeatureChoreographyCompleted = {};
                                               Complete();
                                             }};
  }
  IMRPPickerModel& picker;
};

class MRPAdvanceToNextNodeTask final : public Sequences::EventTask {
 public:
  explicit MRPAdvanceToNextNodeTask(IMRPProgressionMapModel& map) : map(map) {}

 private:
  void Wait() override {
    map.AdvanceToNextNode({this, [this] { Complete(); }});
  }
  IMRPProgressionMapModel& map;
};

class MRPToggleMapTask final : public Sequences::AbstractTask {
 public:
  MRPToggleMapTask(bool value, IMRPProgressionMapModel& map) : value(value), map(map) {}
  void Execute() override {
    value ? map.ShowMap() : map.HideMap();
    Complete();
  }

 private:
  bool value;
  IMRPProgressionMapModel& map;
};

class MRPSyncProgressionTask final : public Sequences::EventTask {
 public:
  MRPSyncProgressionTask(IMRPProgressionMapModel& map, IMRPProgressionData& data) : map(map), data(data) {}

 private:
  void Wait() override {
    map.OpenMilestoneInfoPopup();
    step = Core::After(1, {this, [this] {
                             data.SyncPickedPrizesInfo();
                             step = Core::After(3, {this, [this] { Complete(); }});
                           }});
  }
  IMRPProgressionMapModel& map;
  IMRPProgressionData& data;
  Core::Handle step;
};

class MRPSetProgressTask final : public Sequences::AbstractTask {
 public:
  MRPSetProgressTask(IMRPProgressBar& bar, IMRPCollectionsModel& collections)
      : bar(bar), collections(collections) {}
  void Execute() override {
    bar.SetBar(collections.ProgressBar(), true);
    collections.SetNodeCompleted(false);
    Complete();
  }

 private:
  IMRPProgressBar& bar;
  IMRPCollectionsModel& collections;
};

class MRPResetMapProgressTask final : public Sequences::AbstractTask {
 public:
  MRPResetMapProgressTask(IMRPProgressBar& bar, IMRPCollectionsModel& collections,
                          IMRPProgressionMapModel& map)
      : bar(bar), collections(collections), map(map) {}
  void Execute() override {
    bar.SetCurrentLevel(static_cast<std::int32_t>(collections.Level()));
    map.OnLevelComplete();
    map.InitMapNode(0);
    Complete();
  }

 private:
  IMRPProgressBar& bar;
  IMRPCollectionsModel& collections;
  IMRPProgressionMapModel& map;
};

class MRPSetAverageBetTask final : public Sequences::AbstractTask {
 public:
  MRPSetAverageBetTask(IBetModel& bets, IMRPCollectionsModel& collections)
      : bets(bets), collections(collections) {}
  void Execute() override {
    bets.CurrentTotalAverageBet = collections.AverageBet();
    Complete();
  }

 private:
  IBetModel& bets;
  IMRPCollectionsModel& collections;
};

// The row of the window that shows a reel's stop, as the math has it.
constexpr int kStopRow = 1;

// Writes the result's grid over the strips where the reels stop, so that the reels show what was paid: a
// sticky wild under its overlay becomes a royal, and in free spins a plain wild pays its multiplier.
class MRPLoadSymbolsFromSpinResponseTask final : public Sequences::AbstractTask {
 public:
  MRPLoadSymbolsFromSpinResponseTask(ISpinDataProvider& spinData, IReelsModel& reels,
                                     IMRPStickyWildsModel& sticky, IMRPFreeSpinsFeatureHandler& freeSpins,
                                     IMRPWildMultiplierModel& multiplier)
      : spinData(spinData), reels(reels), sticky(sticky), freeSpins(freeSpins), multiplier(multiplier) {}

  void Execute() override {
    const SpinResultPtr result = spinData.CurrentSpinResult();
    if (!result) return Complete();
    reels.SetReelGridId(result->ReelGridId);
    static constexpr const char* kRoyals[] = {"A", "K", "Q", "J", "T"};
    const bool inFreeSpins = IsFeatureState(result->GameState);
    for (int reel = 0; reel < std::min(reels.GetNumberOfReels(), Core::Count(result->ReelGridSymbols));
         ++reel) {
      const int length = reels.GetNumberOfSymbolsOnReel(reel);
      if (length <= 0 || !Core::HasIndex(result->ReelStops, reel)) continue;
      const auto& column = result->ReelGridSymbols[static_cast<std::size_t>(reel)];
      for (int row = 0; row < Core::Count(column); ++row) {
        std::string symbol = column[static_cast<std::size_t>(row)];
        const GridCoord cell{reel, row};
        if (symbol == "Y")
          symbol = sticky.ContainsStickyWildAt(cell) ? kRoyals[Core::SharedRandom().Index(std::size(kRoyals))]
                                                     : "W";
        if (inFreeSpins && symbol == "W" && freeSpins.ContainsStickyWildAt(cell) == nullptr &&
            multiplier.MultiplierValue() >= 2)
          symbol = "WM";
        const int place =
            ((result->ReelStops[static_cast<std::size_t>(reel)] + row) % length + length) % length;
        reels.ReplaceSymbolInReel(reel, place, symbol);
      }
    }
    Complete();
  }

 private:
  ISpinDataProvider& spinData;
  IReelsModel& reels;
  IMRPStickyWildsModel& sticky;
  IMRPFreeSpinsFeatureHandler& freeSpins;
  IMRPWildMultiplierModel& multiplier;
};

class MRPToggleStickyWildsStateTask final : public Sequences::AbstractTask {
 public:
  MRPToggleStickyWildsStateTask(bool value, IMRPStickyWildsModel& sticky) : value(value), sticky(sticky) {}
  void Execute() override {
    sticky.ToggleActiveWildsState(value);
    Complete();
  }

 private:
  bool value;
  IMRPStickyWildsModel& sticky;
};

class MRPIsNextRoundLastFreeSpinCondition final : public Sequences::AbstractCondition {
 public:
  explicit MRPIsNextRoundLastFreeSpinCondition(IMRPFreeSpinsFeatureHandler& handler) : handler(handler) {}
  bool isMet() override { return handler.RemainingFreeSpins() == 1; }

 private:
  IMRPFreeSpinsFeatureHandler& handler;
};

class MRPPublishFreeSpinAnalyticsTask final : public Sequences::AbstractTask {
 public:
  MRPPublishFreeSpinAnalyticsTask(bool intro, IMRPFreeSpinsFeatureHandler& handler, IBetModel& bets,
                                  const Modules::Games::PublishMinigameBeginEvent* begin,
                                  const Modules::Games::PublishMinigameEndedEvent* ended)
      : intro(intro), handler(handler), bets(bets), begin(begin), ended(ended) {}
  void Execute() override {
    if (intro && begin != nullptr)
      (*begin)("FREESPINS", Core::Saturate<std::int32_t>(handler.FreeSpinsWon()));
    if (!intro && ended != nullptr) (*ended)("FREESPINS", handler.TokensWon(), bets.CurrentTotalBet());
    Complete();
  }

 private:
  bool intro;
  IMRPFreeSpinsFeatureHandler& handler;
  IBetModel& bets;
  const Modules::Games::PublishMinigameBeginEvent* begin;
  const Modules::Games::PublishMinigameEndedEvent* ended;
};

// For a flow that credits the free spins' total by itself, in place of the kit's credit of the session.
class MRPAddFreespinsWinToUserBalanceTask final : public Sequences::AbstractTask {
 public:
  MRPAddFreespinsWinToUserBalanceTask(ISpinDataProvider& spinData, IBalanceModel& balance)
      : spinData(spinData), balance(balance) {}
  void Execute() override {
    const SpinResultPtr result = spinData.CurrentSpinResult();
    const std::int64_t won =
        result ? result->GameSpecificValues["runningTotalWin"].TryInt64().value_or(0) : 0;
    if (won > 0) balance.AddToBalance(won);
    Complete();
  }

 private:
  ISpinDataProvider& spinData;
  IBalanceModel& balance;
};

// Reports the node just reached to the app when it listens, and starts the count of spins toward the next.
class MRPPublishMilestoneAnalyticsTask final : public Sequences::AbstractTask {
 public:
  MRPPublishMilestoneAnalyticsTask(MRPCollectionsPresenter& collections, IMRPProgressBar& bar,
                                   IMRPProgressionMapModel& map, IMRPFreeSpinsFeatureHandler& freeSpins,
                                   IMRPPickerModel& picker, ISpinDataProvider& spinData,
                                   const Modules::Games::PublishGameMileStoneCompletedSignal* publish)
      : collections(collections),
        bar(bar),
        map(map),
        freeSpins(freeSpins),
        picker(picker),
        spinData(spinData),
        publish(publish) {}

  void Execute() override {
    if (publish != nullptr) {
      const bool startsFreeSpins = spinData.CurrentSpinResult() && IsFeatureState(spinData.NextGameState());
      (*publish)(collections.ProgressBarCompletionPrize(), bar.CurrentLevel() + 1, map.CurrentNodeIndex() + 2,
                 bar.CurrentProgressBarSize(), std::to_string(collections.AverageBet()),
                 std::to_string(collections.LevelAverageBet()), collections.WinMultiplier(),
                 startsFreeSpins ? freeSpins.FreeSpinsWon() : 0, collections.SpinCounter(), "", "", "", "",
                 picker.GetPickerRewardAsString(), "");
    }
    collections.ResetSpinCounter();
    Complete();
  }

 private:
  MRPCollectionsPresenter& collections;
  IMRPProgressBar& bar;
  IMRPProgressionMapModel& map;
  IMRPFreeSpinsFeatureHandler& freeSpins;
  IMRPPickerModel& picker;
  ISpinDataProvider& spinData;
  const Modules::Games::PublishGameMileStoneCompletedSignal* publish;
};

}  // namespace

void Register(Core::TypeRegistry& registry) {
  RegisterFeatures(registry);
  RegisterLockSpin(registry);
  RegisterBets(registry);
  RegisterPresentation(registry);
  registry.Add<MarramPathFeaturesInataller, MRPProgressBar, MRPProgressionMapView,
               MRPDynamicBoosterUpdaterView, MRPDynamicLevelNotificationView, BoosterInfoVo,
               MRPMajorMilestoneView, MRPMinorMilestoneView, MRPInfoPopupView, MRPInfoPopupTextView,
               MRPPickerFeatureView, MRPWinPopUpView, MRPCollectionsPresenter, MRPFreeSpinsFeatureHandler,
               MRPPopUpManager, MRPFreeSpinsIntroPopupView>();
  RFKCondition<MRPIsGameStateCondition>(
      registry, "MRPIsGameStateCondition",
      {RFKParameter<GameStateType>("Game state type"), RFKParameter<std::string>("Game state")});
  RFKCondition<MRPIsNextGameStateMiniGameCondition>(registry, "MRPIsNextGameStateMiniGameCondition");
  RFKCondition<MRPIsCurrentSpinResultNullCondition>(registry, "MRPIsCurrentSpinResultNullCondition");
  RFKCondition<MRPIsPickerTriggeredCondition>(registry, "MRPIsPickerTriggeredCondition");
  RFKCondition<MRPShouldMapResetCondition>(registry, "MRPShouldMapResetCondition");
  RFKCondition<MRPHasBasketSymbolOnReel>(registry, "MRPHasBasketSymbolOnReel",
                                         {RFKParameter<int>("Reel Index")});
  RFKCondition<MRPIsSymbolCountTillReelCondition>(
      registry, "MRPIsSymbolCountTillReelCondition",
      {RFKParameter<int>("Up to reel"), RFKParameter<int>("Symbols count"),
       RFKParameter<std::string>("Symbol Id"), RFKParameter<std::string>("Altenative symbol ids")});
  RFKTask<CallTask<IMRPPickerModel, &IMRPPickerModel::ShowPickerScreen>>(registry, "MRPShowPickerScreenTask");
  RFKTask<CallTask<IMRPPickerModel, &IMRPPickerModel::HidePickerScreen>>(registry, "MRPHidePickerScreenTask");
  RFKTask<MRPWaitForPickerCompleteTask>(registry, "MRPWaitForPickerCompleteTask");
  RFKTask<MRPAdvanceToNextNodeTask>(registry, "MRPAdvanceToNextNodeTask");
  RFKTask<MRPToggleMapTask>(registry, "MRPToggleMapTask", {RFKParameter<bool>("Value")});
  RFKTask<MRPSyncProgressionTask>(registry, "MRPSyncProgressionTask");
  RFKTask<MRPSetProgressTask>(registry, "MRPSetProgressTask");
  RFKTask<MRPResetMapProgressTask>(registry, "MRPResetMapProgressTask");
  RFKTask<CallTask<IMRPProgressionData, &IMRPProgressionData::ResetData>>(registry,
                                                                          "MRPResetProgressionDataTask");
  RFKTask<MRPSetAverageBetTask>(registry, "MRPSetAverageBetTask");
  RFKTask<MRPPublishMilestoneAnalyticsTask>(registry, "MRPPublishMilestoneAnalyticsTask");
  RFKTask<CallTask<IMRPStickyWildsModel, &IMRPStickyWildsModel::ShowInitialStickyWilds>>(
      registry, "MRPShowInitialStickyWildsTask");
  RFKTask<CallTask<IMRPStickyWildsModel, &IMRPStickyWildsModel::ShowStickyWilds>>(registry,
                                                                                  "MRPShowStickyWildsTask");
  RFKTask<CallTask<IMRPStickyWildsModel, &IMRPStickyWildsModel::UpdateStickyWilds>>(
      registry, "MRPUpdateStickyWIldsTask");
  RFKTask<MRPHideStickyWildsTask>(registry, "MRPHideStickyWildsTask");
  RFKTask<MRPToggleStickyWildsStateTask>(registry, "MRPToggleStickyWildsStateTask",
                                         {RFKParameter<bool>("Value")});
  RFKTask<CallTask<IMRPFreeSpinsFeatureHandler, &IMRPFreeSpinsFeatureHandler::ActivateBoosters>>(
      registry, "MRPActivateBoostersTask");
  RFKTask<CallTask<IMRPFreeSpinsFeatureHandler, &IMRPFreeSpinsFeatureHandler::DeActivateBoosters>>(
      registry, "MRPDeActivateBoostersTask");
  RFKTask<CallTask<IMRPFreeSpinsFeatureHandler, &IMRPFreeSpinsFeatureHandler::UpdateSpinCounter>>(
      registry, "MRPUpdateSpinsRemainingTask");
  RFKCondition<MRPIsNextRoundLastFreeSpinCondition>(registry, "MRPIsNextRounsLastFreeSpin");
  RFKTask<MRPPublishFreeSpinAnalyticsTask>(registry, "MRPPublishFreeSpinAnalyticsTask",
                                           {RFKParameter<bool>("Is intro")});
  RFKTask<MRPLoadSymbolsFromSpinResponseTask>(registry, "MRPLoadSymbolsFromSpinResponseTask");
  RFKTask<CallTask<IMRPWinPopUpPresenter, &IMRPWinPopUpPresenter::ShowWinPopUp>>(registry,
                                                                                 "MRPShowWInPopUpTask");
  RFKTask<CallTask<IMRPWinPopUpPresenter, &IMRPWinPopUpPresenter::HideWinPopUp>>(registry,
                                                                                 "MPXHideWinPopUpTask");
  RFKTask<MRPAddFreespinsWinToUserBalanceTask>(registry, "MRPAddFreespinsWinToUserBalanceTask");
  RFKTask<CallTask<IMRPWinPopUpPresenter, &IMRPWinPopUpPresenter::ShowFreeSpinsIntroPopup>>(
      registry, "MRPShowFreeSpinsIntroPopupTask");
}

}  // namespace Qor::Slots::MarramPath
