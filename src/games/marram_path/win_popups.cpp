// The pop-ups of what a node's picker found and of the boosters that free spins start with.
#include <algorithm>

#include "core/format.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/type_registry.h"
#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "games/marram_path/features.h"
#include "games/marram_path/picker.h"
#include "games/marram_path/register.h"
#include "games/marram_path/tasks.h"
#include "slots/animation/wait_tasks.h"
#include "slots/sequences/registry.h"
#include "slots/spin/signals.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::MarramPath {
namespace {

class MRPWinPopUpView;

// What the pop-up tasks call. CallTask invokes a member pointer with no arguments, so an operation
// that is to become a task must take none; whatever it shows has to be fetched by the view.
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
    // Two prizes or more take the plural header; one prize, or an empty list, takes the singular.
    for (const auto& header : youWonHeaders)
      SetText(header, prizes.size() >= 2 ? MultipleBoostersWonHeaderText : SingleBoosterWinHeaderText);
    for (std::size_t line = 0; line < boosterTextList.size(); ++line) {
      const bool shown = line < prizes.size();
      if (shown) SetText(boosterTextList[line], LineText(prizes[line]));
      if (line < lineObjects.size() && lineObjects[line]) lineObjects[line]->SetActive(shown);
    }
  }

  // Builds the text of one prize from its type, with the underscores turned into spaces. For the
  // wild pays type the number goes inside the text: a PickValue of 3 turns "NX" into "3X". Other
  // types get the formatted amount in front.
  static std::string LineText(const PickObjectInfoVO& prize) {
    const std::string kind = Core::Replace(prize.PrizeType, "_", " ");
    // The test uses the raw PrizeType, because kind has already lost its underscores.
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

  // Shows and sizes the lines first, then fills them in the map's order. The growth is added to
  // the size that the nodes already have, so this should run once for each pop-up made; the view
  // below makes a new one for each showing.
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
        // Lines are numbered from 1 for the player, while the index starts at 0.
        SetText(texts[line], Core::Format("{0}. {1}", line + 1, text));
        if (auto* label = texts[line] ? texts[line]->Get<Engine::Label>() : nullptr)
          label->color = isGranted ? normalColor : disabledColor;
      }
      // Counted outside the bounds check, so boosters without a text still enter the total. Five
      // boosters, three of them granted, read "3/5" even when there are only four texts.
      granted += isGranted ? 1 : 0;
      ++line;
    }
    SetText(freeSpinsWonText, std::to_string(freeSpinsWon));
    SetText(boostersWonText, Core::Format("{0}/{1}", granted, lines));
  }

 private:
  // Adds height only and leaves the width as it is; a node that is not set is skipped.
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
  // The two colours are not described to the type table, unlike the offsets above, so their values
  // come from here.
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

  // Keeps the services that the pop-ups read when they show. The event model is not kept in a
  // field: the spin handler holds it by reference, so it has to outlive that subscription.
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
      // No current result means that no spin has come back yet, which is how the first spin is
      // told from later ones.
      if (!spinData->CurrentSpinResult()) events.NotifyAnimationEvent(WelcomeMessageShown);
    });
    // Registering comes last, so that the presenter cannot forward a call to a view whose services
    // are still unset.
    presenter.RegisterView(*this);
  }

  // The kit's pop-up group 0 is this machine's respins summary, so tokens alone have a pop-up of the title's.
  void ShowWinPopUp() {
    Trigger(winPopupAnimator, MRPConstants::TRIGGER_INTRO);
    const PrizeWinType type = picker->GetCurrentPickerWinType();
    // A type that is neither a combo nor boosters alone falls through to the token template. The
    // reference binds to the chosen field itself, so the view goes on owning the template.
    const Core::Own<Engine::Template>& made = type == PrizeWinType::ComboWin         ? boosterTokenWinObject
                                              : type == PrizeWinType::BoosterOnlyWin ? boosterWinObjectObject
                                                                                     : tokenWinObject;
    // The manager is null when no pop-up could be made, or when the one made has no
    // MRPPopUpManager. In the second case the pop-up stays up with the texts of its template.
    MRPPopUpManager* manager = Make(made) ? current->Get<MRPPopUpManager>() : nullptr;
    if (manager == nullptr) return;
    // A combo passes both tests and gets both the token amount and the booster lines; a win of one
    // kind passes just one of them.
    if (type != PrizeWinType::BoosterOnlyWin) manager->SetTokenPrizeValue(picker->GetTotalTokenWin());
    if (type != PrizeWinType::TokenOnlyWin) manager->FillBoosterValueList(picker->GetListOfBooster());
  }

  void ShowFreeSpinsIntroPopup() {
    Trigger(winPopupAnimator, MRPConstants::TRIGGER_INTRO);
    if (!Make(freeSpinsIntroPopup)) return;
    // Stays 0 when there is no result yet, or when the value is not readable as an integer.
    const std::int64_t extra = spinData->CurrentSpinResult()
                                   ? spinData->CurrentSpinResult()
                                         ->GameSpecificValues[MRPConstants::FREE_SPIN_EXTRA_COUNT]
                                         .TryInt64()
                                         .value_or(0)
                                   : 0;
    if (auto* intro = current->Get<MRPFreeSpinsIntroPopupView>())
      intro->UpdatePopUpData(handler->CurrentNodeBoosterData(), handler->FreeSpinsWon() - extra);
  }

  // Starts the outro and leaves the pop-up a second in which to play it. The reference is kept, so
  // a showing within that second makes Make destroy the old pop-up at once instead of leaving two
  // on screen.
  void HidePopup() {
    Trigger(winPopupAnimator, MRPConstants::TRIGGER_OUTRO);
    if (current) current->DestroyAfter(1);
  }

  const Engine::Node* Current() const { return current.Get(); }

 private:
  // Under the parent of the amount's label; the pop-up shown before goes.
  bool Make(const Core::Own<Engine::Template>& made) {
    // The old pop-up goes before the checks, so a failed Make leaves none on screen and current
    // empty.
    if (current) current->Destroy();
    current = {};
    // The amount's label serves only as an anchor here: its parent takes the pop-up, and its text
    // is never set.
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
  // Refers to the live pop-up made from one of the templates above. It is runtime state and so is
  // not described as a field.
  Core::Ref<Engine::Node> current;
  Core::Ref<IMRPPickerModel> picker;
  Core::Ref<IMRPFreeSpinsFeatureHandler> handler;
  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<Core::Container> instantiator;
};

// Stands between the tasks and the view, so that tasks can be made without knowing the scene.
// Until a view has registered, the three operations do nothing and their tasks still complete. A
// later registration replaces the earlier view.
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

}  // namespace

void BindWinPopUps(Core::Container& container) {
  container.Bind<MRPWinPopUpPresenter>().As<IMRPWinPopUpPresenter>();
}

// CallTask completes as soon as the called method returns. A sequence therefore does not wait for
// the intro to play, nor for the second after which a hidden pop-up goes; a pause has to come from
// a task of its own. The strings are the names under which the tasks are registered, so their
// spelling must stay as it is.
void RegisterWinPopUps(Core::TypeRegistry& registry) {
  registry.Add<MRPWinPopUpView, MRPPopUpManager, MRPFreeSpinsIntroPopupView>();
  RFKTask<CallTask<IMRPWinPopUpPresenter, &IMRPWinPopUpPresenter::ShowWinPopUp>>(registry,
                                                                                 "MRPShowWInPopUpTask");
  RFKTask<CallTask<IMRPWinPopUpPresenter, &IMRPWinPopUpPresenter::HideWinPopUp>>(registry,
                                                                                 "MPXHideWinPopUpTask");
  RFKTask<CallTask<IMRPWinPopUpPresenter, &IMRPWinPopUpPresenter::ShowFreeSpinsIntroPopup>>(
      registry, "MRPShowFreeSpinsIntroPopupTask");
}

}  // namespace Qor::Slots::MarramPath
