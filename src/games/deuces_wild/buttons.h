// The deuces wild machine's own controls: buttons that send a method name to a target, pay-table rows that
// broadcast a hand name, the cards' touch areas, and the camera that fits the table to the screen's width.
#pragma once

#include <string>

#include "core/enum.h"
#include "games/shared/pixel_camera.h"
#include "games/shared/poker/views.h"
#include "host/presentation_services.h"

namespace Games::DeucesWild {

// A press calls `messageName` on `targetObject`, unless the app shows a dialog or the button is inactive; its
// events follow the press.
class DWButton final : public Shared::Poker::PokerCommandButton {
 public:
  static void Describe(Core::TypeTable<DWButton>& type);
};

// A button that can name itself to its target: with `sendWithReference` the message carries its node name.
class DwQORPokerButton final : public Shared::Poker::PokerReferenceButton {
 public:
  static void Describe(Core::TypeTable<DwQORPokerButton>& type);
};

CORE_ENUM(DWEventType, ROYAL_FLUSH, STRAIGHT_FLUSH, FOUR_OF_A_KIND, FULL_HOUSE, FLUSH, STRAIGHT,
          THREE_OF_A_KIND, TWO_PAIR, FIVE_OF_A_KIND, NATURAL_ROYAL_FLUSH, WILD_ROYAL_FLUSH, JACKS_OR_BETTER,
          FOUR_WILD_CARDS, CARD_1_SELECTED, CARD_2_SELECTED, CARD_3_SELECTED, CARD_4_SELECTED,
          CARD_5_SELECTED);

// A pay-table row: a press broadcasts "DWEvent" with its hand name, which nobody need hear.
class DWMessageButton final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DWMessageButton>& type);
  void Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel);

  void OnPress();
  // The argument of "DWEvent": empty for the card rows.
  static std::string ArgumentOf(DWEventType eventType);

  DWEventType eventType = DWEventType::ROYAL_FLUSH;

 private:
  Qor::Services::ScreenManagerService::IScreenModel* _screenModel = nullptr;
};

// A card's touch area: a touch sends the card's name to the machine.
class DwPokerCardButton final : public Shared::Poker::PokerCardButton {
 public:
  static void Describe(Core::TypeTable<DwPokerCardButton>& type);
};

// Fits the design width to nine tenths of the screen's width, scaling `table`. A design with no width keeps
// the last fit.
class DWCamera final : public Shared::PixelCamera {
 public:
  static void Describe(Core::TypeTable<DWCamera>& type);

  Engine::Vec2 AssetResolution{1, 1};

 private:
  float ScaleFactor(Engine::Vec2 screen) const override {
    return AssetResolution.x > 0 ? screen.x / AssetResolution.x * 0.9f : scale;
  }
};

using Shared::Anchor;

// Pins its node to a corner, an edge or the middle of the camera's view.
class DWCameraAnchor final : public Shared::PixelCameraAnchor {
 public:
  static void Describe(Core::TypeTable<DWCameraAnchor>& type);

  Core::Ref<DWCamera> camera;

 private:
  const Shared::PixelCamera* Camera() const override { return camera.Get(); }
};

}  // namespace Games::DeucesWild
