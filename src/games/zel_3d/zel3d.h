// The 3D wheel's prizes: a money wheel that turns about its upright axis to the won segment, and an envelope
// that credits tokens or turns a reel wild. The backend decides both; the game shows and credits them.
#pragma once

#include "engine/render/label.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/utils/text_field_wrapper.h"

namespace Qor::Slots::Zel3d {

namespace Zel3dValues {
inline constexpr char ENVELOPE[] = "envelope";
inline constexpr char MONEY_WHEEL[] = "moneyWheel";
}  // namespace Zel3dValues

struct MoneyWheelResult {
  std::int32_t index = 0;
  std::int64_t prize = 0;
};
struct MoneyWheel {
  MoneyWheelResult result;
  std::int64_t payout = 0;
};
struct EnvelopeResult {
  std::int32_t multiplier = 0;
  bool wildBonus = false;
};
struct Envelope {
  EnvelopeResult result;
  std::int64_t payout = 0;
};

// The shape of the title's values as the backend sends them; nothing reads it whole.
struct Zel3dGameValues {
  std::optional<std::int32_t> multiplier;
  std::optional<std::int32_t> freespins;
  std::optional<std::int32_t> freespinsRemaining;
  std::optional<std::int64_t> runningTotalWin;
  Envelope envelope;
  MoneyWheel moneyWheel;
};

CORE_ENUM(EnvelopeBonusType, ANY, CREDIT, WILD_BONUSES);

struct MoneyWheelConfiguration {
  static void Describe(Core::TypeTable<MoneyWheelConfiguration>& type) {
    type.Field("prizesCount", &MoneyWheelConfiguration::prizesCount);
  }

  std::int32_t prizesCount = 0;
};

class IMoneyWheelModel {
 public:
  virtual ~IMoneyWheelModel() = default;
  virtual int NumberOfPrizesInWheel() const = 0;

  std::int32_t Index = -1;
  std::int64_t Prize = 0;
  std::int64_t Payout = 0;
  bool HasMoneyWheel = false;
};

class IEnvelopeModel {
 public:
  virtual ~IEnvelopeModel() = default;

  std::int32_t Multiplier = 0;
  bool HasWildBonus = false;
  std::int64_t Payout = 0;
  bool HasEnvelope = false;
};

// Each model reads its key from every result: a result without the key leaves it as it was, and a null or an
// unreadable value is no prize.
class MoneyWheelModel final : public Core::Object, public IMoneyWheelModel {
 public:
  MoneyWheelModel(ISpinDataProvider& spinData, const MoneyWheelConfiguration& config);
  int NumberOfPrizesInWheel() const override { return config.prizesCount; }

 private:
  void Populate(const Core::Value& values);

  MoneyWheelConfiguration config;
};

class EnvelopeModel final : public Core::Object, public IEnvelopeModel {
 public:
  explicit EnvelopeModel(ISpinDataProvider& spinData);

 private:
  void Populate(const Core::Value& values);
};

class IMoneyWheelView {
 public:
  virtual ~IMoneyWheelView() = default;
  virtual void Spin(int index, int prizesCount) = 0;
};

class IMoneyWheelPresenter {
 public:
  virtual ~IMoneyWheelPresenter() = default;
  virtual void SetView(IMoneyWheelView& view) = 0;
};

class IMoneyWheelExecutor {
 public:
  virtual ~IMoneyWheelExecutor() = default;
  virtual void Spin() = 0;
};

class MoneyWheelPresenter final : public Core::Object,
                                  public IMoneyWheelPresenter,
                                  public IMoneyWheelExecutor {
 public:
  explicit MoneyWheelPresenter(IMoneyWheelModel& model) : model(model) {}

  void SetView(IMoneyWheelView& wheel) override { view = wheel; }
  void Spin() override { view->Spin(model.Index, model.NumberOfPrizesInWheel()); }

 private:
  IMoneyWheelModel& model;
  Core::Ref<IMoneyWheelView> view;
};

// Lands at once; the turning that the player sees is the scene's animation around it.
class MoneyWheelView final : public Engine::Component, public IMoneyWheelView {
 public:
  static void Describe(Core::TypeTable<MoneyWheelView>& type);
  void Init(IMoneyWheelPresenter& presenter) { presenter.SetView(*this); }

  void Spin(int index, int prizesCount) override;

  Core::Ref<Engine::Node> _moneyWheelTransform;
};

// On the wheel's outro popup: a message in place of the plain win.
class MoneyWheelOutroPopup final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MoneyWheelOutroPopup>& type);
  void OnStart() override;

  TextFieldWrapper winText;
  std::string Message;
};

class ISymbolDimmingPresenter {
 public:
  virtual ~ISymbolDimmingPresenter() = default;
  virtual void DimSymbol(GridCoord coords, const std::string& parameter, bool value) = 0;
  virtual void DimSymbols(const std::vector<GridCoord>& coords, const std::string& parameter, bool value) = 0;
  virtual void DimAllSymbols(const std::string& parameter, bool value) = 0;
};

class SymbolDimmingPresenter final : public Core::Object, public ISymbolDimmingPresenter {
 public:
  explicit SymbolDimmingPresenter(IVisibleStoppedTilesModel& tiles) : tiles(tiles) {}

  void DimSymbol(GridCoord coords, const std::string& parameter, bool value) override;
  void DimSymbols(const std::vector<GridCoord>& coords, const std::string& parameter, bool value) override;
  void DimAllSymbols(const std::string& parameter, bool value) override;

 private:
  IVisibleStoppedTilesModel& tiles;
};

// Puts a prefix and a suffix round the paytable's texts, once.
class Zel3dPaytableDecoratorView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<Zel3dPaytableDecoratorView>& type);
  void OnCreate() override;

  std::vector<Core::Ref<Engine::Label>> _texts;
  std::string _prefix;
  std::string _sufix;
  bool _decorated = false;
};

void RegisterTasks(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Zel3d
