/*
 * Runs the scarab meters and the super bonus pot. The parser stores the init reply in the data
 * model, from which the view restores its meters; each spin result then updates the view's lists
 * and the stored spin data. Tasks talk to a presenter that forwards to the view. Scarabs and texts
 * fly out of fixed pools and signal their arrival, and that signal moves a meter or the bar. So
 * the view's Init must come before any forwarded call, and populating before the flights.
 */
#include "games/tansy_hoard/scarabs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "core/numbers.h"
#include "core/runtime.h"
#include "core/timer.h"

namespace Qor::Slots::TansyHoard {

using namespace TNHConstants;
using Utils::CoinFormat;
using Utils::FormattingTools::FormatCoins;

namespace {

bool IsReel(int reel) {
  return reel >= 0 && reel < REELS;
}

// Zero is written as a plain "0" whatever the format, so an empty meter looks the same under each
// of them.
std::string Coins(std::int64_t amount, CoinFormat format) {
  return amount == 0 ? "0" : FormatCoins(amount, format);
}

// Accepts null, so callers can pass an unset scene reference or the result of Meter directly.
void Trigger(Engine::Animator* animator, const char* trigger) {
  if (animator != nullptr) animator->SetTrigger(trigger);
}

// Turns a missing entry into an exception that names the key, so Parse needs no checks of its own.
// The reference is not to be kept longer than data.
const Core::Value& Required(const Core::Value& data, std::string_view key) {
  const Core::Value& value = data[key];
  if (!value.HasValue()) throw std::invalid_argument("the init reply lacks " + std::string(key));
  return value;
}

}  // namespace

// Takes integers as they are and otherwise needs text that is a whole number from end to end.
// "120" gives 120, while "12.5", " 7", "+7", an empty text and a number beyond 64 bits throw.
std::int64_t ParseInt64(const Core::Value& value) {
  if (value.IsInteger()) return value.ToInt64();
  const std::string text = value.IsText() ? value.Text() : value.ToText();
  std::int64_t parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // Both tests are needed: from_chars reads "12x" as 12 without an error and merely stops at the
  // x.
  if (error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument("not an integer: " + text);
  return parsed;
}

// A missing reel counts as 0, but an entry that is there and is not an integer still throws.
std::int64_t ByReel(const Core::Value& object, int reel) {
  const Core::Value& value = object[std::to_string(reel)];
  return value.HasValue() ? ParseInt64(value) : 0;
}

// Gives an empty value when there is no spin result, so callers test the value and not the result.
// It is returned by value and doesn't depend on the local result.
Core::Value SpinValue(const ISpinDataProvider& spins, std::string_view key) {
  const auto result = spins.CurrentSpinResult();
  return result ? result->GameSpecificValues[key] : Core::Value();
}

void TNHScarabDataParser::Describe(Core::TypeTable<TNHScarabDataParser>& type) {
  type.Inject(&TNHScarabDataParser::Init);
}

// Fills a local struct and moves it into the data model at the very end. If an entry is missing or
// malformed, the exception leaves the earlier init data whole.
void TNHScarabDataParser::Parse(const Core::Value& data) {
  ScarabInitData parsed;
  // A threshold above 2147483647 becomes 2147483647 and doesn't wrap to a negative number.
  parsed.CollectionThresold =
      Core::Saturate<std::int32_t>(ParseInt64(Required(data, GAME_COLLECTION_THRESHOLD_KEY)));
  for (const auto& [key, count] : Required(data, GAME_FREE_SPIN_COUNT_KEY).Members())
    parsed.FreeSpinCountList.push_back(Core::Saturate<std::int32_t>(ParseInt64(count)));
  const Core::Value& user = Required(data, DATA_USER_KEY);
  parsed.SuperBonusValue = ParseInt64(Required(user, DATA_SUPER_BONUS_VALUE_KEY));
  parsed.SuperCountValue = ParseInt64(Required(user, DATA_SUPER_BONUS_COUNT_KEY));
  const Core::Value& reelModel = Required(user, GAME_REEL_MODEL_KEY);
  const Core::Value& tokens = Required(reelModel, GAME_REEL_TOKENS_KEY);
  // Read by key and not in member order, so that position n holds reel n. Three tokens must have
  // the keys "0", "1" and "2"; a gap throws.
  for (std::size_t reel = 0; reel < tokens.Size(); ++reel)
    parsed.ReelTokensList.push_back(ParseInt64(Required(tokens, std::to_string(reel))));
  // Seeds are taken in member order and their keys are not used. RestorePastSessionProgress pairs
  // the entry at position n with reel n.
  for (const auto& [key, seed] : Required(reelModel, GAME_REEL_TOKENS_SEED_KEY).Members())
    parsed.TokenSeedValue.push_back(ParseInt64(seed));
  dataModel->ScarabFeatureInitData = std::move(parsed);
}

// The presenter.

#define TNH_FORWARD(call, fallback) \
  if (!View) return fallback;       \
  return View->call

// An empty fallback leaves a bare return, which suits a void method, and returning a void call is
// allowed there too. Until the view's Init has set View, the forwarding methods do nothing or give
// their fallback.
void TNHScarabFeaturePresenter::RestorePastSessionProgress() {
  TNH_FORWARD(RestorePastSessionProgress(), );
}
TNHFlyingScarabPool* TNHScarabFeaturePresenter::GetScarabPool() {
  TNH_FORWARD(GetScarabPool(), nullptr);
}
void TNHScarabFeaturePresenter::OnScarabCollected() {
  TNH_FORWARD(OnScarabCollected(), );
}
TNHFlyingTextPool* TNHScarabFeaturePresenter::GetTextPool() {
  TNH_FORWARD(GetTextPool(), nullptr);
}
// The fallback is the same point the view gives for a reel without a target.
Engine::Vec3 TNHScarabFeaturePresenter::GetTargetLocationForFlyingText(int index) {
  TNH_FORWARD(GetTargetLocationForFlyingText(index), Engine::Vec3(1));
}
void TNHScarabFeaturePresenter::PopulateFeatureDataFromSpinResult() {
  TNH_FORWARD(PopulateFeatureDataFromSpinResult(), );
}
void TNHScarabFeaturePresenter::PopulateFsFeatureDataFromSpinResult() {
  TNH_FORWARD(PopulateFsFeatureDataFromSpinResult(), );
}
void TNHScarabFeaturePresenter::ShowFullScreenTransition() {
  TNH_FORWARD(ShowFullScreenTransition(), );
}
// The view's list is indexed directly here, so the range check has to be in this method; the same
// holds for the claimed and previous values.
std::int64_t TNHScarabFeaturePresenter::GetTokenValue(int index) {
  if (!View || !IsReel(index)) return 0;
  return View->TokenValuesList[index];
}
std::int64_t TNHScarabFeaturePresenter::GetClaimedTokenValue(int index) {
  if (!View || !IsReel(index)) return 0;
  return View->ClaimedTokenValuesList[index];
}
void TNHScarabFeaturePresenter::ReSetTokenCounter(int index) {
  TNH_FORWARD(ReSetTokenCounter(index), );
}
std::int64_t TNHScarabFeaturePresenter::GetTotalScarabWin() {
  TNH_FORWARD(GetTotalClaimedToken(), 0);
}
std::int64_t TNHScarabFeaturePresenter::GetTotalScarabWinInFs() {
  TNH_FORWARD(GetTotalTokenClaimedInCurrentFsRound(), 0);
}
std::int64_t TNHScarabFeaturePresenter::GetTotalProgressSuperBonus() {
  TNH_FORWARD(GetCurrentSuperBonusAmount(), 0);
}
void TNHScarabFeaturePresenter::ResetProgressSUperBonus() {
  TNH_FORWARD(ResetProgressSUperBonus(), );
}
// The value the meter last reached. It stays behind after a spin is populated and catches up when
// the text lands; tasks take the difference as the spin's gain.
std::int64_t TNHScarabFeaturePresenter::GetPreviousTokenValue(int index) {
  if (!View || !IsReel(index)) return 0;
  return View->TokenCurrentValuesList[index];
}
std::int64_t TNHScarabFeaturePresenter::GetFinalScarabValue(int reel) {
  TNH_FORWARD(GetFinalScarabValue(reel), 0);
}
// Refilling is the same calculation as after a change of bet, so it goes through the same method.
void TNHScarabFeaturePresenter::ReFillStashDefaultValue() {
  TNH_FORWARD(OnBetUpdated(), );
}
bool TNHScarabFeaturePresenter::IsProgressBarActive() {
  TNH_FORWARD(IsProgressBarActive(), false);
}
void TNHScarabFeaturePresenter::EnableDisableSparkle(bool flag) {
  TNH_FORWARD(EnableDisableSparkle(flag), );
}

#undef TNH_FORWARD

// Flights.

bool Flight::Step(Engine::Node& node, float delta) {
  // An inactive flight reports false, so the arrival is reported once and not again on later
  // frames.
  if (!active) return false;
  elapsed += delta;
  // The cap at 1 keeps a long frame from overshooting: 0.3 of 0.6 seconds is halfway, and 0.9 is
  // the target itself. A time of zero or less arrives on the first step.
  const float share = seconds > 0 ? std::min(elapsed / seconds, 1.0f) : 1.0f;
  node.SetPosition(from + (to - from) * share);
  if (share < 1) return false;
  active = false;
  return true;
}

void TNHScarabSymbolManager::Describe(Core::TypeTable<TNHScarabSymbolManager>& type) {
  type.Base<Component>().Field("scarabValueText", &TNHScarabSymbolManager::scarabValueText);
}

// The text is also kept in textValue, which works without a text component and outlasts Reset.
void TNHScarabSymbolManager::SetValue(const std::string& text) {
  textValue = text;
  if (scarabValueText) scarabValueText->text = text;
}

// Clears what is on screen and leaves textValue as it was.
void TNHScarabSymbolManager::Reset() {
  if (scarabValueText) scarabValueText->text.clear();
}

void TNHScarabSymbolManager::OnCreate() {
  Reset();
}

// Tiles are reused through a pool. Without this reset an old amount would still stand on the tile
// when it comes back.
void TNHScarabSymbolManager::OnStart() {
  if (auto* tile = GetNode().Get<Tiles::TileView>())
    tile->ReturnToPoolRequested.Add(this, [this](auto&) { Reset(); });
}

void TNHDeactivatedScarabManager::Describe(Core::TypeTable<TNHDeactivatedScarabManager>& type) {
  type.Base<Component>()
      .Field("scarabDisableValueText", &TNHDeactivatedScarabManager::scarabDisableValueText)
      .Field("scarabSymbolManager", &TNHDeactivatedScarabManager::scarabSymbolManager);
}

// Copies the symbol's value at the moment of enabling; a later change is not followed until the
// next time.
void TNHDeactivatedScarabManager::OnEnable() {
  if (scarabDisableValueText && scarabSymbolManager)
    scarabDisableValueText->text = scarabSymbolManager->GetTextValue();
}

void TNHDeactivatedScarabManager::OnDisable() {
  if (scarabDisableValueText) scarabDisableValueText->text.clear();
}

// Builds a JSON array by hand. Type and name go in as they are, so they must not contain quotes or
// backslashes. An empty list gives "[]".
std::string FeatureDataText(const std::vector<TNHFeatureData>& features) {
  std::string text = "[";
  for (const TNHFeatureData& feature : features) {
    // A length above 1 means that an entry already follows the bracket, so a comma is due.
    if (text.size() > 1) text += ",";
    text += R"({"type":")" + feature.type + R"(","name":")" + feature.name + R"(","coins_gained":)" +
            std::to_string(feature.coins_gained) + "}";
  }
  return text + "]";
}

// A "TillReel" beyond the grid counts the reels there are.
int CountReelsWithSymbol(const SymbolGrid& grid, const std::string& symbol, int tillReel) {
  const int reels = std::min(tillReel, Core::Count(grid));
  int count = 0;
  // A reel adds at most 1: the symbol twice on reel 0 and once on reel 2 gives 2 for a tillReel of
  // 3. A tillReel of zero or less gives 0.
  for (int reel = 0; reel < reels; ++reel) count += std::ranges::count(grid[reel], symbol) > 0 ? 1 : 0;
  return count;
}

// The label may sit on the tile's own node or below it. Tiles without one give null, so callers
// have to check.
TNHScarabSymbolManager* ScarabLabelOf(const ITileView& tile) {
  Engine::Node& node = tile.TileNode();
  if (auto* label = node.Get<TNHScarabSymbolManager>()) return label;
  return node.GetInChildren<TNHScarabSymbolManager>();
}

void TNHFlyingScarabManager::Describe(Core::TypeTable<TNHFlyingScarabManager>& type) {
  using Self = TNHFlyingScarabManager;
  type.Base<Component>()
      .Field("FLYING_SCARAB_FLY_TIME", &Self::FLYING_SCARAB_FLY_TIME)
      .Field("FLYING_SCARAB_SCALE_TIME", &Self::FLYING_SCARAB_SCALE_TIME);
}

// Remembers the scale to return to, since each flight shrinks the node.
void TNHFlyingScarabManager::OnStart() {
  startScale = GetNode().LocalScale();
}

// A whole new Flight replaces the old one, so the elapsed time of the last trip goes with it.
void TNHFlyingScarabManager::startMoving(Engine::Vec3 target) {
  flight = {.active = true, .from = GetNode().Position(), .to = target, .seconds = FLYING_SCARAB_FLY_TIME};
}

// It shrinks and turns as it flies, and goes back to its pool on arrival.
void TNHFlyingScarabManager::OnUpdate() {
  if (!flight.active) return;
  Engine::Node& node = GetNode();
  // Step comes first because it advances elapsed, which the scale and angle below read. On the
  // arrival frame they are still set once before being restored.
  const bool arrived = flight.Step(node, Core::Time().delta);
  // Shrinking has its own time, apart from the flight: with a scale time of 0.5, it is half done
  // after 0.25 seconds. The lower limit of 0.01 prevents a division by zero.
  const float shrink = std::min(flight.elapsed / std::max(FLYING_SCARAB_SCALE_TIME, 0.01f), 1.0f);
  node.SetLocalScale(startScale + (Engine::Vec3(0.12f, 0.12f, 1) - startScale) * shrink);
  // Turns to 15 degrees within half a second and stays there: 0.1 seconds gives 3 degrees.
  node.SetLocalAngle(15 * std::min(flight.elapsed / 0.5f, 1.0f));
  if (!arrived) return;
  if (scarabPool) {
    // The scarab is still active while the signal runs, so the pool can't hand it out again in the
    // middle of its own arrival.
    scarabPool->FireScarabCollectedSignal();
    node.SetParent(scarabPool->Container());
  }
  // The pool hands nodes out as they are, so the next flight would start small and tilted without
  // this.
  node.SetLocalScale(startScale);
  node.SetLocalAngle(0);
  // Switching it off comes last, because that is what marks the scarab as free for
  // GetPooledObject.
  node.SetActive(false);
}

void TNHFlyingScarabPool::Describe(Core::TypeTable<TNHFlyingScarabPool>& type) {
  type.Base<Component>()
      .Field("gamePrefab", &TNHFlyingScarabPool::gamePrefab)
      .Field("PoolLimit", &TNHFlyingScarabPool::PoolLimit);
}

// Makes the whole stock at the start. None are added later, so PoolLimit is the highest number of
// scarabs in flight at once.
void TNHFlyingScarabPool::OnStart() {
  Engine::Node& container = GetNode().CreateChild("ScarabPool");
  PoolContainer = container;
  // Without a prefab the pool stays empty and requests give null, which callers treat as no
  // flight.
  if (!gamePrefab) return;
  for (int made = 0; made < PoolLimit; ++made) {
    Engine::Node& scarab = gamePrefab->Instantiate(&container);
    // The scarab needs its pool to signal the arrival and to find its way back to the container.
    if (auto* manager = scarab.Get<TNHFlyingScarabManager>()) manager->CachePoolReference(*this);
    scarab.SetActive(false);
    pooledObjects.emplace_back(scarab);
  }
}

// The active flag is the sole mark of use. It is set before returning, so that a second call in
// the same frame gets another scarab. Null means they are all out.
Engine::Node* TNHFlyingScarabPool::GetPooledObject() {
  for (const Core::Ref<Engine::Node>& scarab : pooledObjects) {
    if (!scarab || scarab->ActiveSelf()) continue;
    scarab->SetActive(true);
    return scarab.Get();
  }
  return nullptr;
}

// Pulls back the scarabs that are out and leaves the idle ones alone. No collected signal is fired
// for them.
void TNHFlyingScarabPool::RecollectAllinPool() {
  for (const Core::Ref<Engine::Node>& scarab : pooledObjects) {
    if (!scarab || !scarab->ActiveSelf()) continue;
    scarab->SetParent(PoolContainer.Get());
    scarab->SetActive(false);
  }
}

void TNHFlyingTextManager::Describe(Core::TypeTable<TNHFlyingTextManager>& type) {
  using Self = TNHFlyingTextManager;
  type.Base<Component>()
      .Field("tokenText", &Self::tokenText)
      .Field("FLYING_TEXT_TIME", &Self::FLYING_TEXT_TIME)
      .Field("FLYING_TEXT_TIME_REVERSE", &Self::FLYING_TEXT_TIME_REVERSE)
      .Field("minDistance", &Self::minDistance);
}

// Position and scale are kept relative to the parent, for Finish to restore once the text is back
// under the container.
void TNHFlyingTextManager::OnStart() {
  originalPosition = GetNode().LocalPosition();
  originalScale = GetNode().LocalScale();
}

void TNHFlyingTextManager::SetValueText(const std::string& text) {
  if (tokenText) tokenText->text = text;
}

// A text that starts next to its target arrives inside this call.
void TNHFlyingTextManager::Move(Engine::Vec3 to, int reelIndex, float seconds, bool reverse) {
  target = to;
  reel = reelIndex;
  // The lower limit keeps the division by duration in StepMove from dividing by zero.
  duration = std::max(seconds, 0.01f);
  isReverse = reverse;
  t = 0;
  moving = true;
  // A step of zero covers no distance; it is there for the arrival check.
  StepMove(0);
}

// Each step covers a growing share of what is left, so the text slows toward its target.
bool TNHFlyingTextManager::StepMove(float delta) {
  Engine::Node& node = GetNode();
  const Engine::Vec3 at = node.Position();
  // Distance is measured in x and y alone. Each step sets z to 0, so a target at another depth
  // could otherwise stay out of reach.
  if (glm::length(Engine::Vec2(target) - Engine::Vec2(at)) <= minDistance) {
    Finish();
    return true;
  }
  // The share applies to the distance still left. From 0 to 100 with t at 0.1 and then 0.2, the
  // text goes to 10 and then to 10 + 0.2 * 90 = 28. At a share of 1 it stands on the target, and
  // the next step's check ends the flight.
  t += delta / duration;
  const float share = std::clamp(t, 0.0f, 1.0f);
  node.SetPosition({at.x + share * (target.x - at.x), at.y + share * (target.y - at.y), 0});
  return false;
}

void TNHFlyingTextManager::OnUpdate() {
  if (moving) StepMove(Core::Time().delta);
}

// Ends a flight of either direction. A text going to a meter reports to the meter's handler, and a
// reverse one reports to the golden symbol's.
void TNHFlyingTextManager::Finish() {
  moving = false;
  if (textPool) {
    if (isReverse) {
      textPool->OnTextCollectedGoldenSignal(reel);
    } else {
      textPool->FireTextCollectedSignal(reel);
    }
    // The parent is changed before the local position is set, because originalPosition was taken
    // under the container and would mean another place under a different parent.
    GetNode().SetParent(textPool->Container());
  }
  GetNode().SetLocalPosition(originalPosition);
  GetNode().SetLocalScale(originalScale);
  GetNode().SetLocalAngle(0);
  // From here on the pool can hand the text out again, so position, scale and angle must already
  // be restored.
  GetNode().SetActive(false);
}

void TNHFlyingTextPool::Describe(Core::TypeTable<TNHFlyingTextPool>& type) {
  type.Base<Component>()
      .Field("gamePrefab", &TNHFlyingTextPool::gamePrefab)
      .Field("PoolLimit", &TNHFlyingTextPool::PoolLimit);
}

// Works like the scarab pool: the stock is made once, and PoolLimit bounds how many texts fly at
// the same time.
void TNHFlyingTextPool::OnStart() {
  Engine::Node& container = GetNode().CreateChild("TextFool");
  PoolContainer = container;
  if (!gamePrefab) return;
  for (int made = 0; made < PoolLimit; ++made) {
    Engine::Node& text = gamePrefab->Instantiate(&container);
    if (auto* manager = text.Get<TNHFlyingTextManager>()) manager->CachePoolReference(*this);
    text.SetActive(false);
    pooledObjects.emplace_back(text);
  }
}

// Gives the text's manager and not its node, as callers go on to set the value and start the
// flight through it. Null when no text is idle.
TNHFlyingTextManager* TNHFlyingTextPool::GetPooledObject() {
  for (const Core::Ref<Engine::Node>& text : pooledObjects) {
    if (!text || text->ActiveSelf()) continue;
    text->SetActive(true);
    return text->Get<TNHFlyingTextManager>();
  }
  return nullptr;
}

void TNHFlyingTextPool::RecollectAllinPool() {
  for (const Core::Ref<Engine::Node>& text : pooledObjects) {
    if (!text || !text->ActiveSelf()) continue;
    text->SetParent(PoolContainer.Get());
    text->SetActive(false);
  }
}

// The pot view.

void TNHScarabCollectionManagerView::Describe(Core::TypeTable<TNHScarabCollectionManagerView>& type) {
  using Self = TNHScarabCollectionManagerView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Method("OnPayTableOpened", &Self::OnPayTableOpened)
      .Field("scarabCollectionList", &Self::scarabCollectionList)
      .Field("scarabGrayedCollectionList", &Self::scarabGrayedCollectionList)
      .Field("progressBarValue", &Self::progressBarValue)
      .Field("fillImage", &Self::fillImage)
      .Field("maxSize", &Self::maxSize)
      .Field("fillThreshold", &Self::fillThreshold)
      .Field("scarabPool", &Self::scarabPool)
      .Field("textPool", &Self::textPool)
      .Field("flyingTextTargetList", &Self::flyingTextTargetList)
      .Field("tokenAccumulatorList", &Self::tokenAccumulatorList)
      .Field("fullScreenTransitionAnimator", &Self::fullScreenTransitionAnimator)
      .Field("progressBarAnimator", &Self::progressBarAnimator)
      .Field("DustParticle", &Self::DustParticle)
      .Field("progressAmountParticle", &Self::progressAmountParticle)
      .Field("sparkleParticle", &Self::sparkleParticle)
      .Field("ScarabTriggerAnimator", &Self::ScarabTriggerAnimator)
      .Field("coinFormat", &Self::coinFormat);
}

// Connects the view to its services and signals. Most other methods use the references stored here
// without a check, so it has to run before them.
void TNHScarabCollectionManagerView::Init(TNHScarabFeaturePresenter& presenter, ITNHScarabDataModel& data,
                                          ISpinDataProvider& spins, IVisibleStoppedTilesModel& tiles,
                                          IBetUpModel& betUp, IBetModel& bets,
                                          Keypad::IGlobalKeypadExecutor& keypad) {
  using Self = TNHScarabCollectionManagerView;
  // From this line on, calls to the presenter reach the view and no longer give fallbacks.
  presenter.View = *this;
  presenterRef = presenter;
  dataModel = data;
  spinData = spins;
  stoppedTiles = tiles;
  betModel = bets;
  keypadModes = keypad;
  if (scarabPool) scarabPool->OnScarabCollected.Add(this, &Self::OnScarabCollected);
  if (textPool) {
    textPool->OnTextCollected.Add(this, &Self::OnTextbCollected);
    textPool->OnTextCollectedGolden.Add(this, &Self::OnTextbCollectedforGoldenScarab);
  }
  // The two bet signals do different work: a change of zone switches the progress bar on or off,
  // and a change of bet recalculates the meters.
  betUp.Updated.Add(this, &Self::TireUpdated);
  bets.Updated.Add(this, &Self::OnBetUpdated);
}

// Puts the display in an empty state until RestorePastSessionProgress brings the real values.
void TNHScarabCollectionManagerView::OnCreate() {
  EnableDisableSparkle(false);
  for (int reel = 0; reel < REELS; ++reel) ShowMeter(reel, 0);
  if (progressBarValue) progressBarValue->text.clear();
}

// The list is set in the scene and may be shorter than the number of reels. A missing meter gives
// null, which Trigger ignores.
Engine::Animator* TNHScarabCollectionManagerView::Meter(int reel) const {
  if (reel < 0 || reel >= Core::Count(tokenAccumulatorList)) return nullptr;
  return tokenAccumulatorList[reel].Get();
}

// Writes the normal and the grayed text together, so that both agree whichever is on screen. Reels
// without a text are passed over.
void TNHScarabCollectionManagerView::ShowMeter(int reel, std::int64_t value) {
  for (const auto* list : {&scarabCollectionList, &scarabGrayedCollectionList}) {
    if (reel >= 0 && reel < Core::Count(*list) && (*list)[reel])
      (*list)[reel]->text = Coins(value, coinFormat);
  }
}

// Keeps the width between 0 and maxSize and the height as it is, so callers needn't clamp first.
void TNHScarabCollectionManagerView::SetWidth(float width) {
  if (!fillImage) return;
  const float clamped = std::clamp(width, 0.0f, maxSize);
  fillImage->SetSize({clamped, fillImage->Size().y});
}

// The bar starts as full as the collections already counted; a threshold below 1 shows it empty.
void TNHScarabCollectionManagerView::RestorePastSessionProgress() {
  const ScarabInitData& init = dataModel->ScarabFeatureInitData;
  // The threshold from the init data replaces the one set in the scene.
  fillThreshold = static_cast<float>(init.CollectionThresold);
  const std::int64_t bet = betModel->CurrentTotalBet();
  // Bounded twice: the view's lists hold REELS entries, and the reply may bring fewer tokens.
  const int reels = std::min<int>(REELS, Core::Count(init.ReelTokensList));
  for (int reel = 0; reel < reels; ++reel) {
    // A missing seed counts as 0. The meter is the feed plus seed times bet: a feed of 200, a seed
    // of 3 and a bet of 100 give 500. The saturating calls hold an overflow at the limit.
    const std::int64_t seed = reel < Core::Count(init.TokenSeedValue) ? init.TokenSeedValue[reel] : 0;
    const std::int64_t value =
        Core::SaturatingAdd(init.ReelTokensList[reel], Core::SaturatingMultiply(seed, bet));
    // Both lists start out equal, so the first spin's gain is measured from the restored value.
    TokenValuesList[reel] = TokenCurrentValuesList[reel] = value;
    // Feed and seed are kept apart so that OnBetUpdated can apply another bet without a new reply.
    tokenFeedValueList[reel] = init.ReelTokensList[reel];
    tokenSeedValueList[reel] = seed;
    ShowMeter(reel, value);
  }
  if (progressBarValue) progressBarValue->text = Coins(init.SuperBonusValue, CoinFormat::Commas);
  // With 30 collections of a threshold of 120 the share is 0.25, and a maxSize of 400 gives a
  // width of 100.
  const float share =
      fillThreshold >= 1 ? static_cast<float>(init.SuperCountValue) * 100.0f / fillThreshold / 100.0f : 0.0f;
  const float width = std::clamp(maxSize * share, 0.0f, maxSize);
  SetWidth(width);
  // The next roll starts from this width and amount.
  lastFillAmount = width;
  lastAmountSuperBonus = init.SuperBonusValue;
}

// Recalculates the meters from the kept feed and seed. With a feed of 200 and a seed of 3, going
// from a bet of 100 to 200 moves a meter from 500 to 800.
void TNHScarabCollectionManagerView::OnBetUpdated() {
  const std::int64_t bet = betModel->CurrentTotalBet();
  for (int reel = 0; reel < std::min<int>(REELS, Core::Count(scarabCollectionList)); ++reel) {
    const std::int64_t value = Core::SaturatingAdd(tokenFeedValueList[reel],
                                                   Core::SaturatingMultiply(tokenSeedValueList[reel], bet));
    TokenValuesList[reel] = TokenCurrentValuesList[reel] = value;
    ShowMeter(reel, value);
    Trigger(Meter(reel), "TriggerStop");
  }
}

// Entries beyond the five reels are left out.
void TNHScarabCollectionManagerView::PopulateFeatureDataFromSpinResult() {
  // Starts empty and is stored even when the spin brought no token values, so tasks don't read the
  // lists of an earlier spin.
  ScarabSpinData spin;
  currentSessionTokenClaimedValue = 0;
  const Core::Value tokens = SpinValue(*spinData, GAME_TOKEN_VALUES_KEY);
  if (tokens.IsMap()) {
    const Core::Value feeds = SpinValue(*spinData, DATA_TOKEN_FEED_KEY);
    const Core::Value claimedValues = SpinValue(*spinData, GAME_CLAIMED_TOKEN_VALUES_KEY);
    int reel = 0;
    // Seeds are matched to reels by their place in the map, and feeds by their key.
    for (const auto& [key, seed] : SpinValue(*spinData, DATA_TOKEN_SEED_KEY).Members()) {
      if (IsReel(reel)) {
        tokenSeedValueList[reel] = ParseInt64(seed);
        tokenFeedValueList[reel] = ByReel(feeds, reel);
      }
      ++reel;
    }
    reel = 0;
    for (const auto& [key, value] : tokens.Members()) {
      const std::int64_t newValue = ParseInt64(value);
      const std::int64_t claimed = ByReel(claimedValues, reel);
      // The stored lists take all entries, while the view's own lists are written for valid reels
      // only. The stored ones can therefore be longer than REELS.
      spin.NewTokenValue.push_back(newValue);
      spin.ClaimedTokenValue.push_back(claimed);
      // TokenCurrentValuesList is left alone on purpose of the difference: until the text lands,
      // tasks read the spin's gain from the gap between the two.
      if (IsReel(reel) && newValue >= 1) TokenValuesList[reel] = newValue;
      if (IsReel(reel) && claimed >= 1) {
        currentSessionTokenClaimedValue = Core::SaturatingAdd(currentSessionTokenClaimedValue, claimed);
        ClaimedTokenValuesList[reel] = claimed;
      }
      ++reel;
    }
    const Core::Value superBonus = SpinValue(*spinData, DATA_SUPER_BONUS_KEY);
    if (superBonus.IsMap()) {
      // Amount and width are only targets here. The bar moves when a scarab reaches the pot.
      latestAmount = ParseInt64(superBonus[PICKER_DATA_VALUE_KEY]);
      // Progress is a percentage: 45 with a maxSize of 400 gives a width of 180. A missing number
      // counts as 0.
      currentFillAmount = maxSize * (superBonus[GAME_PROGRESS_KEY].TryFloat().value_or(0) / 100.0f);
    }
  }
  dataModel->ScarabFeatureSpinData = std::move(spin);
  // Allows one roll of the pot for this result; the first arrival uses it up.
  isFillingDOne = true;
}

// For free spins only the claims are stored and summed. NewTokenValue stays empty and the meters'
// lists are not touched.
void TNHScarabCollectionManagerView::PopulateFsFeatureDataFromSpinResult() {
  ScarabSpinData spin;
  totalClaimedTokenInFs = 0;
  const Core::Value claimed = SpinValue(*spinData, GAME_CLAIMED_TOKEN_VALUES_KEY);
  for (int reel = 0; reel < static_cast<int>(claimed.IsMap() ? claimed.Size() : 0); ++reel) {
    const std::int64_t value = ByReel(claimed, reel);
    totalClaimedTokenInFs = Core::SaturatingAdd(totalClaimedTokenInFs, value);
    spin.ClaimedTokenValue.push_back(value);
  }
  dataModel->ScarabFeatureSpinData = std::move(spin);
}

// The meter shows its new value as the text arrives, not when the spin result comes in.
void TNHScarabCollectionManagerView::OnTextbCollected(int reel) {
  if (!IsReel(reel)) return;
  const std::int64_t value = GetFinalScarabValue(reel);
  ShowMeter(reel, value);
  Trigger(Meter(reel), TRIGGER_WIN);
  // From now on the previous value equals the shown one, so the gain just delivered isn't counted
  // again.
  TokenCurrentValuesList[reel] = value;
}

// The first scarab to reach the pot rolls it up; those that follow while it does start nothing.
void TNHScarabCollectionManagerView::OnScarabCollected() {
  // The roll works on this copy, so a result populated while it runs doesn't shift its end before
  // another scarab arrives.
  currentTempFillAmount = currentFillAmount;
  // With the bar inactive an arrival only raises dust for 0.35 seconds; the amounts stay as they
  // are.
  if (!isProgressBarActive) {
    if (DustParticle) {
      DustParticle->SetActive(true);
      Core::After(0.35, {&timers, [this] {
                           if (DustParticle) DustParticle->SetActive(false);
                         }});
    }
    return;
  }
  if (isScarabCollectionOn) return;
  Trigger(progressBarAnimator.Get(), TRIGGER_WIN);
  isScarabCollectionOn = true;
  Core::After(0.2, {&timers, [this] {
                      isScarabCollectionOn = false;
                      // The exchange reads and clears the flag in one go. A later scarab of the
                      // same spin can replay the win trigger but not the roll.
                      if (!std::exchange(isFillingDOne, false)) return;
                      filling = true;
                      fillElapsed = 0;
                      // A step of zero draws the starting width and amount without waiting for the
                      // next frame.
                      FillStep(0);
                      RollStep(0);
                    }});
}

void TNHScarabCollectionManagerView::FillStep(float fraction) {
  const float f = std::clamp(fraction, 0.0f, 1.0f);
  // Goes from the last width to the new one in whole units: from 100 to 180, a fraction of 0.5
  // gives 140.
  const float fill = std::trunc(lastFillAmount + f * (currentTempFillAmount - lastFillAmount));
  SetWidth(std::min(fill, maxSize));
  // The mark is a little over a third of the bar: with a maxSize of 260, a fill above 100 passes
  // it.
  if (fill > maxSize / 2.6f) isSparkleOn = true;
  if (fill >= maxSize) EnableDisableSparkle(false);
}

void TNHScarabCollectionManagerView::RollStep(float fraction) {
  const float f = std::clamp(fraction, 0.0f, 1.0f);
  // A float can't hold large amounts exactly, so the rolling number may be slightly off. OnUpdate
  // writes the exact amount when the roll ends.
  const auto shown =
      static_cast<std::int64_t>(std::trunc(static_cast<float>(lastAmountSuperBonus) +
                                           f * static_cast<float>(latestAmount - lastAmountSuperBonus)));
  if (progressBarValue) progressBarValue->text = Coins(shown, CoinFormat::Commas);
}

void TNHScarabCollectionManagerView::OnUpdate() {
  if (!filling) return;
  fillElapsed += Core::Time().delta;
  // The last frame takes the exact end values below and not a step with a fraction of 1.
  if (fillElapsed < fillSeconds) {
    FillStep(fillElapsed / fillSeconds);
    RollStep(fillElapsed / fillSeconds);
    return;
  }
  filling = false;
  // The end of this roll is the start of the next one, for the width here and for the amount
  // further down.
  lastFillAmount = currentTempFillAmount;
  SetWidth(std::min(currentTempFillAmount, maxSize));
  if (progressAmountParticle) {
    progressAmountParticle->SetActive(true);
    Core::After(1, {&timers, [this] {
                      if (progressAmountParticle) progressAmountParticle->SetActive(false);
                    }});
  }
  lastAmountSuperBonus = latestAmount;
  if (progressBarValue) progressBarValue->text = Coins(latestAmount, CoinFormat::Commas);
  Trigger(progressBarAnimator.Get(), "TriggerFill");
}

void TNHScarabCollectionManagerView::ResetProgressSUperBonus() {
  // Stops a running roll first; otherwise the next frame would write its amounts over the zeros.
  filling = false;
  SetWidth(0);
  if (progressBarValue) progressBarValue->text = "0";
  lastAmountSuperBonus = 0;
  lastFillAmount = currentFillAmount = currentTempFillAmount = 0;
  EnableDisableSparkle(false);
}

// Zone 1 turns the progress bar on and zone 0 turns it off. Other zones leave it in its present
// state.
void TNHScarabCollectionManagerView::TireUpdated(std::int32_t zone) {
  if (zone == 1) {
    isProgressBarActive = true;
  } else if (zone == 0) {
    isProgressBarActive = false;
    EnableDisableSparkle(false);
  }
}

// The end of a reverse flight: the first golden tile on the reel plays its win and shows the
// claimed amount. If the tile is gone, the reel's value is still cleared.
void TNHScarabCollectionManagerView::OnTextbCollectedforGoldenScarab(int reel) {
  if (!IsReel(reel)) return;
  const TileList tiles = stoppedTiles->GetTilesWithSymbolIDOnReel(reel, GOLDEN_SCARAB);
  if (!tiles.empty() && tiles.front()) {
    tiles.front()->TileAnimator().Animate(TRIGGER_WIN);
    if (TNHScarabSymbolManager* label = ScarabLabelOf(*tiles.front()))
      label->SetValue(Coins(ClaimedTokenValuesList[reel], coinFormat));
  }
  TokenValuesList[reel] = 0;
}

void TNHScarabCollectionManagerView::ShowFullScreenTransition() {
  Trigger(fullScreenTransitionAnimator.Get(), TRIGGER_WIN);
}

// Waits 4 seconds, then hides the popup and empties the bar together with its stored start and end
// values, so the next roll begins at zero.
void TNHScarabCollectionManagerView::WaitFOrScarabTriggerpoPup() {
  Core::After(4, {&timers, [this] {
                    Trigger(ScarabTriggerAnimator.Get(), ANIMATION_BETUP_HIDE_TRIGGER);
                    SetWidth(0);
                    if (progressBarValue) progressBarValue->text = "0";
                    lastAmountSuperBonus = 0;
                    lastFillAmount = currentFillAmount = currentTempFillAmount = 0;
                  }});
}

// Rolls nothing itself. After a quarter of a second it reopens the gate that OnScarabCollected
// closes on the first arrival.
void TNHScarabCollectionManagerView::RollUpSuperBonus() {
  Core::After(0.25, {&timers, [this] { isScarabCollectionOn = false; }});
}

void TNHScarabCollectionManagerView::EnableDisableSparkle(bool flag) {
  if (!flag && sparkleParticle) sparkleParticle->SetActive(false);
  if (!flag) isSparkleOn = false;
}

// Sets the previous value to 0 and plays the meter's disable trigger. The claimed amount stays,
// because CollectGolden reads it right after this call.
void TNHScarabCollectionManagerView::ReSetTokenCounter(int index) {
  if (!IsReel(index)) return;
  TokenCurrentValuesList[index] = 0;
  Trigger(Meter(index), ANIMATION_PROGRESSBAR_DISABLE_TRIGGER);
}

void TNHScarabCollectionManagerView::OnPayTableOpened() {
  EnableDisableSparkle(false);
  keypadModes->SetMode("DISABLED");
}

// If the scene didn't set the pool, the whole tree is searched from the top, inactive nodes
// included. The result is kept, so a successful search runs once; the pointer is null if there is
// none.
TNHFlyingScarabPool* TNHScarabCollectionManagerView::GetScarabPool() {
  if (!scarabPool) {
    if (auto* found = GetNode().TopNode().GetInChildren<TNHFlyingScarabPool>(Engine::Inactive::Include))
      scarabPool = *found;
  }
  return scarabPool.Get();
}

TNHFlyingTextPool* TNHScarabCollectionManagerView::GetTextPool() {
  if (!textPool) {
    if (auto* found = GetNode().TopNode().GetInChildren<TNHFlyingTextPool>(Engine::Inactive::Include))
      textPool = *found;
  }
  return textPool.Get();
}

// A reel without a target gives the point (1, 1, 1), so callers always get a position to fly to.
Engine::Vec3 TNHScarabCollectionManagerView::GetTargetLocationForFlyingText(int index) const {
  if (index < 0 || index >= Core::Count(flyingTextTargetList) || !flyingTextTargetList[index])
    return Engine::Vec3(1);
  return flyingTextTargetList[index]->Position();
}

// The same formula as in OnBetUpdated, with the bet at the moment of the call: a feed of 250, a
// seed of 3 and a bet of 100 give 550.
std::int64_t TNHScarabCollectionManagerView::GetFinalScarabValue(int reel) const {
  if (!IsReel(reel)) return 0;
  return Core::SaturatingAdd(tokenFeedValueList[reel],
                             Core::SaturatingMultiply(tokenSeedValueList[reel], betModel->CurrentTotalBet()));
}

}  // namespace Qor::Slots::TansyHoard
