/*
 * Builds the analytics events as sets of keys and values; nothing is sent from here. The base
 * constructor passes the group, code and subcode on and writes the fields common to the game's
 * events. Each derived constructor runs after it and adds what is particular to its event, if
 * anything, and some also set Kind. The key names come from VBHostAnalyticConstants, shortened to
 * Keys.
 */
#include "games/video_bingo/round/host_analytics.h"

namespace com::qorgames::videobingo {

namespace Keys = VBHostAnalyticConstants;

VBCommonAnalyticsSignal::VBCommonAnalyticsSignal(const std::string& code, const std::string& subcode,
                                                 std::int64_t tokenBalance, std::int64_t creditBalance,
                                                 const std::string& tlcName, const std::string& tlcType,
                                                 std::int64_t sessionID)
    : AnalyticSignal(Keys::VBEventGroup, code, subcode) {
  // Writing a key again replaces its value, so a derived constructor that reused one of these keys
  // would overwrite the common field.
  Data.insert_or_assign(Keys::CoinsBalance, tokenBalance);
  Data.insert_or_assign("qor_credits_balance", creditBalance);
  Data.insert_or_assign(Keys::GameName, Keys::VBGameName);
  Data.insert_or_assign(Keys::ATTR_TLCName, tlcName);
  Data.insert_or_assign(Keys::ATTR_MetagameType, tlcType);
  Data.insert_or_assign(Keys::ATTR_SessionID, sessionID);
}

ButtonClickAnalyticSignal::ButtonClickAnalyticSignal(std::int64_t tokenBalance, std::int64_t creditBalance,
                                                     const std::string& tlcName, const std::string& tlcType,
                                                     std::int64_t sessionID, const std::string& uiElement,
                                                     const std::string& fromWhere)
    : VBCommonAnalyticsSignal(Keys::BUTTON_EVENT_CODE, Keys::BUTTON_EVENT_SUB_CODE, tokenBalance,
                              creditBalance, tlcName, tlcType, sessionID) {
  // Set in the body, after the base constructors have run, so this value is the one that stays.
  Kind = SignalKind::ButtonClick;
  Data.insert_or_assign(Keys::UI_ELEMENT, uiElement);
  Data.insert_or_assign(Keys::FromWhere, fromWhere);
}

// Kind is not assigned here, so a screen event keeps the one its base classes left.
ScreenAnalyticSignal::ScreenAnalyticSignal(std::int64_t tokenBalance, std::int64_t creditBalance,
                                           const std::string& tlcName, const std::string& tlcType,
                                           std::int64_t sessionID, const std::string& uiElement,
                                           const std::string& trigger)
    : VBCommonAnalyticsSignal(Keys::SCREEN_EVENT_CODE, Keys::SCREEN_EVENT_SUB_CODE, tokenBalance,
                              creditBalance, tlcName, tlcType, sessionID) {
  Data.insert_or_assign(Keys::UI_ELEMENT, uiElement);
  Data.insert_or_assign(Keys::TRIGGER, trigger);
}

CallerSpeedAnalyticsSignal::CallerSpeedAnalyticsSignal(std::int64_t tokenBalance, std::int64_t creditBalance,
                                                       const std::string& tlcName, const std::string& tlcType,
                                                       std::int64_t sessionID, std::int32_t speedValue,
                                                       std::int32_t speedChange)
    : VBCommonAnalyticsSignal(Keys::SPEED_EVENT_CODE, Keys::SPEED_EVENT_SUB_CODE, tokenBalance, creditBalance,
                              tlcName, tlcType, sessionID) {
  Kind = SignalKind::CallerSpeed;
  // The level and the change are stored just as the caller gives them; neither is worked out from
  // the other.
  Data.insert_or_assign(Keys::ATTR_SPEED_LEVEL, speedValue);
  Data.insert_or_assign(Keys::ATTR_SPEED_CHANGE, speedChange);
}

// The code comes from the caller, unlike in the other derived events, so one type can serve
// several codes. It adds no fields to the common ones.
CallerPauseAnalyticSignal::CallerPauseAnalyticSignal(const std::string& code, std::int64_t tokenBalance,
                                                     std::int64_t creditBalance, const std::string& tlcName,
                                                     const std::string& tlcType, std::int64_t sessionID)
    : VBCommonAnalyticsSignal(code, "", tokenBalance, creditBalance, tlcName, tlcType, sessionID) {
  Kind = SignalKind::CallerPause;
}

}  // namespace com::qorgames::videobingo
