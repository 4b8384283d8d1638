// AlderRidge: ways wins whose message counts the ways from the values of the symbols on each reel, a stampede
// after a big enough win of the stampede symbol, with a threshold that the init reply sets, an init request
// that names the feature configuration key of its math model, and a notice of that model's test leg.
#pragma once

#include "games/shared/win_lines_looper/win_lines_looper.h"
#include "slots/animation/state_events.h"
#include "slots/math_model/init_parser.h"
#include "slots/symbols/symbol_catalogue.h"

namespace Qor::Slots::AlderRidge {

class IAlderRidgeStampedeExecutor {
 public:
  virtual ~IAlderRidgeStampedeExecutor() = default;
  virtual int StampedeThreshold() const = 0;
  virtual void SetStampedeThreshold(int threshold) = 0;
  virtual void ShowAlderRidges(int count) = 0;

  Core::Event<> Completed;
};

class IAlderRidgeStampedePM {
 public:
  virtual ~IAlderRidgeStampedePM() = default;
  virtual void NotifyComplete() = 0;

  Core::Event<int> StampedeRequested;
};

class AlderRidgeStampedePresenter final : public Core::Object,
                                          public IAlderRidgeStampedeExecutor,
                                          public IAlderRidgeStampedePM {
 public:
  int StampedeThreshold() const override { return threshold; }
  void SetStampedeThreshold(int value) override { threshold = value; }
  void ShowAlderRidges(int count) override { StampedeRequested.Raise(count); }
  void NotifyComplete() override { Completed.Raise(); }

 private:
  // In whole total bets; 0 until the init reply has been read.
  int threshold = 0;
};

// On the end state of the stampede.
class AlderRidgeEndedAnimEvent final : public MechanimAnimationEvent {
 public:
  static void Describe(Core::TypeTable<AlderRidgeEndedAnimEvent>& type) {
    type.Base<MechanimAnimationEvent>();
  }
};

class AlderRidgeStampedeView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AlderRidgeStampedeView>& type);
  void Init(IAlderRidgeStampedePM& presentationModel);

 private:
  void OnStampedeRequested(int count);
  void OnEnded();

  Core::Ref<IAlderRidgeStampedePM> model;
  Core::Scope ending{this};
};

// Reads the stampede's threshold from the init reply's "presentationData"."stampede"."minimumWin".
class StampedeInitParser final : public Core::Object, public Parser::IInitParserPostprocessor {
 public:
  explicit StampedeInitParser(IAlderRidgeStampedeExecutor& stampede) : stampede(stampede) {}
  void Parse(const Core::Value& data) override;

 private:
  IAlderRidgeStampedeExecutor& stampede;
};

// The title's loop of win lines: the ways of a line are the product, over the reels, of the values of its
// symbols on each reel, a reel below 2 counting as 1. A message with icons stands alone.
class ARSWinLinesAnimationLooper final : public Games::Shared::WinLines::TitleWinLinesLooper {
 public:
  static void Describe(Core::TypeTable<ARSWinLinesAnimationLooper>& type);
  void InitWays(GameSymbolsSet& symbols, Core::Named<int, "NumberOfReels"> reels);

  std::int64_t WaysOf(const WinLineVO& line) const override;

 private:
  bool PlainAfterIcons() const override { return false; }

  Core::Ref<GameSymbolsSet> symbols;
  int reels = 0;
};

// When the animator's state is entered, sets its boolean `Name` to `Value`.
class BoolSetter final : public Engine::StateBehaviour {
 public:
  static void Describe(Core::TypeTable<BoolSetter>& type) {
    type.Base<StateBehaviour>().Field("Name", &BoolSetter::Name).Field("Value", &BoolSetter::Value);
  }
  void OnStateEnter(Engine::Animator& animator, const Engine::StateInfo&, int) override {
    animator.SetBool(Name, Value);
  }

  std::string Name;
  bool Value = false;
};

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::AlderRidge
