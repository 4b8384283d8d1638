// The steps and conditions of the wheel phase.
#include <algorithm>

#include "core/text.h"
#include "games/shared/zel_wheel/prize_wheel.h"
#include "games/shared/zel_wheel/register.h"
#include "host/game_events.h"
#include "host/network_services.h"
#include "slots/animation/gestures.h"
#include "slots/free_spins/tasks.h"
#include "slots/keypad/mode_tasks.h"
#include "slots/message_display/message_display.h"
#include "slots/sequences/event_task.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots::ZelWheel {

// A new value also needs a case in TextOf, or its placeholder is replaced with empty text.
CORE_ENUM(PrizeWheelMessageArgument, PRIZE_MULTIPLIER, LINE_BET, PRIZE_WIN, PRIZES_REMAINING, TOTAL_WIN);

namespace {

using SpinPrizeWheelTask = Keypad::ExecutorTask<IPrizeWheelExecutor, &IPrizeWheelExecutor::SpinPrizeWheel>;

// The wheel follows a drag one way only, until a tap or the end of the drag.
class WaitForWheelReleaseGestureTask final : public Sequences::EventTask {
 public:
  WaitForWheelReleaseGestureTask(Gestures::IGestureHandlerExecutor& gestures, IPrizeWheelExecutor& wheel)
      : gestures(gestures), wheel(wheel) {}

 private:
  // A tap and the end of the drag each complete the task, whichever comes first.
  void Wait() override {
    CompleteOn(gestures.OnTap);
    CompleteOn(gestures.OnComplete);
    gestures.OnCurve.Add(&run, [this](float delta) {
      // Zero and negative steps are dropped, so dragging back leaves the wheel where it is. The
      // view subtracts the step from its angle, so the angle only goes down during a drag.
      if (delta > 0) wheel.RotatePrizeWheel(delta);
    });
  }

  Gestures::IGestureHandlerExecutor& gestures;
  IPrizeWheelExecutor& wheel;
};

// The authored settings of one message: where it is shown, its text and what fills the text.
struct DisplayPrizeWheelMessageVO {
  static void Describe(Core::TypeTable<DisplayPrizeWheelMessageVO>& type) {
    using Self = DisplayPrizeWheelMessageVO;
    type.Field("id", &Self::id)
        .Field("message", &Self::message)
        .Field("arguments", &Self::arguments)
        .Field("payFormat", &Self::payFormat);
  }

  std::string id;
  // "{0}" stands for the first argument, and so on.
  std::string message;
  // The position decides the placeholder: the first entry fills "{0}", the second "{1}". A value
  // may be listed more than once.
  std::vector<PrizeWheelMessageArgument> arguments;
  // Used for LINE_BET and PRIZE_WIN. The other arguments, TOTAL_WIN among them, are written as
  // plain numbers.
  Utils::CoinFormat payFormat{};
};

// Fills a message from the wheel's state at the moment it runs. The multiplier and the prize are
// those of the spin dispatched last, so a message about a slice has to come after the step that
// spins the wheel to it.
class DisplayPrizeWheelMessageTask final : public Sequences::AbstractTask {
 public:
  DisplayPrizeWheelMessageTask(DisplayPrizeWheelMessageVO config, IPrizeWheelModel& wheel,
                               const WheelVariant& variant, IBetModel& bets,
                               MessageDisplay::IMessageDisplayExecutor& display)
      : config(std::move(config)),
        wheel(wheel),
        linesInBet(variant.linesInBet),
        bets(bets),
        display(display) {}

  void Execute() override {
    std::string message = config.message;
    // With the text "x{0}, {1} left", the arguments PRIZE_MULTIPLIER and PRIZES_REMAINING, a
    // multiplier of 5 and two spins left, the text becomes "x5, {1} left" and then "x5, 2 left". A
    // placeholder whose number has no argument stays in the text.
    for (std::size_t index = 0; index < config.arguments.size(); ++index) {
      message = Core::Replace(message, "{" + Core::ToText(index) + "}", TextOf(config.arguments[index]));
    }
    display.Show(message, config.id);
    Complete();
  }

 private:
  std::string TextOf(PrizeWheelMessageArgument argument) const {
    using enum PrizeWheelMessageArgument;
    using Utils::FormattingTools::FormatCoins;
    switch (argument) {
      case PRIZE_MULTIPLIER:
        return Core::ToText(wheel.CurrentMultiplier());
      case LINE_BET:
        // A total bet of 500 over 25 lines shows 20. A line count of 0 or less is taken as 1,
        // which avoids a division by zero and shows the whole bet.
        return FormatCoins(bets.CurrentTotalBet() / std::max(linesInBet, 1), config.payFormat);
      case PRIZE_WIN:
        return FormatCoins(wheel.CurrentPrizeWheelSpin.prize, config.payFormat);
      case PRIZES_REMAINING:
        // The spin being shown has already left the queue, so it isn't counted: after the first of
        // three spins this is 2.
        return Core::ToText(wheel.PrizesRemaining());
      case TOTAL_WIN:
        return Core::ToText(wheel.TotalWin);
    }
    // Reached only by a value outside the cases above.
    return {};
  }

  DisplayPrizeWheelMessageVO config;
  IPrizeWheelModel& wheel;
  int linesInBet;
  IBetModel& bets;
  MessageDisplay::IMessageDisplayExecutor& display;
};

// Hands the wheel's total to a service.
template <class Service, auto Give>
class WheelTotalTask final : public Sequences::AbstractTask {
 public:
  WheelTotalTask(Service& service, IPrizeWheelModel& wheel) : service(service), wheel(wheel) {}

  void Execute() override {
    // std::invoke takes a member function and a free function alike, with the service as the
    // object or as the first argument. That lets the win box's method and CreditWheelWin below
    // share this template.
    std::invoke(Give, service, wheel.TotalWin);
    Complete();
  }

 private:
  Service& service;
  IPrizeWheelModel& wheel;
};

using Qor::Services::NetworkServices::IBalanceModel;

// Gives AddToBalance the shape that WheelTotalTask calls. Each run adds the whole total, so the
// task belongs only once in a wheel session.
void CreditWheelWin(IBalanceModel& balance, std::int64_t win) {
  balance.AddToBalance(win);
}

using ShowPrizeWheelWinAmountTask =
    WheelTotalTask<Keypad::IWinBoxExecutor, &Keypad::IWinBoxExecutor::ShowWinAmount>;
using DispatchPrizeWheelSessionCompletedTask = WheelTotalTask<IBalanceModel, &CreditWheelWin>;

// Reuses the outro popup of the free spins and replaces only the amount, which comes from the
// wheel's total instead.
class ShowPrizeWheelOutroPopupTask final
    : public GameFeatures::Freespins::ShowUniversalFreeSpinsOutroPopupTask {
 public:
  ShowPrizeWheelOutroPopupTask(IPrizeWheelModel& wheel, Core::Container& instantiator,
                               const GameFeatures::Freespins::FreeSpinsTransitionsConfigVO& config,
                               IFreeSpinsModel& freeSpins, IBetModel& bets, Audio::IAudioSources& sources,
                               Core::Named<bool, "AudioOnlyFromAnimation"> audioOnlyFromAnimation)
      : ShowUniversalFreeSpinsOutroPopupTask(false, instantiator, config, freeSpins, bets, sources,
                                             audioOnlyFromAnimation),
        wheel(wheel) {}

 private:
  std::int64_t WinToShow() const override { return wheel.TotalWin; }

  IPrizeWheelModel& wheel;
};

// Reports either the beginning or the end of the wheel game; the flag given at construction
// decides which. A sequence therefore needs one of these at each end.
class FireWheelAnalyticEvent final : public Sequences::AbstractTask {
 public:
  FireWheelAnalyticEvent(std::string eventId, bool isBeginMiniGame, IPrizeWheelModel& wheel, IBetModel& bets,
                         const Modules::Games::PublishMinigameBeginEvent* publishBegin,
                         const Modules::Games::PublishMinigameEndedEvent* publishEnded)
      : eventId(std::move(eventId)),
        begins(isBeginMiniGame),
        wheel(wheel),
        bets(bets),
        publishBegin(publishBegin),
        publishEnded(publishEnded) {}

  void Execute() override {
    // A null publisher means that nothing is sent, and the task still completes so that the
    // sequence goes on. The beginning is sent with 0, the end with the total win and the total bet
    // at that time.
    if (begins && publishBegin != nullptr) (*publishBegin)(eventId, 0);
    if (!begins && publishEnded != nullptr) (*publishEnded)(eventId, wheel.TotalWin, bets.CurrentTotalBet());
    Complete();
  }

 private:
  std::string eventId;
  bool begins;
  IPrizeWheelModel& wheel;
  IBetModel& bets;
  const Modules::Games::PublishMinigameBeginEvent* publishBegin;
  const Modules::Games::PublishMinigameEndedEvent* publishEnded;
};

// Makes a condition out of a plain function on the model. The function is fixed at compile time,
// and the model is read afresh at each call of isMet.
template <bool (*Holds)(const IPrizeWheelModel&)>
class WheelCondition final : public Sequences::AbstractCondition {
 public:
  explicit WheelCondition(IPrizeWheelModel& wheel) : wheel(wheel) {}

  bool isMet() override { return Holds(wheel); }

 private:
  IPrizeWheelModel& wheel;
};

// Dispatching a spin takes it out of the queue, so this condition and the two below describe the
// coming spin and must be asked before the wheel is spun. With three prizes, 3 remain before the
// first spin and 1 before the last.
bool HasWheelSpins(const IPrizeWheelModel& wheel) {
  return wheel.PrizesRemaining() > 0;
}
bool IsFirstWheelSpin(const IPrizeWheelModel& wheel) {
  // Also true when both numbers are 0, so it doesn't show by itself that there is a spin to make.
  return wheel.PrizesRemaining() == wheel.TotalPrizes;
}
bool IsLastWheelSpin(const IPrizeWheelModel& wheel) {
  // False once the last spin has been dispatched, since 0 remain then.
  return wheel.PrizesRemaining() == 1;
}

using HasRemainingPrizeWheelSpinsCondition = WheelCondition<&HasWheelSpins>;
using IsFirstSpinWheelCondition = WheelCondition<&IsFirstWheelSpin>;
using IsLastSpinWheelCondition = WheelCondition<&IsLastWheelSpin>;

}  // namespace

// The prefix goes before every name here except that of the analytics task, which the title gives
// in full.
void RegisterWheelTasks(Core::TypeRegistry& registry, const TitleNames& name) {
  RFKTask<SpinPrizeWheelTask>(registry, name("SpinPrizeWheel"));
  RFKTask<WaitForWheelReleaseGestureTask>(registry, name("WaitForWheelReleaseGesture"));
  RFKTask<DisplayPrizeWheelMessageTask>(registry, name("DisplayPrizeWheelMessage"),
                                        {RFKParameter<DisplayPrizeWheelMessageVO>("Config")});
  RFKTask<ShowPrizeWheelWinAmountTask>(registry, name("ShowPrizeWheelWinAmount"));
  RFKTask<DispatchPrizeWheelSessionCompletedTask>(registry, name("DispatchPrizeWheelSessionCompleted"));
  RFKTask<ShowPrizeWheelOutroPopupTask>(registry, name("ShowPrizeWheelOutroPopup"));
  RFKTask<FireWheelAnalyticEvent>(
      registry, name.analyticsTask,
      {RFKParameter<std::string>("EventID"), RFKParameter<bool>("isBeginMiniGame")});
  RFKCondition<HasRemainingPrizeWheelSpinsCondition>(registry, name("HasRemainingPrizeWheelSpins"));
  RFKCondition<IsFirstSpinWheelCondition>(registry, name("IsFirstSpinWheel"));
  RFKCondition<IsLastSpinWheelCondition>(registry, name("IsLastSpinWheel"));
}

}  // namespace Qor::Slots::ZelWheel
