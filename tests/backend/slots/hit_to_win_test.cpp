#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include "backend/game_data.h"
#include "backend/slots/floor.h"
#include "backend/slots/replies.h"
#include "backend/slots/simulator.h"
#include "backend/slots/slot_machine.h"
#include "core/json.h"
#include "support/paths.h"

namespace Backend {
namespace {

using Core::ParseJson;
using Core::Value;

// Three lines and two zones; the hit symbol lands often, and so do the scatters that start free spins.
Value HitMath() {
  return ParseJson(
      R"({"baseBet":5, "betZones":[{"suffix":"_a","coinValues":[2]},{"suffix":"_b","coinValues":[10]}],
    "defaultCoinValue":2, "symbols":["W","X","S","A","K"], "wilds":{"W":1}, "lines":3,
    "pays":{"A":{"3":10}, "K":{"3":5}},
    "scatter":{"symbol":"S", "pays":{"3":1}, "freeSpins":{"3":3}, "multiplier":1},
    "strips":{"BASEGAME":{"counts":{"X":1,"S":1,"A":3,"K":3}},
      "HTWREEL_ALL":{"counts":{"X":2,"S":1,"A":4,"K":4}},
      "FREESPINS":{"counts":{"X":2,"A":3,"K":3}}},
    "rules":{"hitToWin":{"symbol":"X", "wild":"W", "start":[1.5, 2, 3, 4, 0.5],
      "prizes":[{"values":[0.5, 2], "weights":[1, 1]}, {"values":[10], "weights":[1]}],
      "multipliers":{"values":[2, 3], "weights":[1, 1]}}}})");
}

std::vector<double> Meters(const Value& values) {
  std::vector<double> meters;
  for (int reel = 0; reel < 5; ++reel) {
    const Value& entry = values[std::to_string(reel)];
    meters.push_back((reel % 2 == 1 ? entry["multiplier"] : entry["tokens"]).ToDouble());
  }
  return meters;
}

// A line's pay without the meters: its coins times the coin value.
std::int64_t PlainPay(const SlotMath& math, const Win& win, std::int64_t coinValue) {
  return math.NameOf(win.symbol) == "A" ? 10 * coinValue : 5 * coinValue;
}

// Each hit pays the meter that stood over its reel before the spin, in total bets, as a feature win beside
// the lines; the meters then take new values that the next paid spin plays with, the player's own. In the
// base game a wild reel pays its lines as they are.
TEST(HitToWinRules, AHitPaysItsMeterBesideTheLinesAndTheMetersCarryOverToTheNextSpin) {
  const SlotMachine machine("birch", HitMath());
  const SlotMath& math = machine.Math();
  EXPECT_EQ(Meters(InitData(machine)["user"]["reels"]), (std::vector<double>{1.5, 2, 3, 4, 0.5}));

  Core::Random random(11);
  Value saved;
  std::vector<double> meters = {1.5, 2, 3, 4, 0.5};
  int hits = 0;
  int wildReels = 0;
  for (int round = 0; round < 400; ++round) {
    const SlotSession played = machine.Play({.baseBet = 5, .coinValue = 2}, random, saved);
    const Spin& spin = played.spins.front();
    EXPECT_EQ(spin.strips->id, "HTWREEL_ALL");
    std::int64_t prizes = 0;
    for (int reel = 0; reel < 5; ++reel) {
      const bool landed = spin.landed.Find(math.IdOf("X")).CountOn(reel) > 0;
      EXPECT_EQ(spin.values["basegameHTWReels"].Contains(std::to_string(reel)), landed);
      if (!landed) continue;
      if (reel % 2 == 1) {
        EXPECT_EQ(spin.grid.Find(math.IdOf("W")).CountOn(reel), 3);
        EXPECT_EQ(spin.values["basegameHTWReels"][std::to_string(reel)]["value"].ToInt64(), 1);
        ++wildReels;
      } else {
        prizes += static_cast<std::int64_t>(meters[reel] * 10);
        ++hits;
      }
    }
    EXPECT_EQ(spin.featureWin, prizes) << round;
    EXPECT_EQ(spin.values["basegameHTWTokenWin"].TryInt64().value_or(0), prizes);
    for (const Win& win : spin.wins) {
      if (win.kind == Win::Kind::Line) EXPECT_EQ(win.amount, PlainPay(math, win, 2));
    }
    const Value reply = SessionData(machine, played);
    EXPECT_EQ(reply["gameSessionWin"].ToInt64(), played.Payout());
    EXPECT_EQ(reply["results"][0]["winData"]["winAmount"].ToInt64(), spin.TotalWin());

    meters = Meters(spin.values["basegameHTWPrizes"]);
    for (int reel = 0; reel < 5; reel += 2) EXPECT_TRUE(meters[reel] == 0.5 || meters[reel] == 2);
    EXPECT_EQ(Meters(spin.values["basegameHTWPrizesByBet"]["2"]), meters);
    saved = played.saved;
    EXPECT_EQ(Meters(InitData(machine, saved)["user"]["reels"]), meters);
    EXPECT_EQ(Meters(InitData(machine, saved)["user"]["reelsByBet"]["2"]), meters);
  }
  EXPECT_GT(hits, 20);
  EXPECT_GT(wildReels, 20);
}

// Each bet keeps meters of its own, drawn from the table of its zone: a spin pays and draws again only those
// of its bet, and the reply and the init data show every bet's, so that a change of the bet shows what will
// pay at it.
TEST(HitToWinRules, EachBetKeepsItsOwnMetersFromTheTableOfItsZone) {
  const SlotMachine machine("birch", HitMath());
  const std::vector<double> start = {1.5, 2, 3, 4, 0.5};
  Core::Random random(5);
  const SlotSession high = machine.Play({.baseBet = 5, .coinValue = 10}, random);
  const Value& values = high.spins.front().values;
  const std::vector<double> meters = Meters(values["basegameHTWPrizes"]);
  EXPECT_EQ(meters[0], 10);
  EXPECT_EQ(meters[2], 10);
  EXPECT_EQ(meters[4], 10);
  EXPECT_EQ(Meters(values["basegameHTWPrizesByBet"]["10"]), meters);
  EXPECT_EQ(Meters(values["basegameHTWPrizesByBet"]["2"]), start);

  const Value init = InitData(machine, high.saved)["user"];
  EXPECT_EQ(Meters(init["reels"]), start) << "the default bet has not been played";
  EXPECT_EQ(Meters(init["reelsByBet"]["10"]), meters);
  EXPECT_EQ(Meters(init["reelsByBet"]["2"]), start);

  // The lower bet pays its own start meters, not the higher bet's tens.
  for (int round = 0; round < 200; ++round) {
    const SlotSession low = machine.Play({.baseBet = 5, .coinValue = 2}, random, high.saved);
    const Spin& spin = low.spins.front();
    std::int64_t prizes = 0;
    for (int reel = 0; reel < 5; reel += 2) {
      if (spin.landed.Find(machine.Math().IdOf("X")).CountOn(reel) > 0)
        prizes += static_cast<std::int64_t>(start[reel] * 10);
    }
    EXPECT_EQ(spin.featureWin, prizes);
    EXPECT_EQ(Meters(spin.values["basegameHTWPrizesByBet"]["10"]), meters);
  }
}

// The meters that the game shows at a coin value after a reply or the init data: the bet's own, or else the
// one set that stands for every bet.
std::vector<double> MetersShownAt(const Value& byBet, const Value& single, std::int32_t coinValue) {
  const Value& own = byBet[std::to_string(coinValue)];
  return Meters(own.HasValue() ? own : single);
}

double PrizesInTotalBets(const std::vector<double>& meters) {
  return meters[0] + meters[2] + meters[4];
}

// A player who sees the meters before choosing the bet. Over three players of 15,000 spins of the real
// machine, no way of choosing returns more than the machine does at a fixed bet.
TEST(HitToWinRules, NoChoiceOfTheBetAfterTheMetersBeatsTheMachine) {
  const GameData data = GameData::Load(Testing::BuildDir() / "backend");
  SlotFloor floor(data);
  const SlotMachine* machine = floor.Find("birch_hollow");
  ASSERT_NE(machine, nullptr);
  const std::vector<std::int32_t>& coinValues = machine->Math().File().coinValues;
  const std::int32_t least = coinValues.front();
  const std::int32_t most = coinValues.back();
  constexpr int kPlayers = 3;
  constexpr int kSpins = 15'000;

  using Choice = std::function<std::int32_t(const Value& byBet, const Value& single)>;
  const struct {
    const char* name;
    Choice choose;
  } strategies[] = {
      {"the most when the prizes add up to more than 6 total bets, else the least",
       [&](const Value& byBet, const Value& single) {
         return PrizesInTotalBets(MetersShownAt(byBet, single, most)) > 6 ? most : least;
       }},
      {"the bet whose prizes add up to the most total bets",
       [&](const Value& byBet, const Value& single) {
         std::int32_t best = least;
         for (const std::int32_t coinValue : coinValues) {
           if (PrizesInTotalBets(MetersShownAt(byBet, single, coinValue)) >
               PrizesInTotalBets(MetersShownAt(byBet, single, best)))
             best = coinValue;
         }
         return best;
       }},
  };

  double fixedReturn = 0;
  for (const std::int32_t coinValue : {least, most}) {
    fixedReturn = std::max(
        fixedReturn, Simulate(*machine, *machine->Math().BetAt(coinValue), kPlayers * kSpins, 1).Return());
  }
  for (const auto& strategy : strategies) {
    double wagered = 0;
    double paid = 0;
    for (int player = 0; player < kPlayers; ++player) {
      Core::Random random(100 + player);
      Value saved;
      const Value user = InitData(*machine, saved)["user"];
      Value byBet = user["reelsByBet"];
      Value single = user["reels"];
      for (int round = 0; round < kSpins; ++round) {
        const Bet bet = *machine->Math().BetAt(strategy.choose(byBet, single));
        const SlotSession played = machine->Play(bet, random, saved);
        saved = played.saved;
        wagered += static_cast<double>(bet.Total());
        paid += static_cast<double>(played.Payout());
        byBet = played.spins.front().values["basegameHTWPrizesByBet"];
        single = played.spins.front().values["basegameHTWPrizes"];
      }
    }
    std::cout << strategy.name << ": " << paid / wagered << " against " << fixedReturn << " at a fixed bet\n";
    EXPECT_LT(paid / wagered, fixedReturn + 0.04) << strategy.name;
  }
}

// The trigger carries the free spins' own meters. Each free spin pays with the meters of the spin before, its
// wild reels multiply the lines through them, and the running total that the game credits at the end holds
// every line and prize of the free spins; the base game's meters wait untouched.
TEST(HitToWinRules, FreeSpinsPlayTheirOwnMetersAndTheRunningTotalHoldsTheirPrizes) {
  const SlotMachine machine("birch", HitMath());
  const SlotMath& math = machine.Math();
  Core::Random random(3);
  int multiplied = 0;
  for (int round = 0; round < 30; ++round) {
    const SlotSession played =
        machine.Play({.baseBet = 5, .coinValue = 2}, random, {}, Value::Map({{"outcome", "freeSpins"}}));
    ASSERT_GE(played.spins.size(), 2u);
    const Spin& trigger = played.spins.front();
    std::vector<double> meters = Meters(trigger.values["freespinHTWPrizes"]);
    EXPECT_EQ(trigger.values["runningTotalWin"].ToInt64(), 0);
    std::int64_t total = 0;
    for (const Spin& spin : played.spins) {
      if (!spin.IsFree()) continue;
      std::int64_t prizes = 0;
      bool landed = false;
      for (int reel = 0; reel < 5; ++reel) {
        if (spin.landed.Find(math.IdOf("X")).CountOn(reel) == 0) continue;
        landed = true;
        if (reel % 2 == 1) {
          EXPECT_EQ(spin.values["freespinHTWReels"][std::to_string(reel)]["value"].ToInt64(), meters[reel]);
        } else {
          prizes += static_cast<std::int64_t>(meters[reel] * 10);
        }
      }
      EXPECT_EQ(spin.featureWin, prizes);
      EXPECT_EQ(spin.values["freespinHTWTokenWin"].HasValue(), landed);
      for (const Win& win : spin.wins) {
        if (win.kind != Win::Kind::Line) continue;
        std::int64_t expected = PlainPay(math, win, 2);
        for (int reel = 1; reel < 5; reel += 2) {
          if (spin.grid.Find(math.IdOf("W")).CountOn(reel) == 3 && win.cells.CountOn(reel) > 0)
            expected *= static_cast<std::int64_t>(meters[reel]);
        }
        multiplied += expected != PlainPay(math, win, 2);
        EXPECT_EQ(win.amount, expected);
      }
      total += spin.TotalWin() + spin.featureWin;
      EXPECT_EQ(spin.values["runningTotalWin"].ToInt64(), total);
      meters = Meters(spin.values["freespinHTWPrizes"]);
    }
    EXPECT_FALSE(played.saved["hitToWin"]["metersByBet"]["2"].Items().empty());
    EXPECT_EQ(Meters(InitData(machine, played.saved)["user"]["reels"]),
              Meters(trigger.values["basegameHTWPrizes"]));
    EXPECT_TRUE(played.HasFeature("freeSpins"));
  }
  EXPECT_GT(multiplied, 0) << "no free-spin wild reel ever multiplied a line";
}

}  // namespace
}  // namespace Backend
