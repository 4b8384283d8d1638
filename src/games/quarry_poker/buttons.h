// The bonus-token poker machine's own controls: buttons that send a method name to a target, pay-table rows
// that broadcast a hand name, the cards' touch areas, and the camera that fits the table to the screen's
// width.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/enum.h"
#include "core/event.h"
#include "core/routine.h"
#include "engine/input/pointer.h"
#include "engine/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "games/shared/pixel_camera.h"
#include "games/shared/poker/views.h"
#include "host/presentation_services.h"

namespace Games::QuarryPoker {

using Shared::Poker::ButtonHandlerDelegate;

// The machine's command buttons: DEAL and the bet steps.
class QVPButton final : public Shared::Poker::PokerCommandButton {
 public:
  static void Describe(Core::TypeTable<QVPButton>& type);
};

// The variant that can name itself to its target: with `sendWithReference` the message carries the button's
// node name.
class QvpPokerButton final : public Shared::Poker::PokerReferenceButton {
 public:
  static void Describe(Core::TypeTable<QvpPokerButton>& type);
};

CORE_ENUM(QVPEventType, ROYAL_FLUSH, STRAIGHT_FLUSH, FOUR_OF_A_KIND, FULL_HOUSE, FLUSH, STRAIGHT,
          THREE_OF_A_KIND, TWO_PAIR, JACKS_OR_BETTER, CARD_1_SELECTED, CARD_2_SELECTED, CARD_3_SELECTED,
          CARD_4_SELECTED, CARD_5_SELECTED);

// A pay-table row: a press broadcasts "QVPEvent" with its hand name, which nobody need hear.
class QVPMessageButton final : public Engine::Component, public Engine::IPressHandler {
 public:
  static void Describe(Core::TypeTable<QVPMessageButton>& type);
  void Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel);

  void OnPress();
  void OnPress(const Engine::Pointer& pointer) override;
  void OnRelease(const Engine::Pointer& pointer) override;
  // The argument of "QVPEvent": empty for the card rows.
  static std::string ArgumentOf(QVPEventType eventType);
  // Finds the three sprites in `sprites` by name; one that is not there, or has no name, is not switched.
  void UpdateSpriteIds();

  QVPEventType eventType = QVPEventType::ROYAL_FLUSH;
  std::vector<Core::Own<Engine::Sprite>> sprites;
  std::string buttonDownSprite = "button_down";
  std::string buttonUpSprite = "button_up";
  std::string buttonPressedSprite = "button_up";
  std::int32_t buttonDownSpriteId = -1;
  std::int32_t buttonUpSpriteId = -1;
  std::int32_t buttonPressedSpriteId = -1;
  float pressedWaitTime = 0.1f;

 private:
  void OnStart() override { UpdateSpriteIds(); }
  void OnDisable() override;
  void ShowSprite(std::int32_t id);
  Core::Routine ShowUpLater();
  // Ends once that much real time has passed since it began, so a paused game lets it end.
  Core::Routine LocalWaitForSeconds(float seconds);

  Qor::Services::ScreenManagerService::IScreenModel* _screenModel = nullptr;
  Core::Scope waiting{this};
  bool waitingUp = false;
};

// A card's touch area: a touch sends the card's name to the machine.
class QvpCardButton final : public Shared::Poker::PokerCardButton {
 public:
  static void Describe(Core::TypeTable<QvpCardButton>& type);
};

// Fits the art's width to 95 % of the screen's width.
class QVPCamera final : public Shared::PixelCamera {
 public:
  static void Describe(Core::TypeTable<QVPCamera>& type);

  static float ScaleFor(Engine::Vec2 screen, Engine::Vec2 assetResolution);

  Engine::Vec2 AssetResolution{1, 1};

 private:
  float ScaleFactor(Engine::Vec2 screen) const override { return ScaleFor(screen, AssetResolution); }
};

class QVPCameraAnchor final : public Shared::PixelCameraAnchor {
 public:
  static void Describe(Core::TypeTable<QVPCameraAnchor>& type);

  Core::Ref<QVPCamera> pixelCamera;

 private:
  const Shared::PixelCamera* Camera() const override { return pixelCamera.Get(); }
};

}  // namespace Games::QuarryPoker
