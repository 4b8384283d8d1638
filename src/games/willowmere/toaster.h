// The win toaster: for each line that the kit shows, the winning symbol once for each reel of the win, and
// the ways and the win in the message bar.
#pragma once

#include <map>

#include "engine/render/image.h"
#include "slots/autoplay/autoplay.h"
#include "slots/message_display/message_display.h"
#include "slots/providers/providers.h"
#include "slots/win_lines/highlights.h"

namespace Qor::Slots::GameFeatures::Willowmere {

struct SymbolSprite {
  static void Describe(Core::TypeTable<SymbolSprite>& type) {
    type.Field("key", &SymbolSprite::key).Field("sprite", &SymbolSprite::sprite);
  }

  std::string key;
  Core::Own<Engine::Sprite> sprite;
};

// The icons' places and the toaster's node; both start hidden.
class PlaceHolderContainer final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PlaceHolderContainer>& type);
  void OnCreate() override;

  std::vector<Core::Ref<Engine::Image>> placeHolders;
  Core::Ref<Engine::Node> toasterObject;
};

class ToasterHighlightView;

class IToasterHighlightPresenter {
 public:
  virtual ~IToasterHighlightPresenter() = default;
  virtual void SetView(ToasterHighlightView& view) = 0;
};

class ToasterHighlightPresenter final : public Core::Object,
                                        public IToasterHighlightPresenter,
                                        public WinPresentation::Features::WinLines::IWinMessagePresenter {
 public:
  void SetView(ToasterHighlightView& toaster) override { view = toaster; }
  void Show(const WinLineVO& winLine) override;
  void Hide() override;

 private:
  Core::Ref<ToasterHighlightView> view;
};

class ToasterHighlightView final : public Engine::Component {
 public:
  static constexpr char massage_id[] = "Default";

  static void Describe(Core::TypeTable<ToasterHighlightView>& type);
  void Init(Autoplay::IAutoSpinModel& autoSpins, ISpinDataProvider& spinData,
            MessageDisplay::IMessageDisplayExecutor& messages, IToasterHighlightPresenter& presenter);
  void OnEnable() override;

  void Show(const WinLineVO& winLine);
  void Hide();

  // The reels that a win spans: a new one wherever a coordinate's reel differs from the one before it.
  static int ReelsOf(const WinLineVO& winLine);
  // The product of the runs of coordinates on one reel; 0 when the win does not start on the first reel.
  static std::int64_t WaysOf(const WinLineVO& winLine);

  std::string winMessageFormat;
  std::string winNonWaysMessageFormat;
  std::vector<SymbolSprite> symbolSprites;

 private:
  Core::Ref<Autoplay::IAutoSpinModel> autoSpins;
  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<MessageDisplay::IMessageDisplayExecutor> messages;
  Core::Ref<PlaceHolderContainer> container;
  std::map<std::string, Core::Own<Engine::Sprite>> icons;
};

void RegisterToaster(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::GameFeatures::Willowmere
