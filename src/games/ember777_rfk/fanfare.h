// Ember777's fanfare: the first time a winning payline is shown after a spin, a tracer runs along its drawn
// line and coins burst from its end, the more the bigger the spin's win. A bet change holds every fanfare
// back until the next result.
#pragma once

#include <map>

#include "engine/content/template.h"
#include "engine/render/label.h"
#include "games/shared/vector_paylines/vector_paylines.h"
#include "slots/bets/bet_model.h"
#include "slots/paytable/models.h"
#include "slots/providers/providers.h"
#include "slots/spin/signals.h"
#include "slots/win_lines/highlights.h"
#include "slots/win_tiers/model.h"

namespace Qor::Slots::RFK_Ember777 {

class IEmber777FanFare {
 public:
  virtual ~IEmber777FanFare() = default;
  // True once a result for each payline of the spin's wins; `coinParticle` is then the burst's strength.
  virtual bool ShouldShowFaneFare(const std::string& payLineId, float& coinParticle) = 0;
};

class Ember777FanFare final : public Core::Object, public IEmber777FanFare {
 public:
  Ember777FanFare(SpinResultReceivedSignal& spinResultReceivedSignal, IPaylinesModel& paylinesModel,
                  IBetModel& betModel, WinTiersSystem::WinTiersModel& winTiersModel,
                  IWinDataProvider& winDataProvider) {
    Initialize(spinResultReceivedSignal, paylinesModel, betModel, winTiersModel, winDataProvider);
  }
  void Initialize(SpinResultReceivedSignal& spinResultReceivedSignal, IPaylinesModel& paylinesModel,
                  IBetModel& betModel, WinTiersSystem::WinTiersModel& winTiersModel,
                  IWinDataProvider& winDataProvider);

  bool ShouldShowFaneFare(const std::string& payLineId, float& coinParticle) override;

  // The tier's value between those of the first and the last tier, mapped onto 3 to 18.
  static float GetCoinParticleInRange(WinTiersSystem::WinTiers tier);
  static const std::vector<std::pair<WinTiersSystem::WinTiers, float>>& WinTiersRange();

  std::map<std::string, bool> fanfareShown;

 private:
  void SpinReceived();
  void BetModelUpdated() { ResetFanFare(true); }
  void InitFanFare();
  void ResetFanFare(bool shown);
  float GetWinTier(const std::string& payLineId) const;

  Core::Ref<WinTiersSystem::WinTiersModel> winTiers;
  Core::Ref<IWinDataProvider> winData;
  Core::Ref<IPaylinesModel> paylines;
  bool keysCreated = false;
};

// A drawn payline of Ember777.
class ShowVectorPaylines final : public Games::Shared::VectorPaylines::VectorPayline {};

// Beside a payline's drawing: the tracer along it and the coins at its end when the fanfare plays.
class ShowTracerPayline final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ShowTracerPayline>& type);
  void Init(IEmber777FanFare& fanfare) { showFanFare = fanfare; }

  void RunTracer(float time);
  void StopTracer();
  void ShowCoins(float coinValue);
  void Deactivate();
  bool IsTracerRunning() const { return isTracerRunning; }

  Core::Own<Engine::Template> _TracePrefab;
  Core::Own<Engine::Template> _CoinPrefab;
  Engine::Vec2 _CoinOffset;
  float _TraceTime = 2;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

  Core::Ref<ShowVectorPaylines> payline;
  Core::Ref<IEmber777FanFare> showFanFare;
  Core::Ref<Engine::Node> tracer;
  std::vector<Engine::Vec3> path;
  bool pathTaken = false;
  bool isTracerRunning = false;
};

// The line's id and its win in the message bar while the line is shown.
class WinMessageEmber777 final : public Engine::Component,
                                 public WinPresentation::Features::WinLines::IWinMessagePresenter {
 public:
  static void Describe(Core::TypeTable<WinMessageEmber777>& type);

  void Show(const WinLineVO& winLine) override;
  void Hide() override;

  Core::Ref<Engine::Animator> animator;
  std::string showBoolParameter;
  Core::Ref<Engine::Label> messageLabel;
  std::string winMessageFormat;
};

void RegisterFanfare(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::RFK_Ember777
