// Nettle Coin's wild reel: in free spins the backend names one reel a spin, whose strip turns wild before it
// stops and is given back its own symbols after.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/object.h"
#include "slots/providers/providers.h"
#include "slots/reels/reels_model.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::NettleCoin {

class INTFSWIldPresenter {
 public:
  virtual ~INTFSWIldPresenter() = default;
  virtual void ChangeReelStripTOWild(std::int32_t reelIndex) = 0;
  virtual void ResetReelStripTOWild() = 0;
  virtual void SaveFreeSpinReelSet() = 0;
};

class NTFSWIldPresenter final : public Core::Object, public INTFSWIldPresenter {
 public:
  static constexpr char WildSymbolId[] = "W";

  explicit NTFSWIldPresenter(IReelsModel& reelsModel) : _reelsModel(reelsModel) {}

  // A reel that is still wild from an earlier change is given back first, so that only one is wild at a time.
  void ChangeReelStripTOWild(std::int32_t reelIndex) override;
  void ResetReelStripTOWild() override;
  // Taken once, the first time; a change before any save takes it too, so that the wild reel can be restored.
  void SaveFreeSpinReelSet() override;

  std::int32_t SavedReelIndex = -1;
  bool isReelChanged = false;

 private:
  IReelsModel& _reelsModel;
  std::array<std::vector<std::string>, 5> reelsSetSaved;
  bool isReelSetSaved = false;
  // The strips that the copy is of: free spins land on strips of their own.
  std::string savedGridId;
};

class NTFSSaveReelSetTask final : public Sequences::AbstractTask {
 public:
  explicit NTFSSaveReelSetTask(INTFSWIldPresenter& presenter) : presenter(presenter) {}
  void Execute() override {
    presenter.SaveFreeSpinReelSet();
    Complete();
  }

 private:
  INTFSWIldPresenter& presenter;
};

// SetReel turns the first reel of the spin's "wildReels" wild; without it, the wild reel goes back.
class NTFSCHnageReelToWild final : public Sequences::AbstractTask {
 public:
  NTFSCHnageReelToWild(bool setReel, INTFSWIldPresenter& presenter, ISpinDataProvider& spinData)
      : setReel(setReel), presenter(presenter), spinData(spinData) {}
  void Execute() override;

 private:
  bool setReel;
  INTFSWIldPresenter& presenter;
  ISpinDataProvider& spinData;
};

}  // namespace Qor::Slots::NettleCoin
