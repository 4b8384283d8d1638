/*
 * Shows long lists with a few reused rows, and fills the rows, collect effects and trophies of the
 * tournament's pages. InfiniteScroll moves a row that has left one end of the strip to the other
 * end and raises an event; InfiniteListView answers such a move by shifting its window over the
 * data and refilling that one row. OnLastBecameFirst steps the window forward and
 * OnFirstBecameLast steps it back, so the calls must match the moves one for one. A result row
 * counts the effects it started and reports the end of the collection after the last of them.
 */
#include "app/prize_sprint/prize_sprint_lists.h"

#include "core/format.h"
#include "core/numbers.h"
#include "engine/ui/layout.h"

namespace Qor::Modules::PrizeSprint {

std::string ThousandsText(std::int64_t value) {
  return Core::FormatNumber(value, "N0");
}

// Month, day and two-digit year: 5 March 2024 reads "03/05/24".
std::string ShortDate(Core::DateTime date) {
  return Core::Format("{0:D2}/{1:D2}/{2:D2}", date.Month(), date.Day(), date.Year() % 100);
}

namespace {

// A label that is not set is passed over, so a template may leave some out.
void SetText(const Core::Ref<Engine::Label>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

// The wrapping scroll

void InfiniteScroll::Describe(Core::TypeTable<InfiniteScroll>& type) {
  type.Field("scrollView", &InfiniteScroll::scrollView)
      .Field("wrapAtEnd", &InfiniteScroll::wrapAtEnd)
      .Field("wrapAtStart", &InfiniteScroll::wrapAtStart)
      .Field("onAdvance", &InfiniteScroll::onAdvance)
      .Field("onBack", &InfiniteScroll::onBack);
}

// Runs again on each list update, so the rows are gathered afresh each time.
void InfiniteScroll::Setup() {
  if (!scrollView || !scrollView->content) return;
  items.clear();
  for (const Core::Own<Engine::Node>& child : scrollView->content->Children()) items.emplace_back(*child);
  vertical = scrollView->vertical;
  // Subscribing once is enough; a second handler would treat every scroll twice and could move
  // rows and raise events again.
  if (!subscribed) {
    scrollView->onScrolled.Add(this, &InfiniteScroll::OnScrolled);
    subscribed = true;
  }
  scrollView->movement = Engine::ScrollMovement::Unrestricted;
}

// From the first scroll on, the rows are placed here rather than by the content's layout.
void InfiniteScroll::TakeOverLayout() {
  // Set even when there are too few rows to measure, so this runs once. Setup does not reset it,
  // so the spacing and margin found here stay in force for later updates.
  measured = true;
  if (items.size() < 2 || !items[0] || !items[1]) return;
  // Positions fall going down and rise going right, so the order of the subtraction is swapped to
  // keep the spacing positive. Rows at y -50 and -150 give 100, and with 10 rows the margin is
  // 500, half the strip.
  spacing = vertical ? items[0]->AnchoredPosition().y - items[1]->AnchoredPosition().y
                     : items[1]->AnchoredPosition().x - items[0]->AnchoredPosition().x;
  margin = spacing * static_cast<float>(items.size()) / 2;
  // Done after measuring, because the layout is what put the rows where they were measured. Left
  // on, it could set the moved rows back.
  for (Engine::LayoutGroup* layout : scrollView->content->GetAll<Engine::LayoutGroup>())
    layout->SetEnabled(false);
  if (auto* fitter = scrollView->content->Get<Engine::SizeFitter>()) fitter->SetEnabled(false);
}

void InfiniteScroll::OnScrolled() {
  if (!measured) TakeOverLayout();
  // Without a positive spacing the strip has no usable length, and no row is moved.
  if (spacing <= 0) return;
  const Engine::Node& view = scrollView->viewport ? *scrollView->viewport : scrollView->GetNode();
  const float length = spacing * static_cast<float>(items.size());
  for (const Core::Ref<Engine::Node>& item : items) {
    if (!item) continue;
    const Engine::Vec3 relative = view.WorldToLocal(item->Position());
    // The sign is chosen so that a growing value means the row is leaving past the start of the
    // view, upwards or to the left, in both directions of scrolling.
    const float along = vertical ? relative.y : -relative.x;
    // One whole strip, 1000 for 10 rows spaced 100 apart. Subtracting it sends a row down, or to
    // the right when horizontal, to just behind the last one; adding it does the reverse.
    const Engine::Vec2 step = vertical ? Engine::Vec2(0, length) : Engine::Vec2(-length, 0);
    if (wrapAtEnd && along > margin + kEndThreshold) {
      item->SetAnchoredPosition(item->AnchoredPosition() - step);
      onAdvance.Raise();
    } else if (wrapAtStart && along < -margin) {
      item->SetAnchoredPosition(item->AnchoredPosition() + step);
      onBack.Raise();
    }
  }
}

// The recycling list

void InfiniteListView::Describe(Core::TypeTable<InfiniteListView>& type) {
  using Self = InfiniteListView;
  type.Field("VisibleItems", &Self::VisibleItems)
      .Field("container", &Self::container)
      .Field("scrollRect", &Self::scrollRect)
      .Field("infiniteScroll", &Self::infiniteScroll)
      .Method("OnLastBecameFirst", &Self::OnLastBecameFirst)
      .Method("OnFirstBecameLast", &Self::OnFirstBecameLast);
}

void InfiniteListView::OnCreate() {
  CollectRows();
  // The list stays hidden until it has data. UpdateElements can come before this call, and then
  // the container must be left showing.
  if (container && !data) container->SetActive(false);
}

// Also before the list's node has first been active, for a list on a page that is not shown yet.
void InfiniteListView::CollectRows() {
  // Rows already collected are kept along with listIndex, so a later update does not lose the
  // window's place.
  if (!container || !rows.empty()) return;
  for (const Core::Own<Engine::Node>& child : container->Children()) rows.emplace_back(*child);
  // The spare rows are split between the two sides: 10 rows with 6 visible leave 2 on each. The
  // window runs from listIndex - maskedItemsPerSide over as many items as there are rows, so this
  // start puts item 0 in the first row.
  listIndex = maskedItemsPerSide = (Core::Count(rows) - VisibleItems) / 2;
}

// The slot picks the row and the index picks the item. An index outside the data hides the row,
// which is how callers blank one; the slot is not checked, and the data must already be set. The
// row is filled before it is shown.
void InfiniteListView::Show(std::int32_t slot, std::int32_t index) {
  const Core::Ref<Engine::Node>& row = rows[static_cast<std::size_t>(slot)];
  const bool shown = index >= 0 && index < Core::Count(*data);
  if (shown && OnSetItem && row) OnSetItem(*row, (*data)[static_cast<std::size_t>(index)]);
  if (row) row->SetActive(shown);
}

// Replaces the data and redraws the window where it stands; listIndex is not reset, so the
// player's place in the list is kept.
void InfiniteListView::UpdateElements(std::vector<std::any> list) {
  CollectRows();
  data = std::move(list);
  if (container) container->SetActive(true);
  SizeContainer();
  const std::int32_t count = Core::Count(rows);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t index = listIndex + i - maskedItemsPerSide;
    // Each item has a fixed row, its index modulo the row count. With 10 rows, listIndex 5 and 2
    // masked, items 3 to 12 go to slots 3 to 9 and then 0 to 2.
    const std::int32_t slot = index % count;
    // In C++ the remainder of a negative index is negative or zero; a negative one is no valid
    // slot, so that row is left as it is.
    if (slot < 0) continue;
    Show(slot, index);
  }
}

void InfiniteListView::SizeContainer() {
  if (rows.empty() || !container) return;
  const float rowHeight = rows.front() ? rows.front()->Size().y : 0;
  // Sized for the whole data and not for the few rows: 100 items at a height of 80 give 8000, so
  // the scroll range fits the full list.
  container->SetSize({container->Size().x, rowHeight * static_cast<float>(data->size())});
  if (infiniteScroll) infiniteScroll->Setup();
  // Must follow Setup, which makes the movement unrestricted; set earlier, it would be overwritten
  // when both refer to the same scroll view.
  if (scrollRect) scrollRect->movement = Engine::ScrollMovement::Elastic;
}

void InfiniteListView::OnLastBecameFirst() {
  if (!data || rows.empty()) return;
  const std::int32_t count = Core::Count(rows);
  // The item just after the window, taken before the window moves: listIndex 2 with 10 rows and 2
  // masked gives item 10, in slot 0.
  const std::int32_t index = listIndex + count - maskedItemsPerSide;
  ++listIndex;
  // Past the end of the data the row is hidden with -1, yet listIndex has still moved, so that the
  // opposite step brings the window back exactly.
  Show((index + count) % count, index < Core::Count(*data) ? index : -1);
}

void InfiniteListView::OnFirstBecameLast() {
  if (!data || rows.empty()) return;
  const std::int32_t count = Core::Count(rows);
  // The item just before the window: listIndex 3 with 2 masked gives item 0.
  const std::int32_t index = listIndex - maskedItemsPerSide - 1;
  --listIndex;
  // The double remainder keeps the slot in range for a negative index: -1 with 10 rows gives slot
  // 9, and Show then hides that row.
  Show(((index % count) + count) % count, index);
}

void InfiniteListView::SetScroll(bool active) {
  if (scrollRect) scrollRect->SetEnabled(active);
}

// Rows

void RankItemView::Describe(Core::TypeTable<RankItemView>& type) {
  using Self = RankItemView;
  type.Field("levelUpIcon", &Self::levelUpIcon)
      .Field("levelDownIcon", &Self::levelDownIcon)
      .Field("divider", &Self::divider)
      .Field("placeText", &Self::placeText)
      .Field("profileImage", &Self::profileImage)
      .Field("name", &Self::name)
      .Field("points", &Self::points)
      .Field("panel", &Self::panel)
      .Field("goldPanel", &Self::goldPanel)
      .Field("glossyPanel", &Self::glossyPanel)
      .Field("defaultTexture", &Self::defaultTexture)
      .Field("noPlaceText", &Self::noPlaceText);
}

void RankItemView::SetInfo(bool showDivider, bool goldPanelActive, std::int32_t place,
                           const Core::Own<Engine::Sprite>& texture, const std::string& nickname,
                           std::int64_t score, RankIcon rankIcon) {
  SetShown(divider, showDivider);
  SetShown(levelUpIcon, rankIcon == RankIcon::Up);
  SetShown(levelDownIcon, rankIcon == RankIcon::Down);
  // A player without points gets the substitute text, whatever place was passed in.
  SetText(placeText, score < 1 ? noPlaceText : std::to_string(place));
  // The default picture stands in while the player's own has not arrived.
  if (profileImage) profileImage->sprite = texture ? texture : defaultTexture;
  if (name) {
    // Players choose their names: never read one as markup.
    name->richText = false;
    name->text = nickname;
  }
  SetText(points, ThousandsText(score));
  if (panel) panel->sprite = goldPanelActive ? goldPanel : glossyPanel;
}

void RewardItemView::Describe(Core::TypeTable<RewardItemView>& type) {
  using Self = RewardItemView;
  type.Field("placeText", &Self::placeText)
      .Field("chipsText", &Self::chipsText)
      .Field("chipsPlusText", &Self::chipsPlusText)
      .Field("medallionsText", &Self::medallionsText);
}

void ShowAmounts(const Core::Ref<Engine::Label>& chipsText, const Core::Ref<Engine::Label>& chipsPlusText,
                 const Core::Ref<Engine::Label>& medallionsText, std::int64_t chips, std::int64_t medallions,
                 bool separateMedallions) {
  // Chips alone use their own label. With medallions, the chips move to the label that ends in a
  // plus sign, or vanish when there are none: 500 chips and 3 medallions read "500 +" and "x3",
  // while 0 and 3 read just "x3".
  SetShown(chipsText, medallions < 1);
  SetShown(medallionsText, medallions > 0);
  if (medallions < 1) {
    SetShown(chipsPlusText, false);
    SetText(chipsText, ThousandsText(chips));
    return;
  }
  SetShown(chipsPlusText, chips > 0);
  if (chips > 0) SetText(chipsPlusText, ThousandsText(chips) + " +");
  SetText(medallionsText,
          "x" + (separateMedallions ? ThousandsText(medallions) : std::to_string(medallions)));
}

void RewardItemView::SetInfo(std::int32_t rankFrom, std::int32_t rankTo, std::int64_t chips,
                             std::int64_t medallions) {
  // A row for one rank reads "#1"; a range reads "#4 - #10".
  std::string place = "#" + std::to_string(rankFrom);
  if (rankTo != rankFrom) place += " - #" + std::to_string(rankTo);
  SetText(placeText, place);
  ShowAmounts(chipsText, chipsPlusText, medallionsText, chips, medallions, true);
}

// Collect effects

std::int32_t CollectEffects::Play(FX::IVFXService& vfx, Plinth::Balance::IBalanceModel& balance,
                                  Engine::Vec3 origin, std::int64_t chips, std::int32_t medallions,
                                  const Core::Action<FX::VFXType>& registerEnd) {
  // A new play drops the waits of the one before, so callbacks still outstanding from it are not
  // run.
  waiting.clear();
  subscription.Cancel();
  std::int32_t requested = 0;
  if (chips > 0) {
    ++requested;
    // The wait is registered before the effect is requested, so it is in place when the end is
    // announced. The balance changes at the request and does not wait for the effect.
    registerEnd(FX::VFXType::Tokens);
    vfx.RequestVFX(origin, FX::VFXType::Tokens);
    balance.AdjustBalance(chips, "token");
  }
  if (medallions > 0) {
    ++requested;
    registerEnd(FX::VFXType::Medallions);
    vfx.RequestVFX(origin, FX::VFXType::Medallions);
    balance.AdjustBalance(medallions, "medallion");
  }
  // From 0 to 2, the number of ends the caller has to wait for. At 0 nothing was registered and no
  // callback will come.
  return requested;
}

void CollectEffects::RegisterOnVfxEndEvent(FX::IVFXService& vfx, FX::VFXType type, Core::Action<> callback) {
  waiting.push_back({type, std::move(callback)});
  // One subscription serves all the waits; it is dropped when the last of them is met.
  if (!subscription.IsActive()) subscription = vfx.OnVFXEndEvent.Add(this, &CollectEffects::OnEffectEnded);
}

void CollectEffects::OnEffectEnded(FX::VFXType type) {
  // One ending answers one wait, the oldest of its type. Effects of a type nobody waits for are
  // ignored.
  const auto found = std::ranges::find(waiting, type, &Waiting::type);
  if (found == waiting.end()) return;
  // Copied out because the erase destroys the entry. The call comes last, when the list is
  // settled, since the callback may start another play that changes it.
  const Core::Action<> callback = found->callback;
  waiting.erase(found);
  if (waiting.empty()) subscription.Cancel();
  if (callback) callback();
}

void ResultItemView::Describe(Core::TypeTable<ResultItemView>& type) {
  using Self = ResultItemView;
  type.Inject(&Self::Init)
      .Field("dateText", &Self::dateText)
      .Field("expirationDateText", &Self::expirationDateText)
      .Field("placeText", &Self::placeText)
      .Field("chipsText", &Self::chipsText)
      .Field("chipsPlusText", &Self::chipsPlusText)
      .Field("medallionsText", &Self::medallionsText)
      .Field("collectButton", &Self::collectButton)
      .Field("expiredButton", &Self::expiredButton)
      .Field("itemExpiredOverlay", &Self::itemExpiredOverlay)
      .Method("OnCollectClick", &Self::OnCollectClick)
      .Method("OnExpiredClick", &Self::OnExpiredClick);
}

void ResultItemView::Init(FX::IVFXService& vfxService, Plinth::Balance::IBalanceModel& balanceModel) {
  vfx = vfxService;
  balance = balanceModel;
  effects = Core::Make<CollectEffects>();
}

void ResultItemView::SetInfo(ResultPtr info, Core::Action<> onCollectClicked,
                             Core::Action<ResultPtr> onExpiredClicked,
                             Core::Action<ResultPtr> onCollectEnds) {
  // The minimum date marks a result without an assignation date. It shows its update date and
  // dashes for the expiry, and it counts as not expired whatever HasExpired says, so it can still
  // be collected.
  const bool unset = info->Date() == Core::DateTime::Min();
  SetText(dateText, ShortDate(unset ? info->UpdatedDate() : info->Date()));
  SetText(expirationDateText, unset ? "---" : ShortDate(info->ExpirationDate()));
  SetText(placeText, std::to_string(info->Rank()));
  chips = info->ChipReward();
  medallions = info->MedallionReward();
  ShowAmounts(chipsText, chipsPlusText, medallionsText, chips, medallions, false);
  CollectClicked = std::move(onCollectClicked);
  ExpiredClicked = std::move(onExpiredClicked);
  CollectEnds = std::move(onCollectEnds);
  const bool expired = info->HasExpired() && !unset;
  if (collectButton) collectButton->SetEnabled(!expired);
  SetShown(itemExpiredOverlay, expired);
  // Moved last, because the lines above still read from it.
  itemInfo = std::move(info);
}

void ResultItemView::SetCollectButtonInteraction(bool active) {
  if (collectButton) collectButton->SetInteractable(active);
  if (expiredButton) expiredButton->SetInteractable(active);
}

void ResultItemView::OnCollectClick() {
  if (CollectClicked) CollectClicked();
}

void ResultItemView::OnExpiredClick() {
  if (ExpiredClicked) ExpiredClicked(itemInfo);
}

void ResultItemView::TriggerTokensFx() {
  TriggerTokensFx(chips, medallions);
}

void ResultItemView::TriggerTokensFx(std::int64_t chipsAward, std::int32_t medallionAward) {
  const Engine::Vec3 origin = collectButton ? collectButton->GetNode().Position() : GetNode().Position();
  // Kept apart from itemInfo, which SetInfo may replace while the effects run; the end is then
  // still reported for the result that was collected.
  collectedInfo = itemInfo;
  _requestsPending = effects->Play(*vfx, *balance, origin, chipsAward, medallionAward,
                                   {this, [this](FX::VFXType type) {
                                      effects->RegisterOnVfxEndEvent(
                                          *vfx, type, {this, &ResultItemView::EndCollectWhenReady});
                                    }});
  // With nothing to award no effect will end, so the collection is reported as over at once.
  if (_requestsPending == 0 && CollectEnds) CollectEnds(collectedInfo);
}

void ResultItemView::EndCollectWhenReady() {
  // With chips and medallions the count goes 2, 1, 0, and the end is reported once, on the last.
  if (--_requestsPending == 0 && CollectEnds) CollectEnds(collectedInfo);
}

// Trophy

void TrophyView::Describe(Core::TypeTable<TrophyView>& type) {
  type.Field("trophys", &TrophyView::trophys)
      .Field("trophysPlus", &TrophyView::trophysPlus)
      .Field("trophyImages", &TrophyView::trophyImages)
      .Field("trophyPlusImages", &TrophyView::trophyPlusImages);
}

// Only the images are hidden; Tier and HasPlus keep their last values.
void TrophyView::Hide() {
  for (const Core::Ref<Engine::Image>& image : trophyImages) SetShown(image, false);
  for (const Core::Ref<Engine::Image>& image : trophyPlusImages) SetShown(image, false);
}

void TrophyView::Set(TrophyTier tier, bool plus) {
  Tier = tier;
  HasPlus = plus;
  // Unknown comes first in the enum, so Bronze, Silver and Gold become 0, 1 and 2 in both sprite
  // lists. Where a list is too short, its images stay as they were.
  const auto index = static_cast<std::int32_t>(tier) - 1;
  switch (tier) {
    case TrophyTier::Bronze:
    case TrophyTier::Silver:
    case TrophyTier::Gold:
      if (Core::HasIndex(trophys, index)) SetTrophy(trophys[static_cast<std::size_t>(index)]);
      if (Core::HasIndex(trophysPlus, index)) SetPlus(plus, trophysPlus[static_cast<std::size_t>(index)]);
      break;
    case TrophyTier::Platinum:
      if (Core::HasIndex(trophys, 3)) SetTrophy(trophys[3]);
      // Platinum has no plus, so the mark is hidden even if the flag was set.
      SetPlus(false, {});
      break;
    // The tier is recorded, but the images on show are not touched; Hide is what clears them.
    case TrophyTier::Unknown:
      break;
  }
}

void TrophyView::SetTrophy(const Core::Own<Engine::Sprite>& sprite) {
  for (const Core::Ref<Engine::Image>& image : trophyImages) {
    if (!image) continue;
    image->sprite = sprite;
    SetShown(image, true);
  }
}

void TrophyView::SetPlus(bool plus, const Core::Own<Engine::Sprite>& sprite) {
  for (const Core::Ref<Engine::Image>& image : trophyPlusImages) {
    if (!image) continue;
    // The sprite is replaced only when the mark will show, so the empty one passed for Platinum
    // never reaches an image.
    if (plus) image->sprite = sprite;
    SetShown(image, plus);
  }
}

}  // namespace Qor::Modules::PrizeSprint
