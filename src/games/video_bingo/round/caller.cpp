/*
 * Keeps the ball sequence with the caller's place in it, and the player's collectible counts.
 * _playingBallIndex points at the ball called last and is -1 before the first; GetNextBall moves
 * it on, records the number in calledBalls and spends one remaining ball, while
 * ResetLastCalledBall takes that step back. Power-up numbers join calledBalls without moving the
 * index. CollectionsModel is independent of the caller and keeps its counts per collectible id.
 */
#include "games/video_bingo/round/caller.h"

#include <algorithm>
#include <stdexcept>

#include "core/json.h"
#include "core/text.h"
#include "games/video_bingo/round/network_service.h"

namespace com::qorgames::videobingo {
namespace {

std::int32_t NumberOf(const CallerBall& ball) {
  const std::optional<std::int32_t> number = Core::TryParseInt32(ball.ballNumber);
  if (!number) throw std::invalid_argument("A ball's number is not decimal: " + ball.ballNumber);
  return *number;
}

// A text that reads as no record gives an empty list, so the loaders below then add nothing.
std::vector<CallerBall> BallsOf(const std::string& json) {
  const std::shared_ptr<BallsToCallVO> read = ReadRecord<BallsToCallVO>(Core::ParseJson(json));
  return read ? read->ballsToCall : std::vector<CallerBall>();
}

}  // namespace

void CallerModel::LoadData(std::vector<CallerBall> balls) {
  ballsToCall = std::move(balls);
  for (CallerBall& ball : ballsToCall) {
    if (ball.ballType == BingoBallType::WILD_BALL) ball.ballNumber = "-1";
  }
}

void CallerModel::LoadData(const std::string& json) {
  ballsToCall = BallsOf(json);
}

std::optional<CallerBall> CallerModel::GetNextBall() {
  std::optional<CallerBall> examined;
  for (;;) {
    // Running out returns the last ball examined, which is empty unless this call has just passed
    // over a ball.
    if (_playingBallIndex + 1 >= static_cast<std::int32_t>(ballsToCall.size())) return examined;
    ++_playingBallIndex;
    const CallerBall& ball = ballsToCall[_playingBallIndex];
    const std::int32_t number = NumberOf(ball);
    calledBalls.push_back(number);
    --_remainingBalls;
    // A bonus ball costs nothing: with 20 remaining, the count goes to 19 and back to 20.
    if (ball.ballType == BingoBallType::BONUS_BALL) ++_remainingBalls;
    examined = ball;
    // A ball already at the front of the visible ones is recorded as called but passed over, and
    // the loop takes the next.
    if (visibleCachedBalls.empty() || visibleCachedBalls.front() != number) return ball;
  }
}

bool CallerModel::isBallAvailable() const {
  return _remainingBalls > 0 && _playingBallIndex + 1 < static_cast<std::int32_t>(ballsToCall.size());
}

void CallerModel::ResetLastCalledBall() {
  if (_playingBallIndex < 0) return;
  const CallerBall& ball = ballsToCall.at(_playingBallIndex);
  const std::int32_t number = NumberOf(ball);
  // A ball that has reached the front of the display stays called; one not shown yet is put back.
  if (visibleCachedBalls.empty() || visibleCachedBalls.front() == number) return;
  const auto called = std::ranges::find(calledBalls, number);
  if (called != calledBalls.end()) calledBalls.erase(called);
  --_playingBallIndex;
  ++_remainingBalls;
  if (ball.ballType == BingoBallType::BONUS_BALL) --_remainingBalls;
}

std::optional<CallerBall> CallerModel::GetBallByNumber(std::int32_t number) const {
  const std::string text = std::to_string(number);
  const auto ball = std::ranges::find(ballsToCall, text, &CallerBall::ballNumber);
  if (ball != ballsToCall.end()) return *ball;
  if (std::ranges::count(calledBalls, number) == 0) return std::nullopt;
  return CallerBall(
      number == BingoBallType::WILD_BALL_ID ? BingoBallType::WILD_BALL : BingoBallType::POWERUP_BALL, text,
      0);
}

// The numbers count as called, so that a daub on them is accepted, and wait in numbersToAutodaub
// for the automatic daub.
void CallerModel::AddGuaranteedDaub(const std::vector<CallerBall>& balls) {
  for (const CallerBall& ball : balls) {
    const std::int32_t number = NumberOf(ball);
    calledBalls.push_back(number);
    numbersToAutodaub.push_back(number);
  }
}

void CallerModel::LoadExtraBallsData(const std::string& json) {
  const std::vector<CallerBall> balls = BallsOf(json);
  LoadExtraBallsData(balls);
  _remainingBalls += static_cast<std::int32_t>(balls.size());
}

void CallerModel::LoadExtraBallsData(const std::vector<CallerBall>& balls) {
  ballsToCall.insert(ballsToCall.end(), balls.begin(), balls.end());
}

void CallerModel::LoadBoostBallsData(const std::string& json) {
  AddGuaranteedDaub(BallsOf(json));
}

// An empty list throws std::out_of_range.
CallerBall CallerModel::GetReplacementBallData(const std::string& json) const {
  return BallsOf(json).at(0);
}

void CallerModel::RemoveVisibleCachedBall(std::int32_t number) {
  const auto found = std::ranges::find(visibleCachedBalls, number);
  if (found != visibleCachedBalls.end()) visibleCachedBalls.erase(found);
}

// The sequence, the speed and the pause reasons survive; a new sequence arrives through LoadData.
void CallerModel::Reset() {
  calledBalls.clear();
  visibleCachedBalls.clear();
  numbersToAutodaub.clear();
  GetBonusBallCount = 0;
  _playingBallIndex = -1;
  _remainingBalls = _startBallCount;
}

void CollectionsModel::UpdateData(std::vector<ClientConfigDataVO> definitions) {
  collectionsVO = std::move(definitions);
  // Counts belong to the old definitions, so they start again from nothing.
  collectionCount.clear();
}

void CollectionsModel::AddCollectible(std::int32_t id, std::int32_t amount) {
  collectionCount[id] += amount;
}

void CollectionsModel::RemoveCollectible(std::int32_t id, std::int32_t amount) {
  const auto found = collectionCount.find(id);
  if (found != collectionCount.end()) found->second -= amount;
}

void CollectionsModel::UpdateCollectible(const std::map<std::int32_t, std::int32_t>& counts) {
  // The counts replace the old ones, and ids absent from the map keep theirs.
  for (const auto& [id, count] : counts) collectionCount[id] = count;
}

std::int32_t CollectionsModel::GetCollectiblesCount() const {
  std::int32_t total = 0;
  for (const auto& [id, count] : collectionCount) total += count;
  return total;
}

std::int32_t CollectionsModel::GetCollectiblesCountForId(std::int32_t id) const {
  const auto found = collectionCount.find(id);
  return found != collectionCount.end() ? found->second : 0;
}

std::string CollectionsModel::GetAssetNameForId(std::int32_t id) const {
  const auto found = std::ranges::find(collectionsVO, id, &ClientConfigDataVO::id);
  return found != collectionsVO.end() ? found->assetName : "";
}

}  // namespace com::qorgames::videobingo
