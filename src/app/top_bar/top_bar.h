#pragma once

#include <string>
#include <vector>

#include "app/hud/hud.h"
#include "app/promotions/promotion_view.h"
#include "core/routine.h"
#include "engine/animation/animator.h"
#include "plinth/ui/timer_view.h"
#include "plinth/views/presenter.h"

namespace Qor::Modules::TopBar {

class ITopBarItem {
 public:
  virtual ~ITopBarItem() = default;

  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Whether it belongs to the current screen.
  virtual void SetActive(bool active) = 0;
};

// A part of the top bar that slides in and out with the HUD.
class TopBarItem : public Engine::Component, public ITopBarItem {
 public:
  static void Describe(Core::TypeTable<TopBarItem>& type);

  void Show() override;
  void Hide() override;
  void SetActive(bool isActive) override;
  bool ShouldBeDisplayed() const { return active && !hidden; }

  // These two move the item without changing where it belongs; Reset puts it back there.
  void AnimateShow(bool needAnimate, Core::Action<> completed = {});
  void AnimateHide(bool needAnimate, Core::Action<> completed = {});
  void Reset();

 protected:
  virtual void OnAnimateShow() {}
  virtual void OnAnimateHide() {}

  Core::Ref<Hud::IHudController> topBarController;

 private:
  void InitItem(Hud::IHudController& controller) { topBarController = controller; }
  void SetTakesHits(bool takesHits);
  Core::Routine AwaitRest(bool needAnimate, Core::Action<> completed);
  bool IsAtRest() const;

  Core::Ref<Engine::Animator> animator;
  std::string hiddenState = "Hidden";
  std::string idleState = "Idle";
  std::string showState = "Show";
  std::string hideState = "Hide";
  bool active = true;
  bool hidden = true;
};

// The items that belong to one screen.
struct ActiveItems {
  static void Describe(Core::TypeTable<ActiveItems>& type);

  std::string screenName;
  std::vector<Core::Ref<TopBarItem>> items;
};

// Makes its items follow the HUD's visibility and screen.
class TopBarView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TopBarView>& type);

  void Show();
  void Hide();
  void SetScreen(const std::string& id);
  void UpdateActiveObjects();

 private:
  void Init(Hud::IHudController& controller, Hud::IHudModel& model);
  void OnEnable() override;
  void OnDisable() override { whileEnabled.Clear(); }

  std::vector<Core::Ref<TopBarItem>> dynamicItems;
  std::vector<ActiveItems> activeDynamicItems;
  Core::Ref<Hud::IHudController> hudController;
  std::string currentScreen;
  Core::Scope whileEnabled{this};
};

// The badge on the buy button that counts down a sale.
class BuyButtonSaleBadgeView final : public Engine::Component, public Promotions::IPromotionView {
 public:
  static void Describe(Core::TypeTable<BuyButtonSaleBadgeView>& type);
  // Milliseconds since the year 1.
  static std::int64_t DateToMs(Core::DateTime time) { return time.Ticks() / Core::kTicksPerMillisecond; }

  void SetPromoView(const Plinth::Promotions::Promotion& promotion) override;
  void SetPromotionActive(bool active) override { animator->SetBool(hiddenBool, !active); }
  void OnPromotionEnds() override { SetPromotionActive(false); }

 private:
  void Init(Core::Own<UI::Presenter<IPromotionView>> presenter) { promoPresenter = std::move(presenter); }
  void OnStart() override { promoPresenter->RegisterView(*this); }
  void OnDestroy() override { promoPresenter->Dispose(); }
  void OnRetire() override { promoPresenter.Reset(); }

  Core::Ref<Engine::Animator> animator;
  std::string hiddenBool = "Hidden";
  UI::TimerView promoTimer;
  Core::Own<UI::Presenter<IPromotionView>> promoPresenter;
};

}  // namespace Qor::Modules::TopBar
