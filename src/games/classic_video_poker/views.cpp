#include "games/classic_video_poker/views.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/runtime.h"
#include "engine/animation/easing.h"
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

const std::vector<std::string> kRankTexts = {"2", "3",  "4", "5", "6", "7", "8",
                                             "9", "10", "J", "Q", "K", "A"};
const std::vector<std::string> kCourtTexts = {"♞", "♛", "♚"};

}  // namespace

void CardView::Describe(Core::TypeTable<CardView>& type) {
  using Self = CardView;
  type.Base<Engine::Component>()
      .Field("rankLabel", &Self::rankLabel)
      .Field("suitBigSprite", &Self::suitBigSprite)
      .Field("suitSmallSprite", &Self::suitSmallSprite)
      .Field("iconLabel", &Self::iconLabel)
      .Field("back", &Self::back)
      .Field("holdObject", &Self::holdObject)
      .Field("winBackgroundFirstDeal", &Self::winBackgroundFirstDeal)
      .Field("winBackgroundSecondDeal", &Self::winBackgroundSecondDeal)
      .Field("loseForeground", &Self::loseForeground)
      .Field("suitSprites", &Self::suitSprites)
      .Field("redColor", &Self::redColor)
      .Field("blackColor", &Self::blackColor)
      .Field("alphaGlowStart", &Self::alphaGlowStart)
      .Field("glowTime", &Self::glowTime)
      .Field("FlipSpeed", &Self::FlipSpeed);
}

void CardView::OnCreate() {
  Show(holdObject, false);
  glowStarted = Core::Time().seconds;
}

// The endless glow of the first deal's winning cards, back and forth.
void CardView::OnUpdate() {
  if (glowTime <= 0) return;
  const double phase = std::fmod((Core::Time().seconds - glowStarted) / glowTime, 2.0);
  const float linear = static_cast<float>(phase < 1 ? phase : 2 - phase);
  const float eased = Engine::Easing::InOut(linear, Engine::Easing::CircOut);
  UpdateAlpha(alphaGlowStart + (1 - alphaGlowStart) * eased);
}

void CardView::Initialize(const Card& card) {
  cardValue = static_cast<std::int32_t>(card.Rank);
  Show(loseForeground, false);
  Show(winBackgroundFirstDeal, false);
  Show(winBackgroundSecondDeal, false);
  const bool red = card.Suit == CardSuit::Diamonds || card.Suit == CardSuit::Hearts;
  const auto suit = static_cast<std::size_t>(card.Suit);
  if (suit < suitSprites.size()) {
    if (suitBigSprite) suitBigSprite->sprite = suitSprites[suit];
    if (suitSmallSprite) suitSmallSprite->sprite = suitSprites[suit];
  }
  if (rankLabel) {
    rankLabel->text = kRankTexts[static_cast<std::size_t>(card.Face())];
    rankLabel->color = red ? redColor : blackColor;
  }
  const bool court = card.Rank >= CardRank::Jack && card.Rank <= CardRank::King;
  if (iconLabel) {
    iconLabel->GetNode().SetActive(court);
    if (court) {
      iconLabel->text = kCourtTexts[static_cast<std::size_t>(card.Rank) - 11];
      iconLabel->color = red ? redColor : blackColor;
    }
  }
}

// The design's angles: 180 faces the player, 360 turns the back towards them. The scene draws its
// front unturned, so it is set half a turn round from them.
void CardView::SetAngle(float degrees) {
  GetNode().SetLocalEuler({0, degrees - 180, 0});
  // The back shows while the card faces away.
  Show(back, std::abs(degrees - 180) > 90);
}

Core::Routine CardView::Rotate(bool flipSound) {
  const float t =
      FlipSpeed.empty() ? 0.f : FlipSpeed[std::clamp<std::size_t>(flipSpeedIndex, 0, FlipSpeed.size() - 1)];
  SetAngle(360);
  co_await Core::Seconds(t);
  if (flipSound)
    EventManager::TriggerEvent(std::string(Shared::CommonEvent::PlaySound), {Core::Value("flip")});
  const double start = Core::Time().seconds;
  const double length = 2 * t;
  while (length > 0 && Core::Time().seconds - start < length) {
    FlipCard(Engine::Easing::Mirror(static_cast<float>((Core::Time().seconds - start) / length),
                                    Engine::Easing::QuadIn));
    co_await Core::NextFrame();
  }
  FlipCard(1);
}

// A card turned down shows none of the looks of the hand before.
void CardView::FlipBack() {
  SetAngle(360);
  Show(loseForeground, false);
  Show(winBackgroundFirstDeal, false);
  Show(winBackgroundSecondDeal, false);
}

void CardView::FlipCard(float p) {
  SetAngle(360 - 180 * p);
}

void CardView::Hold(bool hold) {
  Show(holdObject, hold);
}

void CardView::WinningCard(bool firstDeal) {
  glow = firstDeal;
  if (firstDeal)
    Show(winBackgroundFirstDeal, true);
  else
    Show(winBackgroundSecondDeal, true);
}

void CardView::LosingCard() {
  Show(loseForeground, true);
}

void CardView::UpdateAlpha(float p) {
  if (!glow || !winBackgroundFirstDeal) return;
  if (auto* image = winBackgroundFirstDeal->Get<Engine::Image>()) image->alpha = p;
}

void CardsSoundController::Describe(Core::TypeTable<CardsSoundController>& type) {
  type.Base<Engine::Component>()
      .Field("clipNames", &CardsSoundController::clipNames)
      .Field("clipList", &CardsSoundController::clipList);
}

void CardsSoundController::OnCreate() {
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
  if (found == clips.end() || !found->second) return;
  GetNode().GetOrAdd<Engine::SoundSource>().PlayOneShot(found->second);
}

const std::vector<std::int32_t> PayRow::PayoutValues = {1, 2, 3, 4, 6, 9, 25, 50, 500};

void PayRow::Describe(Core::TypeTable<PayRow>& type) {
  type.Base<Engine::Component>()
      .Field("prizes", &PayRow::prizes)
      .Field("blueBackground", &PayRow::blueBackground)
      .Field("redBackground", &PayRow::redBackground)
      .Field("blinkTime", &PayRow::blinkTime);
}

void PayRow::PopulatePrizes(std::int64_t betValue) {
  for (std::size_t i = 0; i < prizes.size() && i < PayoutValues.size(); ++i) {
    if (!prizes[i]) continue;
    const std::int64_t pay = Core::SaturatingMultiply(betValue, PayoutValues[i]);
    prizes[i]->text = pay > 999999 ? Core::FormatPlain(static_cast<double>(pay) / 1e6) + "M" : Tokens(pay);
  }
}

void PayRow::Selected(bool select) {
  Show(redBackground, select);
  Show(blueBackground, !select);
}

void PayRow::BlinkPrize(std::int32_t index) {
  if (!Core::HasIndex(prizes, index) || !prizes[index]) return;
  blink = true;
  StartRoutine(Blink(prizes[index]));
}

Core::Routine PayRow::Blink(Core::Ref<Engine::Label> label) {
  const Engine::Color gold{1, 0.92156863f, 0.015686275f, 1};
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
  rowPositions.clear();
  for (std::size_t i = 0; i < payrows.size(); ++i) {
    if (!payrows[i]) continue;
    if (i < bets.size()) payrows[i]->PopulatePrizes(bets[i]);
    const float x = firstColumn + columnStep * static_cast<float>(i);
    rowPositions.push_back(x);
    payrows[i]->GetNode().SetLocalPosition(Engine::Vec2(x, 0));
    payrows[i]->Selected(false);
  }
  if (Core::HasIndex(payrows, currentBet)) payrows[currentBet]->Selected(true);
}

void Paytable::SelectNextBet() {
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
  if (currentBet <= 0 || currentBet >= Core::Count(rowPositions) - 1 || !paytableScroll) return;
  sliding.Cancel();
  sliding = StartRoutine(Slide(selectedAt - rowPositions[currentBet]));
}

Core::Routine Paytable::Slide(float target) {
  const float from = paytableScroll->LocalPosition().x;
  const double start = Core::Time().seconds;
  for (float p = 0; p < 1; p = static_cast<float>((Core::Time().seconds - start) / 0.5)) {
    paytableScroll->SetLocalPosition(
        Engine::Vec2(from + (target - from) * Engine::Easing::Mirror(p, Engine::Easing::QuadIn), 0));
    co_await Core::NextFrame();
  }
  paytableScroll->SetLocalPosition(Engine::Vec2(target, 0));
}

void BalanceView::Describe(Core::TypeTable<BalanceView>& type) {
  type.Base<Engine::Component>()
      .Inject(&BalanceView::Init)
      .Field("balanceLabel", &BalanceView::balanceLabel)
      .Field("tickStartDelay", &BalanceView::tickStartDelay)
      .Field("hostTopBarName", &BalanceView::hostTopBarName);
}

void BalanceView::Init(Qor::Services::NetworkServices::IBalanceModel& balanceModel) {
  balances = &balanceModel;
}

void BalanceView::OnCreate() {
  EventManager::RegisterEvent(State::PokerInit, {this, &BalanceView::OnPokerInit}, 0);
  EventManager::RegisterEvent("SyncBalance", {this, &BalanceView::OnSync}, 0);
}

void BalanceView::OnStart() {
  // The app's top bar already shows the tokens: a second figure would only disagree with it for a moment.
  if (Shared::HostHasTopBar(hostTopBarName)) GetNode().SetActive(false);
}

void BalanceView::OnDestroy() {
  EventManager::RemoveEvent(State::PokerInit, {this, &BalanceView::OnPokerInit});
  EventManager::RemoveEvent("SyncBalance", {this, &BalanceView::OnSync});
}

void BalanceView::OnPokerInit(const Shared::EventParams&) {
  if (balances == nullptr) return;
  balances->BalanceUpdated.Add(this, &BalanceView::OnBalanceUpdated);
  OnSync({});
}

void BalanceView::OnSync(const Shared::EventParams&) {
  if (balances == nullptr) return;
  currentBalance = balances->Balance();
  Write(currentBalance);
}

void BalanceView::OnBalanceUpdated(std::int64_t, std::int64_t newValue,
                                   Qor::Services::NetworkServices::BalanceType type) {
  if (type != Qor::Services::NetworkServices::BalanceType::token) return;
  counting.Cancel();
  if (newValue > currentBalance) {
    counting = StartRoutine(CountUp(newValue, currentBalance));
  } else {
    Write(newValue);
  }
}

void BalanceView::Write(std::int64_t value) {
  if (balanceLabel) balanceLabel->text = Tokens(value);
}

Core::Routine BalanceView::CountUp(std::int64_t final, std::int64_t start) {
  co_await Core::Seconds(tickStartDelay);
  const std::int64_t step = std::max<std::int64_t>(1, (final - start) / 30);
  for (std::int64_t counted = start;;) {
    if (counted >= final) {
      Write(final);
      OnSync({});
      co_return;
    }
    counted = counted > final - step ? final : counted + step;
    Write(counted);
    co_await Core::EndOfFrame();
  }
}

}  // namespace Games::ClassicVideoPoker
