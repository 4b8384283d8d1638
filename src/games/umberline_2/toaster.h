// Umberline's win toaster: the symbols of each shown line in a row of places, with its ways and its win in
// the message bar. During autoplay it gives way to the spin's total win.
#pragma once

#include <map>

#include "engine/render/image.h"
#include "engine/render/label.h"
#include "slots/autoplay/autoplay.h"
#include "slots/message_display/message_display.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/spin/signals.h"
#include "slots/utils/formatting_tools.h"
#include "slots/win_lines/highlights.h"
#include "slots/win_tiers/model.h"

namespace Qor::Slots::Umberline {

struct SymbolSprite {
  static void Describe(Core::TypeTable<SymbolSprite>& type) {
    type.Field("key", &SymbolSprite::key).Field("sprite", &SymbolSprite::sprite);
  }

  std::string key;
  Core::Own<Engine::Sprite> sprite;
};

CORE_ENUM(IsAutoSpinLocalCheck, NO, YES);

// The toaster's places, in display order, and the node that shows or hides it. Both start hidden.
class PlaceHolderContainer final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PlaceHolderContainer>& type);

  void ResetIcon();
  void SetImage(int count, const Core::Own<Engine::Sprite>& sprite);
  void SetImage(const Core::Own<Engine::Sprite>& sprite, int index);
  // True shows the toaster.
  void HideToaster(bool enabled);

  std::vector<Core::Ref<Engine::Image>> placeHolders;
  Core::Ref<Engine::Node> toasterObject;

 private:
  void OnStart() override;
};

class ToasterHighlightView final : public Engine::Component,
                                   public WinPresentation::Features::WinLines::IWinMessagePresenter {
 public:
  static constexpr char massage_id[] = "Default";

  static void Describe(Core::TypeTable<ToasterHighlightView>& type);
  void Init(MessageDisplay::IMessageDisplayExecutor& messageDisplayExecutor,
            IWinDataProvider& winDataProvider, WinTiersSystem::WinTiersModel& winTiersModel,
            GameFeatures::Autoplay::IAutoSpinModel& autoSpinModel, ISpinDataProvider& spinDataProvider,
            IVisibleStoppedTilesModel& visibleStoppedTilesModel,
            SpinResultReceivedSignal& spinResultReceivedSignal);

  void Show(const WinLineVO& winLine) override;
  void Hide() override;
  void HighlightIcon(int count, const std::string& symbolId);
  void HighlightIcon(const std::string& symbolId, int index);

  // The product of the runs of coordinates on one reel, from the first reel; 1 for a line without
  // coordinates.
  static std::int64_t calculateWays(const WinLineVO& winLine);

  Utils::CoinFormat coinFormat = Utils::CoinFormat::Commas;
  std::vector<SymbolSprite> _iconImageNameList;
  Core::Ref<Engine::Node> toasterParentObj;
  Core::Ref<Engine::Node> winMeterObj;
  std::string winMessageFormat;
  std::string winNonWaysMessageFormat;
  Core::Ref<Engine::Label> winText;
  IsAutoSpinLocalCheck isAutoSpinLocalCheck = IsAutoSpinLocalCheck::NO;

 private:
  void FillDictionaryForSymbolImage();
  PlaceHolderContainer* getPlaceHolderContainer();
  Core::Own<Engine::Sprite> GetImageSprite(const std::string& symbolId) const;

  Core::Ref<MessageDisplay::IMessageDisplayExecutor> messages;
  Core::Ref<IWinDataProvider> winData;
  Core::Ref<WinTiersSystem::WinTiersModel> winTiers;
  Core::Ref<GameFeatures::Autoplay::IAutoSpinModel> autoSpins;
  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<IVisibleStoppedTilesModel> tiles;
  Core::Ref<PlaceHolderContainer> _placeHolderContainer;
  std::map<std::string, Core::Own<Engine::Sprite>> _SymbolImagePair;
  SpinResultPtr spinResult;
};

void RegisterToaster(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Umberline
