// The vegas wheel's three bonuses and the popup that ends each: prize envelopes, a multi-pointer wheel picked
// from envelopes, and a double wheel.
#pragma once

#include <deque>
#include <optional>

#include "engine/animation/animator.h"
#include "engine/input/pointer.h"
#include "slots/animation/count_up_tween.h"
#include "slots/utils/text_field_wrapper.h"

namespace Qor::Slots::ZelVegas {

// Declared ahead because the presenter interface takes the view by reference, while the view's own
// Init calls that interface.
class BonusOutroPopupView;

// ShowBigMoney takes a callback but no amount, so a setter has to run before it. Otherwise the
// count-up works from whatever payout was stored last, which is 0 at the start.
class IBonusOutroPopupExecutor {
 public:
  virtual ~IBonusOutroPopupExecutor() = default;
  virtual void SetStickyWildsValues(std::int64_t totalWin) = 0;
  virtual void SetMultiPointerValues(std::int64_t wheelValue, std::int64_t bet, std::int64_t payout) = 0;
  virtual void SetDoubleSpinValues(std::int64_t wheelsValue, std::int64_t bet, std::int64_t payout) = 0;
  virtual void SetEnvelopesValues(std::int64_t totalValue, int priceTierIndex, int priceImageIndex) = 0;
  virtual void ShowBigMoney(Core::Action<> complete) = 0;
};

class IBonusOutroPopupPresenter {
 public:
  virtual ~IBonusOutroPopupPresenter() = default;
  virtual void SetView(BonusOutroPopupView& view) = 0;
  virtual void NotifyBigMoneyFinished() = 0;

  // Carries the amount itself, so a listener that knows this interface alone needs no access to
  // the presenter's private payout.
  Core::Event<std::int64_t> OnShowBigMoney;
};

// Remembers the payout of the feature that set its values last, and counts it up when the feature ends.
class BonusOutroPopupPresenter final : public Core::Object,
                                       public IBonusOutroPopupExecutor,
                                       public IBonusOutroPopupPresenter {
 public:
  void SetView(BonusOutroPopupView& popup) override { view = popup; }
  void NotifyBigMoneyFinished() override;

  // Only stores the total. The popup view has no text field for sticky wilds, so this setter works
  // even before a view has been set.
  void SetStickyWildsValues(std::int64_t totalWin) override { payout = totalWin; }
  // The parameter hides the member of the same name, here and in SetDoubleSpinValues, so a
  // definition has to write this->payout to reach the stored amount.
  void SetMultiPointerValues(std::int64_t wheelValue, std::int64_t bet, std::int64_t payout) override;
  void SetDoubleSpinValues(std::int64_t wheelsValue, std::int64_t bet, std::int64_t payout) override;
  void SetEnvelopesValues(std::int64_t totalValue, int priceTierIndex, int priceImageIndex) override;
  void ShowBigMoney(Core::Action<> complete) override;

  // Filled when the popup's Init calls SetView. A later popup replaces the earlier one.
  Core::Ref<BonusOutroPopupView> view;

 private:
  std::int64_t payout = 0;
  // There is a single slot, so the presenter can hold the callback of one count-up at a time.
  Core::Action<> bigMoneyFinished;
};

class BonusOutroPopupView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BonusOutroPopupView>& type);
  // The view hands itself over and keeps no reference back, so data flows only from the presenter
  // into the public fields below.
  void Init(IBonusOutroPopupPresenter& presenter) { presenter.SetView(*this); }

  TextFieldWrapper multiPointerWheelValue;
  TextFieldWrapper multiPointerBet;
  TextFieldWrapper multiPointerPayout;
  TextFieldWrapper envelopesPrice;
  TextFieldWrapper doubleSpinWheelValue;
  TextFieldWrapper doubleSpinBet;
  TextFieldWrapper doubleSpinPayout;
  Core::Ref<Engine::Animator> envelopesAnimator;
};

// Counts a payout up from 0, and says when it has reached it.
class BigMoneyView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BigMoneyView>& type);
  void Init(IBonusOutroPopupPresenter& popup);
  void OnUpdate() override;

  // A whole number, so a length such as 2.5 can't be stored here.
  std::int64_t duration = 3;
  TextFieldWrapper text;

 private:
  Core::Ref<IBonusOutroPopupPresenter> presenter;
  // Empty after construction, since there is nothing to count until an amount arrives. Code that
  // runs on each update has to test it before use.
  std::optional<Animation::CountUpTween> countUp;
};

// The prize envelopes.

struct PrizeEnvelopesConfiguration {
  static void Describe(Core::TypeTable<PrizeEnvelopesConfiguration>& type) {
    type.Field("pricesMultipliers", &PrizeEnvelopesConfiguration::pricesMultipliers);
  }

  // The prizes as multiples of the total bet, one for each picture.
  std::vector<std::int32_t> pricesMultipliers;
};

// Entries are held by value, both in the presenter's queue and in the envelope that shows one, so
// an envelope keeps its prize after the queue has moved on.
struct EnvelopePrizeEntry {
  int PrizeImageIndex = 0;
  int PrizeTierIndex = 0;
  std::int64_t PriceValue = 0;
  bool IsPartOfFinalCombination = false;
  bool IsTheLastSymbolOfCombination = false;
};

// Envelopes pull their prizes from here. GetNextPrize isn't told which envelope is asking, so the
// result depends on the order of the requests and the entries, not on the envelope chosen.
class IPriceEnvelopesPresenter {
 public:
  virtual ~IPriceEnvelopesPresenter() = default;
  virtual void Initialize(std::vector<EnvelopePrizeEntry> entries, int betModelCurrentTotalBet,
                          Core::Action<> complete) = 0;
  // None once the queue is empty.
  virtual std::optional<EnvelopePrizeEntry> GetNextPrize() = 0;
  virtual void NotifyTwinsCompleted() = 0;
  virtual void NotifyCombinationFound() = 0;

  Core::Event<> CombinationFound;
  Core::Event<int> OnInitialize;
};

class PrizeEnvelopesPresenter final : public Core::Object, public IPriceEnvelopesPresenter {
 public:
  void Initialize(std::vector<EnvelopePrizeEntry> entries, int betModelCurrentTotalBet,
                  Core::Action<> complete) override;
  std::optional<EnvelopePrizeEntry> GetNextPrize() override;
  void NotifyTwinsCompleted() override;
  // Raises the event and leaves the completed callback alone. Finding the combination therefore
  // doesn't end the round by itself, which leaves time for the envelopes to fly.
  void NotifyCombinationFound() override { CombinationFound.Raise(); }

 private:
  // A deque lets an entry leave at the front without shifting those behind it.
  std::deque<EnvelopePrizeEntry> queue;
  Core::Action<> completed;
};

// Opens on the pointer's press; a tap tells whatever offers taps to the player whether it still would.
class PrizeEnvelopeView final : public Engine::Component,
                                public Engine::IPressHandler,
                                public Engine::ITapHandler {
 public:
  static void Describe(Core::TypeTable<PrizeEnvelopeView>& type);
  void Init(IPriceEnvelopesPresenter& envelopes);
  void OnPress(const Engine::Pointer& pointer) override;
  // Empty because OnPress does the opening. A body here would act a second time on the same touch.
  void OnTap(const Engine::Pointer&) override {}
  // Both flags have to be clear. A new envelope has IsRevealed false but IsClickDisabled true, so
  // it refuses; after EnableClick it accepts, and once revealed it refuses again whatever the
  // click flag says.
  bool AcceptsTap() const override { return !IsRevealed && !IsClickDisabled; }
  void OnUpdate() override;

  void Reset();
  void EnableClick() { IsClickDisabled = false; }
  void DisableClick() { IsClickDisabled = true; }
  // The target parameter hides the member of the same name, so the definition has to write
  // this->target to store it.
  void StartTween(Engine::Vec3 target, float duration);
  void Fade();
  void Hide();

  TextFieldWrapper prizeText;
  std::optional<EnvelopePrizeEntry> entry;
  bool IsRevealed = false;
  bool IsClickDisabled = true;
  Core::Event<> FlightEnded;

 private:
  Engine::Animator* Animator() const;

  Core::Ref<IPriceEnvelopesPresenter> presenter;
  Engine::Vec3 home{};
  Engine::Vec3 target{};
  float progress = 0;
  float rate = 0;
  // False at first, with progress and rate at 0, so a new envelope has no flight for OnUpdate to
  // advance until StartTween is called.
  bool flying = false;
};

class PrizeEnvelopesContainerView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PrizeEnvelopesContainerView>& type);
  void Init(IPriceEnvelopesPresenter& envelopes);
  void ResetEnvelopes();

  std::vector<Core::Ref<PrizeEnvelopeView>> envelopes;
  Core::Ref<Engine::Node> TweenTarget;
  TextFieldWrapper CurrentBetText;
  float TweenDuration = 1;

 private:
  void OnCombinationFound();

  Core::Ref<IPriceEnvelopesPresenter> presenter;
  Core::Scope round{this};
  // Has to be back at 0 before another round, or flights of the earlier round would count towards
  // the next.
  int finishedFlights = 0;
};

// The multi-pointer wheel.

struct MultiPointerConfigVO {
  static void Describe(Core::TypeTable<MultiPointerConfigVO>& type) {
    type.Field("wheelValues", &MultiPointerConfigVO::wheelValues);
  }

  // The installer throws when this list is empty, so arithmetic that divides by its size can rely
  // on at least one value.
  std::vector<std::int32_t> wheelValues;
};

class MultiPointerView;

class IMultiPointerExecutor {
 public:
  virtual ~IMultiPointerExecutor() = default;
  // The index gives a position on the wheel only together with the number of values: index 2 of 8
  // lies a quarter of a turn round, index 2 of 4 half a turn. The payout goes no further than the
  // presenter, as the view's SetValues has no parameter for it.
  virtual void Start(int count, int index, std::int64_t payout, int wheelValuesCount) = 0;
  virtual void ResetPicker() = 0;
  virtual void RotateWheel() = 0;

  // Not to be confused with the member of the same name in MultiPointerView, which is a callback
  // handed in through SetValues.
  Core::Event<> OnPickerComplete;
};

class IMultiPointerPresenter {
 public:
  virtual ~IMultiPointerPresenter() = default;
  virtual void SetView(MultiPointerView& view) = 0;
};

class MultiPointerPresenter final : public Core::Object,
                                    public IMultiPointerExecutor,
                                    public IMultiPointerPresenter {
 public:
  void SetView(MultiPointerView& picker) override { view = picker; }
  void Start(int count, int index, std::int64_t payout, int wheelValuesCount) override;
  void ResetPicker() override;
  void RotateWheel() override;

 private:
  // The presenter's only state. The numbers given to Start have to live in the view, so the view's
  // Init must run before the executor's methods are used.
  Core::Ref<MultiPointerView> view;
};

class MultiPointerEnvelopeView final : public Engine::Component,
                                       public Engine::IPressHandler,
                                       public Engine::ITapHandler {
 public:
  static void Describe(Core::TypeTable<MultiPointerEnvelopeView>& type);
  void OnPress(const Engine::Pointer& pointer) override;
  void OnTap(const Engine::Pointer&) override {}
  // Unlike the prize envelope, this doesn't look at IsSelected, so a chosen envelope goes on
  // accepting taps until canClick is cleared.
  bool AcceptsTap() const override { return canClick; }

  void Show(int count, bool won);
  void EnableClick(bool enabled) { canClick = enabled; }
  void ResetEnvelope();
  // Depends on IsSelected, so the choice must be recorded before the envelopes are told to fade,
  // or the chosen one would fade too.
  void FadeIfNotSelected();
  void NotifyFadeFinished() { FadeFinished.Raise(); }

  TextFieldWrapper countText;
  bool IsSelected = false;
  Core::Event<> RevealRequested;
  Core::Event<> FadeFinished;

 private:
  Engine::Animator* Animator() const;

  bool canClick = false;
};

class MultiPointerView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MultiPointerView>& type);
  void Init(IMultiPointerPresenter& presenter) { presenter.SetView(*this); }

  // Receives the outcome before the player picks. The count comes from here and not from the
  // envelope touched, so the choice can't change the result.
  void SetValues(int count, int index, int wheelValuesCount, Core::Action<> onPickerComplete);
  void RotateWheel();
  void ResetEnvelopes();

  Core::Ref<Engine::Animator> _mainAnimator;
  std::vector<Core::Ref<MultiPointerEnvelopeView>> _envelopes;
  Core::Ref<Engine::Node> _wheelGroup;

 private:
  // RevealRequested carries no argument, so the handler isn't told who raised it; IsSelected is
  // what sets the pressed envelope apart.
  void OnRevealRequested();

  std::vector<int> _textValues{2, 3, 4, 5};
  int count = 0;
  int index = 0;
  int wheelValuesCount = 0;
  Core::Action<> OnPickerComplete;
  Core::Scope picking{this};
};

// The double wheel.

struct DoubleWheelConfigVO {
  static void Describe(Core::TypeTable<DoubleWheelConfigVO>& type) {
    type.Field("zelWheelValues", &DoubleWheelConfigVO::zelWheelValues)
        .Field("multiplierWheelValues", &DoubleWheelConfigVO::multiplierWheelValues);
  }

  std::vector<std::int32_t> zelWheelValues;
  // 64 bits wide, unlike zelWheelValues, which matches the list in DoubleWheelRequestVO and lets
  // it be copied there without conversion.
  std::vector<std::int64_t> multiplierWheelValues;
};

// Each index travels with the count of its wheel, as neither gives a position alone. The
// multiplier wheel also sends its values because the view has texts for them; the other wheel
// needs only the count.
struct DoubleWheelRequestVO {
  std::vector<std::int64_t> MultiplierWheelValues;
  int ZelWheelIndex = 0;
  int ZelWheelCount = 0;
  int MultiWheelIndex = 0;
  int MultiWheelCount = 0;
};

class DoubleWheelView;

class IDoubleWheelExecutor {
 public:
  virtual ~IDoubleWheelExecutor() = default;
  virtual void Start(const DoubleWheelRequestVO& request) = 0;
  virtual void RotateWheels() = 0;
};

class IDoubleWheelPresenter {
 public:
  virtual ~IDoubleWheelPresenter() = default;
  virtual void SetView(DoubleWheelView& view) = 0;
};

class DoubleWheelPresenter final : public Core::Object,
                                   public IDoubleWheelExecutor,
                                   public IDoubleWheelPresenter {
 public:
  void SetView(DoubleWheelView& wheels) override { view = wheels; }
  void Start(const DoubleWheelRequestVO& request) override;
  void RotateWheels() override;

 private:
  Core::Ref<DoubleWheelView> view;
};

class DoubleWheelView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DoubleWheelView>& type);
  void Init(IDoubleWheelPresenter& presenter) { presenter.SetView(*this); }

  void SetValues(const DoubleWheelRequestVO& request);
  void RotateWheels();

  Core::Ref<Engine::Node> _zelWheelGroup;
  Core::Ref<Engine::Node> _multiWheelGroup;
  std::vector<TextFieldWrapper> _multiplierWheelTexts;

 private:
  // RotateWheels takes no arguments, so the request has to be kept between the two calls. Its
  // counts are 0 until SetValues has run, which must therefore come first.
  DoubleWheelRequestVO last;
};

// Lets an animation event set a trigger on one of several animators: "1,TriggerWin".
class AnimationTriggerThroughEvents final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AnimationTriggerThroughEvents>& type);
  // One string has to carry both parts: which animator, then the trigger's name after the comma.
  void SetTrigger(std::string payload);

  // The order matters. The number in the payload picks an animator by its position, so rearranging
  // the list redirects existing animation events.
  std::vector<Core::Ref<Engine::Animator>> animator;
};

// Lets the game's Register function add the bonus tasks without their types appearing in this
// header.
void RegisterBonusTasks(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::ZelVegas
