// The tournament's long lists: a fixed pool of rows under a scroll view that wrap from one end to the other
// as the player scrolls, the three kinds of row, and the trophy of a tier.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/prize_sprint/prize_sprint_data.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/scene/authored_event.h"
#include "engine/scene/component.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widgets.h"
#include "host/vfx_service.h"
#include "plinth/balance/balance_model.h"

namespace Qor::Modules::PrizeSprint {

// Moves the rows of a scroll view's content that leave it at one end to the other end, and tells which way.
class InfiniteScroll final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<InfiniteScroll>& type);
  // How far past the margin a row goes before it wraps at the end.
  static constexpr float kEndThreshold = 100;

  // Takes the content's rows as they are now; running it again replaces them.
  void Setup();

  Core::Ref<Engine::ScrollView> scrollView;
  // Wrap rows that leave at the end, at the start.
  bool wrapAtEnd = true;
  bool wrapAtStart = true;
  Engine::AuthoredEvent<> onAdvance;
  Engine::AuthoredEvent<> onBack;

 private:
  void OnScrolled();
  void TakeOverLayout();

  std::vector<Core::Ref<Engine::Node>> items;
  bool vertical = true;
  bool subscribed = false;
  bool measured = false;
  float spacing = 0;
  float margin = 0;
};

// Shows any number of records in the rows it has, refilling a row each time one wraps.
class InfiniteListView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<InfiniteListView>& type);
  using ItemFiller = std::function<void(Engine::Node& row, const std::any& element)>;

  template <class T>
  void UpdateItems(const std::vector<T>& list) {
    std::vector<std::any> elements(list.begin(), list.end());
    UpdateElements(std::move(elements));
  }
  void OnLastBecameFirst();
  void OnFirstBecameLast();
  void SetScroll(bool active);
  const std::vector<Core::Ref<Engine::Node>>& Items() const { return rows; }

  std::int32_t VisibleItems = 6;
  // Raised whenever a row must show an element; the owner fills it.
  ItemFiller OnSetItem;

 private:
  void OnCreate() override;
  void CollectRows();
  void UpdateElements(std::vector<std::any> list);
  void SizeContainer();
  void Show(std::int32_t slot, std::int32_t index);

  Core::Ref<Engine::Node> container;
  Core::Ref<Engine::ScrollView> scrollRect;
  Core::Ref<InfiniteScroll> infiniteScroll;
  std::vector<Core::Ref<Engine::Node>> rows;
  std::optional<std::vector<std::any>> data;
  std::int32_t listIndex = 0;
  std::int32_t maskedItemsPerSide = 0;
};

CORE_ENUM(RankIcon, None, Up, Down);

class RankItemView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<RankItemView>& type);

  void SetInfo(bool showDivider, bool goldPanelActive, std::int32_t place,
               const Core::Own<Engine::Sprite>& texture, const std::string& nickname, std::int64_t points,
               RankIcon rankIcon);

 private:
  Core::Ref<Engine::Node> levelUpIcon;
  Core::Ref<Engine::Node> levelDownIcon;
  Core::Ref<Engine::Node> divider;
  Core::Ref<Engine::Label> placeText;
  Core::Ref<Engine::Image> profileImage;
  Core::Ref<Engine::Label> name;
  Core::Ref<Engine::Label> points;
  Core::Ref<Engine::Image> panel;
  Core::Own<Engine::Sprite> goldPanel;
  Core::Own<Engine::Sprite> glossyPanel;
  Core::Own<Engine::Sprite> defaultTexture;
  std::string noPlaceText = "-";
};

class RewardItemView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<RewardItemView>& type);

  void SetInfo(std::int32_t rankFrom, std::int32_t rankTo, std::int64_t chips, std::int64_t medallions);

 private:
  Core::Ref<Engine::Label> placeText;
  Core::Ref<Engine::Label> chipsText;
  Core::Ref<Engine::Label> chipsPlusText;
  Core::Ref<Engine::Label> medallionsText;
};

// Writes the token and medallion texts of a reward or a result.
void ShowAmounts(const Core::Ref<Engine::Label>& chipsText, const Core::Ref<Engine::Label>& chipsPlusText,
                 const Core::Ref<Engine::Label>& medallionsText, std::int64_t chips, std::int64_t medallions,
                 bool separateMedallions);

// Plays the token and medallion effects of a claim, credits the local balances, and tells when every
// effect has ended, or at once when there is nothing to show.
// The effects of a collected reward: each amount above 0 flies from its place and is added to the local
// balance (the backend has credited it already).
class CollectEffects final : public Core::Object {
 public:
  // `registerEnd` is given each effect's type before it is requested, to register what its end runs; answers
  // how many were requested. The handlers of an earlier collection are dropped.
  std::int32_t Play(FX::IVFXService& vfx, Plinth::Balance::IBalanceModel& balance, Engine::Vec3 origin,
                    std::int64_t chips, std::int32_t medallions,
                    const Core::Action<FX::VFXType>& registerEnd);
  // A handler for the end of the next effect of `type` only, run once and then removed.
  void RegisterOnVfxEndEvent(FX::IVFXService& vfx, FX::VFXType type, Core::Action<> callback);

 private:
  struct Waiting {
    FX::VFXType type;
    Core::Action<> callback;
  };
  void OnEffectEnded(FX::VFXType type);

  std::vector<Waiting> waiting;
  Core::Handle subscription;
};

class ResultItemView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ResultItemView>& type);

  void SetInfo(ResultPtr info, Core::Action<> onCollectClicked, Core::Action<ResultPtr> onExpiredClicked,
               Core::Action<ResultPtr> onCollectEnds);
  void SetCollectButtonInteraction(bool active);
  void OnCollectClick();
  void OnExpiredClick();
  void TriggerTokensFx();
  void TriggerTokensFx(std::int64_t chipsAward, std::int32_t medallionAward);

 private:
  void Init(FX::IVFXService& vfxService, Plinth::Balance::IBalanceModel& balanceModel);
  // At the end of each effect; the collection ends with the last.
  void EndCollectWhenReady();

  Core::Ref<Engine::Label> dateText;
  Core::Ref<Engine::Label> expirationDateText;
  Core::Ref<Engine::Label> placeText;
  Core::Ref<Engine::Label> chipsText;
  Core::Ref<Engine::Label> chipsPlusText;
  Core::Ref<Engine::Label> medallionsText;
  Core::Ref<Engine::Button> collectButton;
  Core::Ref<Engine::Button> expiredButton;
  Core::Ref<Engine::Node> itemExpiredOverlay;

  Core::Ref<FX::IVFXService> vfx;
  Core::Ref<Plinth::Balance::IBalanceModel> balance;
  std::int64_t chips = 0;
  std::int32_t medallions = 0;
  std::int32_t _requestsPending = 0;
  ResultPtr itemInfo;
  // The result whose effects are flying, which a later SetInfo does not change.
  ResultPtr collectedInfo;
  Core::Action<> CollectClicked;
  Core::Action<ResultPtr> ExpiredClicked;
  Core::Action<ResultPtr> CollectEnds;
  Core::Own<CollectEffects> effects;
};

// The trophy of a tier and its "+", on the images that a view gives it.
struct TrophyView {
  static void Describe(Core::TypeTable<TrophyView>& type);

  void Hide();
  void Set(TrophyTier tier, bool plus);
  void SetTrophy(const Core::Own<Engine::Sprite>& sprite);
  void SetPlus(bool plus, const Core::Own<Engine::Sprite>& sprite);

  // Bronze, silver, gold, platinum.
  std::vector<Core::Own<Engine::Sprite>> trophys;
  // Bronze, silver, gold.
  std::vector<Core::Own<Engine::Sprite>> trophysPlus;
  std::vector<Core::Ref<Engine::Image>> trophyImages;
  std::vector<Core::Ref<Engine::Image>> trophyPlusImages;
  TrophyTier Tier = TrophyTier::Unknown;
  bool HasPlus = false;
};

inline void SetShown(const Core::Ref<Engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

template <std::derived_from<Engine::Component> T>
void SetShown(const Core::Ref<T>& component, bool shown) {
  if (component) component->GetNode().SetActive(shown);
}

// "1,234,567", whatever the device's culture.
std::string ThousandsText(std::int64_t value);
// Month, day and year in two digits each: "01/05/26".
std::string ShortDate(Core::DateTime date);

}  // namespace Qor::Modules::PrizeSprint
