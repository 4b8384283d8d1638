// The in-game balance that the win presentation counts up.
#pragma once

#include <cstdint>

#include "host/network_services.h"
#include "slots/animation/ticker.h"
#include "slots/utils/long_tween.h"
#include "slots/utils/text_field_wrapper.h"
#include "slots/win_presentation/win_sequence.h"

namespace Qor::Slots::Balance {

class IBalanceBoxPM {
 public:
  virtual ~IBalanceBoxPM() = default;
  virtual std::int64_t CurrentBalance() const = 0;

  // The amount to display now.
  Core::Event<std::int64_t> ShowBalance;
  // A roll-up has ended, or the win sequence was skipped.
  Core::Event<> OnComplete;
};

class IBalanceBoxExecutor {
 public:
  virtual ~IBalanceBoxExecutor() = default;

  // Counts from the balance plus `runningWin` up by `totalWin`; the balance itself does not change. A roll-up
  // that is still running is finished first.
  virtual void ShowBalanceRollup(std::int64_t totalWin, std::int64_t runningWin, float duration,
                                 Core::Action<> onCompleteCallback) = 0;
};

class BalanceBoxPM final : public Core::Object, public IBalanceBoxPM, public IBalanceBoxExecutor {
 public:
  BalanceBoxPM(Qor::Services::NetworkServices::IBalanceModel& balance,
               WinSequence::IWinSequenceModel& winSequence, Animation::ITicker& ticker);

  std::int64_t CurrentBalance() const override { return balance.Balance(); }
  void ShowBalanceRollup(std::int64_t totalWin, std::int64_t runningWin, float duration,
                         Core::Action<> onCompleteCallback) override;

 private:
  void CompleteRollup();

  Qor::Services::NetworkServices::IBalanceModel& balance;
  Animation::ITicker& ticker;
  Core::Own<Utils::BetweenExtensions::LongTween> rollup;
  std::int64_t rollupTotal = 0;
  Core::Action<> completeCallback;
};

class BalanceBoxView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BalanceBoxView>& type);
  void Init(IBalanceBoxPM& balanceBox);

  TextFieldWrapper balanceText;

 private:
  void Show(std::int64_t amount);
};

}  // namespace Qor::Slots::Balance
