/*
 * Presents the classic machine: cards that turn and glow, a pay table that slides to the chosen
 * bet, sounds, a balance that counts up, and a clock whose waits respect a pause. Much of it is
 * joined by the event bus: the balance controller hears the model and tells the balance view to
 * write or to count, and the view sends SyncBalance when a count is complete. Motions run as
 * routines or tweens over several frames, so a slide, a count or a popup move cancels its
 * predecessor before it writes the same position or label.
 */
#include "games/classic_video_poker/views.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/runtime.h"
#include "engine/animation/easing.h"
#include "engine/animation/tweens.h"
#include "engine/audio/sound_source.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "games/classic_video_poker/states.h"
#include "games/shared/host_top_bar.h"
#include "games/shared/list_extensions.h"

namespace Games::ClassicVideoPoker {
namespace {

using Shared::Cards::Card;
using Shared::Cards::CardRank;
using Shared::Cards::CardSuit;

// The order is the index that Card::Face() supplies, from 0 for the two to 12 for the ace. The
// array must stay above BlackValues and RedValues, whose initialisers read it: statics in one
// source file are built from top to bottom.
const std::array<std::string, 13> kValues = {"2", "3",  "4", "5", "6", "7", "8",
                                             "9", "10", "J", "Q", "K", "A"};

std::array<std::string, 13> ValueNames(const std::string& colour) {
  std::array<std::string, 13> names;
  // Colour "Red" with index 9 gives "GFX_Suite_Value_Red_J".
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = "GFX_Suite_Value_" + colour + "_" + kValues[i];
  return names;
}

}  // namespace

const std::array<std::string, 13> CardView::BlackValues = ValueNames("Blk");
const std::array<std::string, 13> CardView::RedValues = ValueNames("Red");
// Indexed by the numeric value of CardSuit, as SmallSuits is, so both must keep the enum's order.
const std::array<std::string, 4> CardView::BigSuits = {"GFX_Suite_Clover", "GFX_Suite_Diamond",
                                                       "GFX_Suite_Heart", "GFX_Suite_Spades"};
const std::array<std::string, 4> CardView::SmallSuits = {"GFX_Suite_Clover_sml", "GFX_Suite_Diamond_sml",
                                                         "GFX_Suite_Heart_sml", "GFX_Suite_Spades_sml"};
const std::array<std::string, 3> CardView::CourtFigures = {"GFX_CardFace_Jack", "GFX_CardFace_Queen",
                                                           "GFX_CardFace_King"};

void CardView::Describe(Core::TypeTable<CardView>& type) {
  using Self = CardView;
  type.Base<Engine::Component>()
      .Field("faceSprite", &Self::faceSprite)
      .Field("iconSprite", &Self::iconSprite)
      .Field("suitBigSprite", &Self::suitBigSprite)
      .Field("suitSmallSprite", &Self::suitSmallSprite)
      .Field("back", &Self::back)
      .Field("holdObject", &Self::holdObject)
      .Field("winBackgroundFirstDeal", &Self::winBackgroundFirstDeal)
      .Field("winBackgroundSecondDeal", &Self::winBackgroundSecondDeal)
      .Field("loseForeground", &Self::loseForeground)
      .Field("sprites", &Self::sprites)
      .Field("alphaGlowStart", &Self::alphaGlowStart)
      .Field("glowTime", &Self::glowTime)
      .Field("FlipSpeed", &Self::FlipSpeed);
}

void CardView::OnCreate() {
  ShowNode(holdObject, false);
  // The glow's phase is measured from here, so it starts at its dimmest.
  glowStarted = Core::Time().seconds;
}

// The endless glow of the first deal's winning cards, back and forth.
void CardView::OnUpdate() {
  // This also guards the division below.
  if (glowTime <= 0) return;
  // The phase runs from 0 to 2 and is folded into a rise and a fall. With a glowTime of 0.5, 0.75
  // seconds give a phase of 1.5, which folds to 0.5 on the way down.
  const double phase = std::fmod((Core::Time().seconds - glowStarted) / glowTime, 2.0);
  const float linear = static_cast<float>(phase < 1 ? phase : 2 - phase);
  const float eased = Engine::Easing::InOut(linear, Engine::Easing::CircOut);
  // The eased value is spread between alphaGlowStart and full opacity: a start of 0.4 and an eased
  // 0.5 give 0.7.
  UpdateAlpha(alphaGlowStart + (1 - alphaGlowStart) * eased);
}

// Looks the sprite up by asset name among the card's own sprites. When none matches, the image
// keeps the sprite it had.
void CardView::SetSprite(const Core::Ref<Engine::Image>& image, const std::string& name) const {
  if (!image) return;
  for (const auto& sprite : sprites) {
    if (sprite && sprite->AssetName() == name) {
      image->sprite = sprite;
      return;
    }
  }
}

void CardView::Initialize(const Card& card) {
  cardValue = static_cast<std::int32_t>(card.Rank);
  // The looks of the previous hand go first, since WinningCard and LosingCard only ever switch
  // theirs on.
  ShowNode(loseForeground, false);
  ShowNode(winBackgroundFirstDeal, false);
  ShowNode(winBackgroundSecondDeal, false);
  const bool red = card.Suit == CardSuit::Diamonds || card.Suit == CardSuit::Hearts;
  const auto suit = static_cast<std::size_t>(card.Suit);
  const auto face = static_cast<std::size_t>(card.Face());
  SetSprite(suitBigSprite, BigSuits[suit]);
  SetSprite(suitSmallSprite, SmallSuits[suit]);
  SetSprite(faceSprite, red ? RedValues[face] : BlackValues[face]);
  const bool court = card.Rank >= CardRank::Jack && card.Rank <= CardRank::King;
  if (iconSprite) {
    iconSprite->GetNode().SetActive(court);
    // The index relies on Jack having the value 11, so that Jack, Queen and King pick figures 0, 1
    // and 2. The ace lies outside the range and shows no figure.
    if (court) SetSprite(iconSprite, CourtFigures[static_cast<std::size_t>(card.Rank) - 11]);
  }
}

// The design's angles: 180 faces the player, 360 turns the back towards them. The scene draws its
// front unturned, so it is set half a turn round from them.
void CardView::SetAngle(float degrees) {
  // A design angle of 180 becomes a turn of 0, and 360 becomes 180.
  GetNode().SetLocalEuler({0, degrees - 180, 0});
  // The back shows while the card faces away.
  ShowNode(back, std::abs(degrees - 180) > 90);
}

Core::Routine CardView::Rotate(Engine::Ease flipTween, bool flipSound) {
  // An index past the end takes the last speed. An empty list gives 0, which skips the animated
  // loop and turns the card in one step.
  const float t =
      FlipSpeed.empty() ? 0.f : FlipSpeed[std::clamp<std::size_t>(flipSpeedIndex, 0, FlipSpeed.size() - 1)];
  SetAngle(360);
  co_await Core::Seconds(t);
  if (flipSound)
    EventManager::TriggerEvent(std::string(Shared::CommonEvent::PlaySound), {Core::Value("flip")});
  const double start = Core::Time().seconds;
  // The turn takes twice as long as the wait before it: with a speed of 0.2 the card rests for 0.2
  // seconds and then turns for 0.4.
  const double length = 2 * t;
  while (length > 0 && Core::Time().seconds - start < length) {
    FlipCard(Engine::Eased(flipTween, static_cast<float>((Core::Time().seconds - start) / length)));
    co_await Core::NextFrame();
  }
  // The last frame of the loop falls short of the full length, so the end angle is set exactly
  // here.
  FlipCard(1);
}

// A card turned down shows none of the looks of the hand before.
void CardView::FlipBack() {
  // The hold mark is not touched here; Hold(false) takes it off.
  SetAngle(360);
  ShowNode(loseForeground, false);
  ShowNode(winBackgroundFirstDeal, false);
  ShowNode(winBackgroundSecondDeal, false);
}

void CardView::FlipCard(float p) {
  // Progress 0 is 360 degrees, 0.5 is 270 and 1 is 180. The back is hidden from 270 on, where the
  // card stands edge-on and the difference of 90 is no longer above the limit in SetAngle.
  SetAngle(360 - 180 * p);
}

void CardView::Hold(bool hold) {
  ShowNode(holdObject, hold);
}

void CardView::WinningCard(bool firstDeal) {
  // UpdateAlpha obeys this flag, so a win on the second deal also ends the pulsing of the first
  // deal's background. That background is hidden only by Initialize or FlipBack.
  glow = firstDeal;
  if (firstDeal)
    ShowNode(winBackgroundFirstDeal, true);
  else
    ShowNode(winBackgroundSecondDeal, true);
}

void CardView::LosingCard() {
  ShowNode(loseForeground, true);
}

void CardView::UpdateAlpha(float p) {
  // OnUpdate calls this every frame, for cards that have not won too; the flag filters those out.
  if (!glow || !winBackgroundFirstDeal) return;
  if (auto* image = winBackgroundFirstDeal->Get<Engine::Image>()) image->alpha = p;
}

void CardsSoundController::Describe(Core::TypeTable<CardsSoundController>& type) {
  type.Base<Engine::Component>()
      .Inject(&CardsSoundController::Init)
      .Field("clipNames", &CardsSoundController::clipNames)
      .Field("clipList", &CardsSoundController::clipList);
}

void CardsSoundController::Init(Qor::Services::AudioManager::IAudioManagerService* audioManagerService) {
  // Without the app's mixer, the output group simply stays unset by this method.
  if (audioManagerService != nullptr) effects = audioManagerService->GetAudioMixerGroup("FX");
}

void CardsSoundController::OnCreate() {
  // The lookup is built once, so later changes to the two lists do not reach it.
  clips = Shared::ListExtensions::CreateDictionary(clipNames, clipList);
  EventManager::RegisterEvent(std::string(Shared::CommonEvent::PlaySound),
                              {this, &CardsSoundController::OnPlaySound}, 0);
}

void CardsSoundController::OnDestroy() {
  EventManager::RemoveEvent(std::string(Shared::CommonEvent::PlaySound),
                            {this, &CardsSoundController::OnPlaySound});
}

void CardsSoundController::OnPlaySound(const Shared::EventParams& param) {
  if (param.empty()) return;
  const auto found = clips.find(param[0].Text());
  // A name without a clip plays nothing.
  if (found == clips.end() || !found->second) return;
  // A node of its own for each sound, gone once the clip has played.
  Engine::Node& shot = GetNode().CreateChild("One shot audio");
  Engine::SoundSource& source = shot.Add<Engine::SoundSource>();
  source.output = effects;
  source.SetClip(found->second);
  source.Play();
  // The delay is the clip's length times the time scale: a 2-second clip at a scale of 0.5 gets a
  // delay of 1. The floor of 0.01 keeps a scale of 0 from making the delay zero, which would
  // remove the node at once.
  const double timeScale = std::max(0.01, static_cast<double>(Core::Runtime::Current().timeScale));
  shot.DestroyAfter(found->second->Length() * timeScale);
}

// Multipliers of the bet, lowest prize first. The position is the prize number less one, so prize
// 1 pays 1 times the bet and prize 9 pays 500 times.
const std::vector<std::int32_t> PayRow::PayoutValues = {1, 2, 3, 4, 6, 9, 25, 50, 500};

void PayRow::Describe(Core::TypeTable<PayRow>& type) {
  type.Base<Engine::Component>()
      .Field("prizes", &PayRow::prizes)
      .Field("blueBackground", &PayRow::blueBackground)
      .Field("redBackground", &PayRow::redBackground)
      .Field("blinkTime", &PayRow::blinkTime);
}

void PayRow::PopulatePrizes(std::int64_t betValue) {
  // The shorter of the two lists sets the end, so surplus labels keep their text.
  for (std::size_t i = 0; i < prizes.size() && i < PayoutValues.size(); ++i) {
    if (!prizes[i]) continue;
    // A huge bet stops at the integer limit instead of wrapping round to a negative prize.
    const std::int64_t pay = Core::SaturatingMultiply(betValue, PayoutValues[i]);
    // Seven digits and more are shortened: a bet of 5,000 at 500 times pays 2,500,000, which is
    // divided to 2.5 before the M is added. 999,999 is still written in full.
    prizes[i]->text = pay > 999999 ? Core::FormatPlain(static_cast<double>(pay) / 1e6) + "M" : Tokens(pay);
  }
}

void PayRow::Selected(bool select) {
  ShowNode(redBackground, select);
  ShowNode(blueBackground, !select);
}

void PayRow::BlinkPrize(std::int32_t index) {
  // An index outside the labels starts no blinking.
  if (!Core::HasIndex(prizes, index) || !prizes[index]) return;
  blink = true;
  StartRoutine(Blink(prizes[index]));
}

Core::Routine PayRow::Blink(Core::Ref<Engine::Label> label) {
  const Engine::Color gold{1, 0.92156863f, 0.015686275f, 1};
  // The flag is read only at the top of a cycle. Once it is cleared, the running white and gold
  // halves finish and the label is left gold; with a blinkTime of 0.25 that takes up to half a
  // second.
  while (blink) {
    label->color = Engine::Color::White();
    co_await Core::Seconds(blinkTime);
    label->color = gold;
    co_await Core::Seconds(blinkTime);
  }
}

void Paytable::Describe(Core::TypeTable<Paytable>& type) {
  type.Base<Engine::Component>()
      .Field("payrows", &Paytable::payrows)
      .Field("titles", &Paytable::titles)
      .Field("paytableScroll", &Paytable::paytableScroll)
      .Field("firstColumn", &Paytable::firstColumn)
      .Field("columnStep", &Paytable::columnStep)
      .Field("selectedAt", &Paytable::selectedAt);
}

void Paytable::Build(const std::vector<std::int64_t>& bets) {
  // Building again must not append a second set of positions.
  rowPositions.clear();
  for (std::size_t i = 0; i < payrows.size(); ++i) {
    if (!payrows[i]) continue;
    if (i < bets.size()) payrows[i]->PopulatePrizes(bets[i]);
    // With a first column of 10 and a step of 5, row 2 stands at 20.
    const float x = firstColumn + columnStep * static_cast<float>(i);
    rowPositions.push_back(x);
    payrows[i]->GetNode().SetLocalPosition(Engine::Vec2(x, 0));
    payrows[i]->Selected(false);
  }
  // The highlight follows currentBet, which Build leaves as it was, so a rebuild keeps the
  // selected column.
  if (Core::HasIndex(payrows, currentBet)) payrows[currentBet]->Selected(true);
}

void Paytable::SelectNextBet() {
  // The selection stops at the last column and does not wrap.
  if (!Core::HasIndex(payrows, currentBet + 1)) return;
  payrows[currentBet]->Selected(false);
  payrows[++currentBet]->Selected(true);
  UpdateScroll();
}

void Paytable::SelectPrevBet() {
  if (currentBet <= 0) return;
  payrows[currentBet]->Selected(false);
  payrows[--currentBet]->Selected(true);
  UpdateScroll();
}

void Paytable::WinPrize(std::int32_t prize) {
  for (const auto& row : payrows) {
    // Prizes count from 1 and labels from 0. The same line blinks in every bet's column and in the
    // titles, not just in the column of the current bet.
    if (row) row->BlinkPrize(prize - 1);
  }
  if (titles) titles->BlinkPrize(prize - 1);
}

void Paytable::ResetPrize() {
  for (const auto& row : payrows) {
    if (row) row->StopBlink();
  }
  if (titles) titles->StopBlink();
}

void Paytable::UpdateScroll() {
  // The first and last columns start no slide, so the table rests where the previous one took it.
  // With five columns, only bets 1 to 3 move it.
  if (currentBet <= 0 || currentBet >= Core::Count(rowPositions) - 1 || !paytableScroll) return;
  sliding.Cancel();
  // The table moves opposite to the column: with selectedAt at 0, a column at 200 needs the table
  // at -200.
  sliding = StartRoutine(Slide(selectedAt - rowPositions[currentBet]));
}

Core::Routine Paytable::Slide(float target) {
  // Starting from the present position lets a slide that replaced an unfinished one carry on
  // without a jump.
  const float from = paytableScroll->LocalPosition().x;
  const double start = Core::Time().seconds;
  // The slide lasts half a second. The elapsed share is recomputed after each frame's wait, so p
  // may pass 1 and end the loop without being drawn.
  for (float p = 0; p < 1; p = static_cast<float>((Core::Time().seconds - start) / 0.5)) {
    paytableScroll->SetLocalPosition(
        Engine::Vec2(from + (target - from) * Engine::Easing::Mirror(p, Engine::Easing::QuadIn), 0));
    co_await Core::NextFrame();
  }
  // Lands exactly on the target whatever the frame rate.
  paytableScroll->SetLocalPosition(Engine::Vec2(target, 0));
}

void BalanceController::Describe(Core::TypeTable<BalanceController>& type) {
  type.Base<Engine::Component>().Inject(&BalanceController::Init);
}

void BalanceController::Init(Plinth::Balance::IBalanceModel* balanceModel) {
  balances = balanceModel;
}

// Registered before the machine's first frame announces the start.
void BalanceController::OnStart() {
  EventManager::RegisterEvent(State::PokerInit, {this, &BalanceController::OnPokerInit}, 0);
  EventManager::RegisterEvent(SyncBalance, {this, &BalanceController::OnSync}, 0);
}

void BalanceController::OnDestroy() {
  EventManager::RemoveEvent(State::PokerInit, {this, &BalanceController::OnPokerInit});
  EventManager::RemoveEvent(SyncBalance, {this, &BalanceController::OnSync});
}

void BalanceController::OnPokerInit(const Shared::EventParams&) {
  // Without a balance model the view is sent nothing.
  if (balances == nullptr) return;
  balances->BalanceUpdated.Add(this, &BalanceController::OnBalanceUpdated);
  // The opening balance is written at once, without a count.
  currentBalance = balances->GetBalance();
  EventManager::TriggerEvent(UpdateBalanceView, {Core::Value(currentBalance)});
}

void BalanceController::OnSync(const Shared::EventParams&) {
  // The view sends this after a finished count, and the model's figure then becomes the start of
  // the next one.
  if (balances != nullptr) currentBalance = balances->GetBalance();
}

void BalanceController::OnBalanceUpdated(const std::string&, std::int64_t, std::int64_t newValue) {
  if (newValue > currentBalance) {
    // The target goes first and the start second, as OnAnimateView reads them: a rise from 100 to
    // 130 sends 130, 100. A figure that is not above currentBalance is written directly.
    EventManager::TriggerEvent(AnimateBalanceView, {Core::Value(newValue), Core::Value(currentBalance)});
  } else {
    EventManager::TriggerEvent(UpdateBalanceView, {Core::Value(newValue)});
  }
}

void BalanceView::Describe(Core::TypeTable<BalanceView>& type) {
  type.Base<Engine::Component>()
      .Field("balanceLabel", &BalanceView::balanceLabel)
      .Field("tickStartDelay", &BalanceView::tickStartDelay)
      .Field("hostTopBarName", &BalanceView::hostTopBarName);
}

void BalanceView::OnStart() {
  EventManager::RegisterEvent(BalanceController::UpdateBalanceView, {this, &BalanceView::OnUpdateView}, 0);
  EventManager::RegisterEvent(BalanceController::AnimateBalanceView, {this, &BalanceView::OnAnimateView}, 0);
  // The app's top bar already shows the tokens: a second figure would only disagree with it for a moment.
  if (Shared::HostHasTopBar(hostTopBarName)) GetNode().SetActive(false);
}

void BalanceView::OnDestroy() {
  EventManager::RemoveEvent(BalanceController::UpdateBalanceView, {this, &BalanceView::OnUpdateView});
  EventManager::RemoveEvent(BalanceController::AnimateBalanceView, {this, &BalanceView::OnAnimateView});
}

void BalanceView::OnUpdateView(const Shared::EventParams& param) {
  if (param.empty()) return;
  // A count still running would overwrite the new figure on its next frame.
  counting.Cancel();
  Write(param[0].ToInt64());
}

void BalanceView::OnAnimateView(const Shared::EventParams& param) {
  if (param.size() < 2) return;
  counting.Cancel();
  counting = Core::StartRoutine(this, CountUp(param[0].ToInt64(), param[1].ToInt64()));
}

void BalanceView::Write(std::int64_t value) {
  if (balanceLabel) balanceLabel->text = Tokens(value);
}

Core::Routine BalanceView::CountUp(std::int64_t final, std::int64_t start) {
  co_await Core::Seconds(tickStartDelay);
  // Aims at about thirty frames, with at least one token a frame so that small wins still move. A
  // rise of 60 takes 30 frames of 2; a rise of 59 divides down to 1 and takes 59 frames.
  const std::int64_t step = std::max<std::int64_t>(1, (final - start) / 30);
  for (std::int64_t counted = start;;) {
    if (counted >= final) {
      Write(final);
      // Only a count that reaches its end reports back; a cancelled one does not.
      EventManager::TriggerEvent(BalanceController::SyncBalance);
      co_return;
    }
    // The last step is cut to fit: from 100 to 165 the step is 2, and 164 goes to 165, not 166.
    // Comparing with final - step also avoids adding beyond the target.
    counted = counted > final - step ? final : counted + step;
    Write(counted);
    co_await Core::EndOfFrame();
  }
}

void DONPopup::Describe(Core::TypeTable<DONPopup>& type) {
  type.Base<Engine::Component>().Field("position", &DONPopup::position);
}

void DONPopup::OnEnable() {
  // A move left from an earlier showing would compete with the new one for the position.
  Engine::Tweens::Cancel(GetNode());
  // A path needs at least two points; with fewer, the popup appears where it stands.
  if (position.size() < 2) return;
  Engine::Tweens::MoveAlongLocal(GetNode(), Engine::BezierPath::Through(position), 0.5f)
      .WithEase(Engine::Ease::InOutCirc)
      .WithDelay(0.2f);
}

void DONPopup::OnDisable() {
  Engine::Tweens::Cancel(GetNode());
  // Returning to the first point means the next showing does not flash at the end of the path
  // during the 0.2-second delay.
  if (!position.empty()) GetNode().SetLocalPosition(position.front());
}

void WinController::Describe(Core::TypeTable<WinController>& type) {
  type.Base<Engine::Component>().Field("winValue", &WinController::winValue);
}

void WinController::SetWin(std::int64_t win) {
  if (winValue) winValue->text = Tokens(win);
}

void ScanlineController::Describe(Core::TypeTable<ScanlineController>& type) {
  type.Base<Engine::Component>()
      .Field("scanlineHi", &ScanlineController::scanlineHi)
      .Field("scanlineLow", &ScanlineController::scanlineLow);
}

void ScanlineController::OnCreate() {
  EventManager::RegisterEvent(State::PokerInit, {this, &ScanlineController::OnPokerInit}, 0);
}

void ScanlineController::OnDestroy() {
  EventManager::RemoveEvent(State::PokerInit, {this, &ScanlineController::OnPokerInit});
}

void ScanlineController::OnPokerInit(const Shared::EventParams&) {
  // Only the first overlay is removed when the machine starts; scanlineLow is not touched here.
  if (scanlineHi) scanlineHi->Destroy();
}

namespace {

struct Clock {
  bool paused = false;
  Core::Event<bool> pausedChanged;
};

// One clock for each runtime, shared by all the static GameClock methods.
Clock& TheClock() {
  return Core::Runtime::Current().Local<Clock>();
}

}  // namespace

bool GameClock::Paused() {
  return TheClock().paused;
}

void GameClock::SetPaused(bool paused) {
  // Stored before the event is raised, so a listener that asks Paused() gets the new value. The
  // event is raised even if the value did not change.
  TheClock().paused = paused;
  TheClock().pausedChanged.Raise(paused);
}

Core::Event<bool>& GameClock::OnPaused() {
  return TheClock().pausedChanged;
}

// Counts only time outside a pause: a wait of 2 seconds, paused after 1 second for 5, ends about 7
// seconds after it began. The pause is looked at once a frame.
Core::Routine GameClock::WaitForSeconds(double time) {
  double counted = 0;
  double noted = Core::Time().seconds;
  while (counted < time) {
    co_await Core::EndOfFrame();
    const double now = Core::Time().seconds;
    if (!Paused()) counted += now - noted;
    // Moved on during a pause too; otherwise the whole pause would be added in the first frame
    // after it.
    noted = now;
  }
}

Core::Routine GameClock::WaitUntilSeconds(double time) {
  // Here the time runs on through a pause, and only the end is held back: 2 seconds with a pause
  // from second 1 to second 6 end at about 6, where WaitForSeconds would end at 7.
  co_await Core::Seconds(time);
  while (Paused()) co_await Core::NextFrame();
}

Core::Handle GameClock::WaitForSeconds(Engine::Component& component, double time) {
  // The routine is started on the given component, and the handle refers to that run.
  return component.StartRoutine(WaitForSeconds(time));
}

Core::Handle GameClock::WaitUntilSeconds(Engine::Component& component, double time) {
  return component.StartRoutine(WaitUntilSeconds(time));
}

}  // namespace Games::ClassicVideoPoker
