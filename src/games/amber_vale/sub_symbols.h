#pragma once

// Counts on the reels' tiles: the server may attach a count to tiles of the stopping window, shown as a
// badge, and dummy counts shown the same way over a dummy background.
#include <map>

#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "games/amber_vale/contracts.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/spin_scheduler.h"

namespace Qor::Slots::AmberVale {

struct SubSymbolVO {
  int x = 0;
  int y = 0;
  int subsymbolvalue = 0;
  int dummysubsymbolvalue = 0;
};

class SubSymbolModel final : public Core::Object {
 public:
  using ByReel = std::map<int, std::vector<SubSymbolVO>>;

  static void Describe(Core::TypeTable<SubSymbolModel>& type);
  void Init(ISpinDataProvider& spinData);

  std::int64_t SubSymbolTotalCount() const { return subSymbolTotalCount; }
  const ByReel& SubSymbolsInCurrentSpin() const { return subSymbolsInCurrentSpin; }
  const ByReel& DummySubSymbolsInCurrentSpin() const { return dummySubSymbolsInCurrentSpin; }
  // Reads a reply's counts; Updated follows when it has any.
  void Read(const Core::Value& values);
  void ClearSubSymbols();

  Core::Event<> Updated;

 private:
  Core::Ref<ISpinDataProvider> spinData;
  std::int64_t subSymbolTotalCount = 0;
  ByReel subSymbolsInCurrentSpin;
  ByReel dummySubSymbolsInCurrentSpin;
};

// On a tile: its count, over a dummy background for a dummy one.
class SubSymbolTileView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SubSymbolTileView>& type);

  void EnableSubSymbol(int count, bool isDummy);
  void DisableSubSymbol();

 private:
  Core::Ref<Engine::Label> countText;
  Core::Ref<Engine::Node> subSymbolParent;
  Core::Ref<Engine::Node> dummyBG;
};

// Puts the counts on the tiles as the reels make them, once the spin's reply has counts.
class SubSymbolPresenter final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SubSymbolPresenter>& type);
  void Init(IReelsContainerPM& reels, SubSymbolModel& model, IReelsGridStateModel& gridState,
            ISpinDataProvider& spinData);

 private:
  void OnSpinStarted();
  void OnTileCreated(int reel, ITileView& tile);

  Core::Ref<SubSymbolModel> model;
  Core::Ref<IReelsGridStateModel> gridState;
  Core::Ref<ISpinDataProvider> spinData;
  bool hasSubSymbolsInCurrentSpin = false;
  std::vector<Core::Ref<SubSymbolTileView>> subSymbolTiles;
  Core::Scope duringSpin{this};
};

// The heroine's own view; it has no behaviour of its own.
class AmberValeWrennaView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AmberValeWrennaView>& type) { type.Base<Component>(); }
};

}  // namespace Qor::Slots::AmberVale
