// The ball caller's state: the round's ball sequence as the backend decided it, what has been called, the
// numbers that power-ups placed, the balls still to come, the speed and the caller's hold reasons.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/enum.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/round/records.h"

namespace com::qorgames::videobingo {

CORE_ENUM(ENUM_BALL_TYPE, normal, prize, wild, bonus);
CORE_ENUM(ENUM_CALLER_PAUSE_TYPE, BUTTON, WILDBALL, DEFAULT);

struct BingoBallType {
  static constexpr char NORMAL_BALL[] = "normal";
  static constexpr char PRIZE_BALL[] = "prize";
  static constexpr char WILD_BALL[] = "wild";
  static constexpr char BONUS_BALL[] = "bonus";
  static constexpr char POWERUP_BALL[] = "powerup";
  static constexpr std::int32_t WILD_BALL_ID = -1;
};

class CallerModel final : public VBModel {
 public:
  // The list of a play or power-up reply. A wild ball's number becomes "-1". Where the caller stands is
  // kept, so a longer list that repeats the balls called goes on from there.
  void LoadData(std::vector<CallerBall> balls);
  // A BallsToCallVO, wild numbers left as they are.
  void LoadData(const std::string& json);
  // Calls the next ball; none once the sequence is used up. Throws std::invalid_argument for a number that is
  // not decimal.
  std::optional<CallerBall> GetNextBall();
  // Throws std::out_of_range before the first call.
  const CallerBall& GetCurrentBall() const { return ballsToCall.at(_playingBallIndex); }
  void ResetLastCalledBall();
  // The sequence's ball of that number; else a wild ball for -1 or a power-up ball for another called number.
  std::optional<CallerBall> GetBallByNumber(std::int32_t number) const;
  void AddGuaranteedDaub(const std::vector<CallerBall>& balls);
  // The text form counts each ball among the remaining ones; the object form does not.
  void LoadExtraBallsData(const std::string& json);
  void LoadExtraBallsData(const std::vector<CallerBall>& balls);
  void LoadBoostBallsData(const std::string& json);
  CallerBall GetReplacementBallData(const std::string& json) const;
  void ReplaceBallAtIndex(std::int32_t) {}
  void AddVisibleCachedBall(std::int32_t number) {
    visibleCachedBalls.insert(visibleCachedBalls.begin(), number);
  }
  void RemoveVisibleCachedBall(std::int32_t number);

  std::int32_t NumOfBallsCalled() const { return _playingBallIndex; }
  // Throws std::out_of_range for a speed index outside 0 to 4.
  float speed() const { return speedList.at(speedIndex); }
  bool isPaused() const { return callerPauseFlags.value != 0; }
  // False once the remaining count is spent, and also once the sequence holds no further ball, so that
  // extra balls counted before their list has come never run the caller past its list.
  bool isBallAvailable() const;
  std::int32_t remainingBallCount() const { return _remainingBalls; }
  void setRemainingBallCount(std::int32_t count) { _remainingBalls = count; }
  std::int32_t startBallCount() const { return _startBallCount; }
  void Reset() override;

  std::vector<float> speedList{11.4f, 6.7f, 4.0f, 3.2f, 2.6f};
  std::int32_t speedIndex = 2;
  BitField callerPauseFlags;
  std::vector<CallerBall> ballsToCall;
  std::vector<std::int32_t> numbersToAutodaub;
  std::vector<std::int32_t> calledBalls;
  std::vector<std::int32_t> visibleCachedBalls;
  std::int32_t GetWildBallCount = 0;
  std::int32_t GetBonusBallCount = 0;
  std::int32_t PrizeBallAward = 0;

 private:
  std::int32_t _startBallCount = 32;
  std::int32_t _playingBallIndex = -1;
  std::int32_t _remainingBalls = 32;
};

class CallerBoardModel final : public VBModel {
 public:
  bool isViewActive = true;
  bool isViewForcedOpen = true;
};

// Collection records of the configuration format; the round reads none of them.
struct CollectionAssetVO {
  std::string assetName;
  std::int32_t id = 0;
};
struct NodeCollectionVO {
  std::int32_t node = 0;
  std::vector<std::int32_t> availableCountPerCard;
};
struct CollectionsVO {
  std::vector<CollectionAssetVO> assets;
  std::vector<NodeCollectionVO> availableCountPerNode;
  std::int32_t metaDaubId = 0;
  std::string metaDaubFileName;
};

class CollectionsModel final : public VBModel {
 public:
  void UpdateData(std::vector<ClientConfigDataVO> definitions);
  void AddCollectible(std::int32_t id, std::int32_t amount);
  void RemoveCollectible(std::int32_t id, std::int32_t amount);
  void UpdateCollectible(const std::map<std::int32_t, std::int32_t>& counts);
  std::int32_t GetCollectiblesCount() const;
  std::int32_t GetCollectiblesCountForId(std::int32_t id) const;
  std::string GetAssetNameForId(std::int32_t id) const;
  // The round's tally only.
  void Reset() override { collectiblesInSession = 0; }

  std::vector<ClientConfigDataVO> collectionsVO;
  // Empty until the definitions arrive, so a count before them is 0.
  std::map<std::int32_t, std::int32_t> collectionCount;
  std::int32_t maxRequired = 0;
  std::int32_t collectiblesInSession = 0;
};

}  // namespace com::qorgames::videobingo
