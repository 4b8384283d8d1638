// The prize wheel of the wheel titles. The backend chooses each slice and its prize; the game only shows
// them. The titles differ in the values that fill the model and in the number of their first slice.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/animation/animator.h"
#include "slots/providers/providers.h"

namespace Qor::Slots::ZelWheel {

struct PrizeWheelSpin {
  // The slice.
  std::int32_t id = 0;
  std::int64_t prize = 0;
};

// What sets one wheel title apart from the other, bound by its installer.
struct WheelVariant {
  // The id of the slice at the top: a wheel numbered from 1 has one slice fewer than it has multipliers.
  int firstSliceId = 0;
  // The line bet that the messages show is the total bet divided by this.
  int linesInBet = 1;
};

struct PrizeWheelConfiguration {
  static void Describe(Core::TypeTable<PrizeWheelConfiguration>& type) {
    type.Field("wheelPrizes", &PrizeWheelConfiguration::wheelPrizes);
  }

  // The multiplier on each slice.
  std::vector<std::int32_t> wheelPrizes;
};

class IPrizeWheelModel {
 public:
  virtual ~IPrizeWheelModel() = default;
  virtual int PrizesRemaining() const = 0;
  virtual int CurrentMultiplier() const = 0;
  virtual int NumberOfWheelPrizes() const = 0;
  // Throws when no spin remains.
  virtual PrizeWheelSpin DispatchNextPrizeWheelSpin() = 0;

  PrizeWheelSpin CurrentPrizeWheelSpin;
  int TotalPrizes = 0;
  std::int64_t TotalWin = 0;
};

// Refilled by every result that carries the title's keys; the title reads them.
class PrizeWheelModelBase : public Core::Object, public IPrizeWheelModel {
 public:
  PrizeWheelModelBase(ISpinDataProvider& spinData, PrizeWheelConfiguration config);

  int PrizesRemaining() const override { return static_cast<int>(prizes.size()); }
  // 0, with an error in the log, for a slice that the configuration has no multiplier for.
  int CurrentMultiplier() const override;
  int NumberOfWheelPrizes() const override { return static_cast<int>(config.wheelPrizes.size()); }
  PrizeWheelSpin DispatchNextPrizeWheelSpin() override;

 protected:
  // The game-specific values of a result.
  virtual void Read(const Core::Value& values) = 0;

  std::deque<PrizeWheelSpin> prizes;

 private:
  PrizeWheelConfiguration config;
};

class IPrizeWheelView {
 public:
  virtual ~IPrizeWheelView() = default;
  virtual void Spin(int prizeIndex, int prizesCount) = 0;
  virtual void Rotate(float delta) = 0;
};

class IPrizeWheelPresenter {
 public:
  virtual ~IPrizeWheelPresenter() = default;
  virtual void SetView(IPrizeWheelView& view) = 0;
};

class IPrizeWheelExecutor {
 public:
  virtual ~IPrizeWheelExecutor() = default;
  virtual void SpinPrizeWheel() = 0;
  virtual void RotatePrizeWheel(float delta) = 0;
};

class PrizeWheelPresenter final : public Core::Object,
                                  public IPrizeWheelPresenter,
                                  public IPrizeWheelExecutor {
 public:
  explicit PrizeWheelPresenter(IPrizeWheelModel& model) : model(model) {}

  void SetView(IPrizeWheelView& wheel) override { view = wheel; }
  void SpinPrizeWheel() override {
    view->Spin(model.DispatchNextPrizeWheelSpin().id, model.NumberOfWheelPrizes());
  }
  void RotatePrizeWheel(float delta) override { view->Rotate(delta); }

 private:
  IPrizeWheelModel& model;
  Core::Ref<IPrizeWheelView> view;
};

// Lands in one step; an animation of a node above it makes the motion.
class PrizeWheelView final : public Engine::Component, public IPrizeWheelView {
 public:
  static void Describe(Core::TypeTable<PrizeWheelView>& type);
  void Init(IPrizeWheelPresenter& presenter, const WheelVariant& wheel) {
    presenter.SetView(*this);
    firstSliceId = wheel.firstSliceId;
  }

  void Spin(int prizeIndex, int prizesCount) override;
  void Rotate(float delta) override {
    prizeWheelTransform->SetLocalAngle(prizeWheelTransform->LocalAngle() - delta);
  }

  Core::Ref<Engine::Node> prizeWheelTransform;

 private:
  int firstSliceId = 0;
};

// Lets authored controls move an animator to the paytable and back.
class ZelPaytableView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ZelPaytableView>& type);

  void OpenPaytable() { animator->SetBool(parameter, true); }
  void ClosePaytable() { animator->SetBool(parameter, false); }

  Core::Ref<Engine::Animator> animator;
  std::string parameter;
};

}  // namespace Qor::Slots::ZelWheel
