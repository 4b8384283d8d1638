// Walks through every combination of reel stops, one per spin of the base game, and keeps the first spin of
// each win tier in each game mode, so that a tester can replay it.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "slots/debug/force_reel_pm.h"
#include "slots/providers/providers.h"
#include "slots/reels/reels_model.h"
#include "slots/spin/signals.h"
#include "slots/spin/spin_service.h"
#include "slots/win_tiers/model.h"

namespace Qor::Slots::Debug {

struct DebugSpin {
  static void Describe(Core::TypeTable<DebugSpin>& type);
  bool operator==(const DebugSpin&) const = default;

  // A WinTiers, or -1 for a spin in no tier.
  int tier = -1;
  std::string value;
};

struct DebugSpins {
  static void Describe(Core::TypeTable<DebugSpins>& type);

  std::string gameMode;
  std::vector<DebugSpin> spins;
};

// The tier of a win given in multiples of the bet; -1 for no win, or one in no tier.
int DebugWinTierOf(float win, const WinTiersSystem::WinTiersModel& tiers);

// Forces the stops of each reel like the digits of an odometer whose lowest digit is reel 0, and then stops
// forcing. The catalogue holds the stops of each spin.
class DebugSpinsResolver : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugSpinsResolver>& type);
  void Init(IReelsModel& reels, IForceReelPM& forcer, WinTiersSystem::WinTiersModel& tiers,
            ISpinDataProvider& spinData, IWinDataProvider& winData, SpinRequestedSignal& spinRequested);

  const std::vector<DebugSpins>& Catalogue() const { return debugSpins; }

  bool forceStops = false;
  // Also runs one replacement digit per reel, from 0 to replacementMaxValue, before each step of the stops.
  bool useReplacements = false;
  int replacementMaxValue = 10;
  // Reels past its end start at 0.
  std::vector<int> reelsForceStopInitial;

 protected:
  virtual std::string CatalogueValue() const;
  virtual void LogNewSpin(const std::string& mode, int tier, const std::string& value) const;
  virtual const char* Name() const { return "DebugSpinsResolver"; }

  ISpinDataProvider& SpinData() const { return *spinDataProvider; }
  std::string forceReelValue;

 private:
  void OnStart() override;
  void ReadReels();
  void OnSpinRequested();
  Core::Routine CatalogueNextFrame();
  // Returns false once every digit has wrapped back to 0.
  static bool Advance(std::vector<int>& digits, const std::vector<int>& highest);
  std::string ValueText() const;

  Core::Ref<IReelsModel> reelsModel;
  Core::Ref<IForceReelPM> stopsForcer;
  Core::Ref<WinTiersSystem::WinTiersModel> winTiersModel;
  Core::Ref<ISpinDataProvider> spinDataProvider;
  Core::Ref<IWinDataProvider> winDataProvider;
  Core::Ref<SpinRequestedSignal> spinRequestSignal;

  std::vector<DebugSpins> debugSpins;
  std::vector<int> reelsLength;
  std::vector<int> reelsForceStop;
  std::vector<int> replacements;
  bool isFirstForceStop = true;
};

// The same, but it catalogues the whole reply, as the text that a DebugLocalSpinVO takes.
class DebugLocalSpinsResolver final : public DebugSpinsResolver {
 public:
  static void Describe(Core::TypeTable<DebugLocalSpinsResolver>& type);
  void Init(ISpinService& spinService) {
    spinService.PublishRawSpinData = {this, &DebugLocalSpinsResolver::Keep};
  }

 private:
  std::string CatalogueValue() const override { return rawSpinData; }
  void LogNewSpin(const std::string& mode, int tier, const std::string& value) const override;
  const char* Name() const override { return "DebugLocalSpinsResolver"; }
  void Keep(const Core::Value& reply);

  std::string rawSpinData;
};

}  // namespace Qor::Slots::Debug
