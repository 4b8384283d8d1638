#pragma once

// The picker of a reached node's prizes, which the win pop-ups and the milestone's report read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/container.h"
#include "core/event.h"
#include "games/marram_path/journey.h"

namespace Qor::Slots::MarramPath {

class MRPPickerFeatureView;

// One pick as analytics reads it.
struct PickRewardVo {
  std::string Pick;
};

// How the picker's buttons show a prize.
std::string GetPickedPrizeAsString(const PickObjectInfoVO& prize);

class IMRPPickerModel {
 public:
  virtual ~IMRPPickerModel() = default;
  virtual void RegisterView(MRPPickerFeatureView& view) = 0;
  virtual bool IsPickerTriggered() const = 0;
  virtual void ShowPickerScreen() = 0;
  virtual std::int32_t TotalPicks() const = 0;
  virtual std::optional<PickObjectInfoVO> GetPickInfo() = 0;
  virtual void HidePickerScreen() = 0;
  virtual PrizeWinType GetCurrentPickerWinType() const = 0;
  virtual std::int64_t GetTotalTokenWin() const = 0;
  virtual const std::vector<PickObjectInfoVO>& GetPickedItemList() const = 0;
  virtual std::vector<PickObjectInfoVO> GetListOfBooster() const = 0;
  // The picks for analytics: a compact JSON array of {"Pick": text}.
  virtual std::string GetPickerRewardAsString() const = 0;

  Core::Event<> OnShowPickerScreen;
  Core::Event<> OnHidePickerScreen;
  Core::Event<std::int32_t> OnItemPicked;
  Core::Event<> OnAllPicksCompleted;
  Core::Event<float> OnAutoPickTimerUpdated;
  Core::Callback<void()> OnFeatureChoreographyCompleted;
};

void BindPicker(Core::Container& container);

}  // namespace Qor::Slots::MarramPath
