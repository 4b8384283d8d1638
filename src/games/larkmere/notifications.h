/*
 * Declares the notification that tells the player how a changed bet compares with the average bet,
 * and the state it can be in. Spin results supply the average, the bet model supplies the changes,
 * and ShowNotification turns both into text, colour, position and clips.
 * SubscribeToBetUpdatedEvent has to follow Init, because it uses the bet model that Init stores.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/container.h"
#include "engine/animation/clip_player.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "games/larkmere/models.h"
#include "slots/bets/bet_model.h"
#include "slots/providers/providers.h"
#include "slots/reels/spin_scheduler.h"

namespace Qor::Slots::Larkmere {

enum class NotificationState { Active = 0, InActive = 1 };

// Shown at the current step's place after a change of bet: green above the walk's average bet, red below.
class LMMetaGameNotifications final : public Engine::Component, public ILMMetaGameNotifications {
 public:
  // Indexed by step from 0 to 4: step 2 gives picture 4.
  static constexpr std::array<std::int32_t, 5> SpriteAssetIndexForCharacterPictures{6, 2, 4, 3, 5};

  static void Describe(Core::TypeTable<LMMetaGameNotifications>& type);
  void Init(ISpinDataProvider& spinData, IBetModel& bets, Reels::IReelsContainerPM& reels,
            Core::Container& game);

  std::int64_t AverageBet() const override { return averageBet; }
  void SetAverageBet(std::int64_t bet) override { averageBet = bet; }
  std::int64_t CurrentStep() const override { return currentStep; }
  void SetCurrentStep(std::int64_t step) override { currentStep = step; }
  void ShowNotification(bool isInit);
  void SubscribeToBetUpdatedEvent();

  Core::Ref<Engine::ClipPlayer> metaGameNotificationsAnimations;
  // Counted from the call to ShowNotification, intro included.
  float notificationLifeTime = 5;
  Core::Ref<Engine::Label> avgBetText;
  // One place per step; a step without one leaves the notification where it is.
  std::vector<Core::Ref<Engine::Node>> placeholders;
  Engine::Color redColor{0.8f, 0.2f, 0.2f, 1};
  Engine::Color greenColor{0.2f, 0.7f, 0.3f, 1};
  std::vector<Core::Ref<Engine::Image>> bgImagesForNotification;
  // What moves to the step's place.
  Core::Ref<Engine::Node> notification;

 private:
  void OnSpinDataUpdated();
  void OnBetUpdated();
  void ChangeState();
  void HideNotification();
  void Tint();
  void Play(const char* clip);

  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<IBetModel> bets;
  Core::Container* container = nullptr;
  // Stays 0 until a spin result or SetAverageBet supplies a value.
  std::int64_t averageBet = 0;
  std::int64_t currentStep = 0;
  NotificationState notificationState = NotificationState::InActive;
  std::int64_t savedBet = 0;
  std::string defaultString;
  bool subscribed = false;
  // Holds the waiting intro, hide and outro calls, so that one Clear drops them together.
  Core::Scope later{this};
};

void RegisterNotifications(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Larkmere
