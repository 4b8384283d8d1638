/*
 * Switches a pay-table row's sprite as it is pressed and released, broadcasts its hand name, and
 * works out the table camera's scale. Sprite names become indexes once, at start, and later
 * switches use those. A touch shows the down sprite; a completed press shows the pressed one and
 * starts a short wait, whose end brings the up sprite back. While `waitingUp` is set, a release
 * does not cut that wait short.
 */
#include "games/quarry_poker/buttons.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/type_table.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "games/shared/messenger.h"

namespace Games::QuarryPoker {
namespace {

bool Modal(const Qor::Services::ScreenManagerService::IScreenModel* screenModel) {
  return screenModel != nullptr && screenModel->ModalState();
}

}  // namespace

void QVPButton::Describe(Core::TypeTable<QVPButton>& type) {
  type.Base<PokerCommandButton>();
}

void QvpPokerButton::Describe(Core::TypeTable<QvpPokerButton>& type) {
  type.Base<PokerReferenceButton>();
}

void QVPMessageButton::Describe(Core::TypeTable<QVPMessageButton>& type) {
  type.Base<Engine::Component>()
      .Inject(&QVPMessageButton::Init)
      .Field("eventType", &QVPMessageButton::eventType)
      .Field("sprites", &QVPMessageButton::sprites)
      .Field("buttonDownSprite", &QVPMessageButton::buttonDownSprite)
      .Field("buttonUpSprite", &QVPMessageButton::buttonUpSprite)
      .Field("buttonPressedSprite", &QVPMessageButton::buttonPressedSprite)
      .Field("pressedWaitTime", &QVPMessageButton::pressedWaitTime)
      .Method("OnPress", static_cast<void (QVPMessageButton::*)()>(&QVPMessageButton::OnPress));
}

void QVPMessageButton::Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel) {
  _screenModel = &screenModel;
}

std::string QVPMessageButton::ArgumentOf(QVPEventType eventType) {
  // The test relies on the enum's order: FLUSH comes before CARD_1_SELECTED and gives "FLUSH",
  // CARD_3_SELECTED comes after it and gives an empty string. A new hand must be declared ahead of
  // CARD_1_SELECTED to be named.
  if (eventType >= QVPEventType::CARD_1_SELECTED) return {};
  return std::string(Core::EnumName(eventType));
}

// The first sprite with a matching name wins, and null entries are passed over. A later change to
// `sprites` or to a name needs another call, since the indexes are kept.
void QVPMessageButton::UpdateSpriteIds() {
  const auto idOf = [this](const std::string& name) {
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
      if (sprites[i] && sprites[i]->AssetName() == name) return static_cast<std::int32_t>(i);
    }
    return -1;
  };
  buttonDownSpriteId = idOf(buttonDownSprite);
  buttonUpSpriteId = idOf(buttonUpSprite);
  buttonPressedSpriteId = idOf(buttonPressedSprite);
}

void QVPMessageButton::ShowSprite(std::int32_t id) {
  if (!Core::HasIndex(sprites, id)) return;
  if (auto* image = GetNode().Get<Engine::Image>()) image->sprite = sprites[static_cast<std::size_t>(id)];
}

void QVPMessageButton::OnPress() {
  if (Modal(_screenModel)) return;
  ShowSprite(buttonPressedSpriteId);
  Shared::Messenger::Broadcast("QVPEvent", ArgumentOf(eventType), Shared::MessengerMode::DontRequireListener);
  // Dropping a wait that is still running gives a second press its full time; the older wait would
  // otherwise raise the row early.
  waiting.Clear();
  waitingUp = true;
  Core::StartRoutine(&waiting, ShowUpLater());
}

// The wait runs on real time, so a paused game still lets the row come back up.
Core::Routine QVPMessageButton::LocalWaitForSeconds(float seconds) {
  co_await Core::RealSeconds(seconds);
}

Core::Routine QVPMessageButton::ShowUpLater() {
  co_await LocalWaitForSeconds(pressedWaitTime);
  waitingUp = false;
  ShowSprite(buttonUpSpriteId);
}

void QVPMessageButton::OnPress(const Engine::Pointer&) {
  if (!Modal(_screenModel)) ShowSprite(buttonDownSpriteId);
}

// A release off the row delivers nothing and leaves it up; one over it has shown the pressed sprite already.
void QVPMessageButton::OnRelease(const Engine::Pointer&) {
  if (!waitingUp) ShowSprite(buttonUpSpriteId);
}

void QVPMessageButton::OnDisable() {
  waiting.Clear();
  // The cancelled wait can no longer clear this flag, and a flag left set would make later
  // releases leave the row down.
  waitingUp = false;
  ShowSprite(buttonUpSpriteId);
}

void QvpCardButton::Describe(Core::TypeTable<QvpCardButton>& type) {
  type.Base<PokerCardButton>();
}

void QVPCamera::Describe(Core::TypeTable<QVPCamera>& type) {
  type.Base<Shared::PixelCamera>().Field("AssetResolution", &QVPCamera::AssetResolution);
}

// The art's width fills 95 % of the screen's; on a screen wider than the art, its height does, so that the
// table stays clear of the keys below it.
float QVPCamera::ScaleFor(Engine::Vec2 screen, Engine::Vec2 assetResolution) {
  float q = assetResolution.x > 0 ? screen.x / assetResolution.x : 0;
  // The smaller ratio wins: a 1024 by 768 screen with art of 1000 by 1000 takes 0.768 over 1.024,
  // for a scale of 0.7296.
  if (q > 0 && assetResolution.y > 0) q = std::min(q, screen.y / assetResolution.y);
  return q == 0 ? 0.95f : 0.95f * q;
}

void QVPCameraAnchor::Describe(Core::TypeTable<QVPCameraAnchor>& type) {
  type.Base<Shared::PixelCameraAnchor>().Field("pixelCamera", &QVPCameraAnchor::pixelCamera);
}

}  // namespace Games::QuarryPoker
