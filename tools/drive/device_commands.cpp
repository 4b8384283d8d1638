// Commands that script the platform's stand-ins.
#include <algorithm>

#include "core/format.h"
#include "core/json.h"
#include "core/text.h"
#include "drive/driver.h"
#include "engine/device/clipboard.h"
#include "engine/device/device.h"

namespace Drive {
namespace {

// Looks the network up through the running game each time. A relaunch destroys the game and makes
// a new one, so the reference must not be kept from one command to the next.
Engine::AdNetwork& Adverts(Driver& driver) {
  return driver.GetGame().App().GetDevice().adNetwork;
}

// Accepts these two spellings only, so a slip such as `On` stops the script and does not pass for
// off.
bool ReadSwitch(const std::string& word) {
  if (word == "on") return true;
  if (word == "off") return false;
  throw std::runtime_error("Expected on or off, not " + word);
}

// Bound as the text "DeviceKind"; "screen" takes it away again.
void DeviceKindCommand(Driver& driver, const Words& words) {
  Core::Container& services = driver.GetGame().Services();
  // Comes before any change, so a mistyped word leaves the present binding as it was.
  if (words[0] != "phone" && words[0] != "tablet" && words[0] != "screen")
    throw std::runtime_error("Usage: device-kind phone|tablet|screen");
  // Takes the old value away first, so that `phone` followed by `tablet` leaves one binding and
  // not two under the same name.
  if (services.Has<std::string>("DeviceKind")) services.Unbind<std::string>("DeviceKind");
  if (words[0] != "screen") services.BindValue(std::string(words[0])).Id("DeviceKind");
}

// The settings add up: `no-fill` followed by `show-fails` leaves both on. `fill` clears those two
// and the late reward, but leaves `seconds`, `paid` and `threads` as they are.
void AdvertsCommand(Driver& driver, const Words& words) {
  Engine::AdNetwork& network = Adverts(driver);
  const std::string& what = words[0];
  // Called only by the settings that take a value, because the table lets `adverts` through with a
  // single word: `adverts fill` is complete, while `adverts paid` throws here.
  const auto argument = [&] {
    if (words.size() < 2) throw std::runtime_error("adverts " + what + " needs a value");
    return words[1];
  };
  if (what == "fill") {
    network.noFill = false;
    network.showFails = false;
    network.lateRewardSeconds.reset();
  } else if (what == "no-fill") {
    network.noFill = true;
  } else if (what == "show-fails") {
    network.showFails = true;
  } else if (what == "late-reward") {
    network.lateRewardSeconds = Core::ParseDouble(argument());
  } else if (what == "seconds") {
    network.advertSeconds = Core::ParseDouble(argument());
  } else if (what == "paid") {
    network.reportsPaid = ReadSwitch(argument());
  } else if (what == "threads") {
    network.callBackFromThread = ReadSwitch(argument());
  } else {
    throw std::runtime_error("Unknown adverts setting " + what);
  }
}

void PurchasesCommand(Driver& driver, const Words& words) {
  // There is one slot for the next failure, so the last command before a purchase counts: `cancel`
  // and then `decline` leaves the declined payment.
  Engine::PlatformStore& store = driver.GetGame().App().GetDevice().store;
  if (words[0] == "cancel") {
    store.nextFailure = Engine::PurchaseFailure::UserCancelled;
  } else if (words[0] == "decline") {
    store.nextFailure = Engine::PurchaseFailure::PaymentDeclined;
  } else {
    throw std::runtime_error("Usage: next-purchase cancel|decline");
  }
}

Engine::MarketingMessages& Marketing(Driver& driver) {
  return driver.GetGame().App().GetDevice().marketing;
}

// The kind has to match exactly; the name may be either the record's name or its campaign number
// in decimal digits. A record that fits both ways still counts once.
std::int64_t MarketingCount(Driver& driver, const std::string& kind, const std::string& name) {
  return std::ranges::count_if(Marketing(driver).Records(), [&](const Engine::MarketingRecord& record) {
    return record.kind == kind && (record.name == name || std::to_string(record.campaignId) == name);
  });
}

void MarketingCommand(Driver& driver, const Words& words) {
  Engine::MarketingMessages& marketing = Marketing(driver);
  // The size is part of the test, so `marketing delay` without a number ends in the usage message
  // and words[1] is not read.
  if (words[0] == "delay" && words.size() == 2) {
    marketing.campaignSeconds = Core::ParseDouble(words[1]);
  } else if (words[0] == "records") {
    for (const Engine::MarketingRecord& record : marketing.Records())
      driver.Output() << "  " << record.kind << " " << record.name << " " << record.campaignId << "\n";
  } else {
    throw std::runtime_error("Usage: marketing delay SECONDS | records");
  }
}

// The kind is "event" (by name), or "impression", "press" or "dismiss" (by campaign number or button name).
void ExpectMarketingCommand(Driver& driver, const Words& words) {
  // Throws on a malformed count before anything is compared.
  const std::int64_t wanted = Core::ParseInt64(words[2]);
  const std::int64_t found = MarketingCount(driver, words[0], words[1]);
  // The number has to be exact, so a count of 0 checks that nothing of the sort was recorded. The
  // records are looked at once, without waiting, so a script has to let the app reach that point
  // first.
  if (found != wanted) {
    throw std::runtime_error(
        Core::Format("The marketing service has {0} {1} of {2}, not {3}", found, words[0], words[1], wanted));
  }
}

void OpenPushCommand(Driver& driver, const Words& words) {
  Core::Value::MemberMap link;
  link["Type"] = Core::Value(words[0]);
  // The member is left out altogether when the script gives only a type, so that "no value"
  // differs from an empty one.
  if (words.size() > 1) link["Value"] = Core::Value(words[1]);
  // The link travels as JSON text inside the notification's data, under the key `_sd`. For
  // `open-push Shop 5` it has Type "Shop" and Value "5", the latter as a string, since words are
  // not converted.
  Marketing(driver).OpenPushNotification({{"_sd", Core::ToJson(Core::Value::Map(std::move(link)))}});
  driver.GetRobot().Step();
}

}  // namespace

// The limits here protect the functions above: `expect-marketing` takes exactly three words
// because its function reads words[2] unchecked, while `adverts`, `marketing` and `open-push` take
// one or two and test the size themselves.
void AddDeviceCommands(CommandTable& commands) {
  commands["expect-clipboard"] = {"\"TEXT\"", "Fail unless the clipboard holds this", 1, 1,
                                  [](Driver&, const Words& words) {
                                    // A part is enough: a clipboard holding "code 1234" passes for
                                    // "1234". Letter case counts.
                                    if (Engine::Clipboard::Text().find(words[0]) == std::string::npos)
                                      throw std::runtime_error("the clipboard does not hold " + words[0]);
                                  }};
  commands["adverts"] = {
      "fill | no-fill | show-fails | late-reward SECONDS | seconds SECONDS | paid on|off | threads on|off",
      "Script the advertising network: what loads and plays, and from which thread it calls back", 1, 2,
      AdvertsCommand};
  commands["close-advert"] = {"", "Close the advert that is playing, as its close button does", 0, 0,
                              [](Driver& driver, const Words&) {
                                Adverts(driver).Close();
                                // Runs a frame, so the app can respond to the closed advert before
                                // the next command.
                                driver.GetRobot().Step();
                              }};
  commands["marketing"] = {"delay SECONDS | records",
                           "Script when the marketing campaigns are ready after a start, or print what the "
                           "marketing service recorded",
                           1, 2, MarketingCommand};
  commands["expect-marketing"] = {"event|impression|press|dismiss NAME COUNT",
                                  "Fail unless the marketing service recorded that many of these", 3, 3,
                                  ExpectMarketingCommand};
  commands["open-push"] = {"TYPE [VALUE]", "The player opens a push notification that links there", 1, 2,
                           OpenPushCommand};
  commands["next-social-account"] = {"ID", "The next social login is as this account, not the device's own",
                                     1, 1, [](Driver& driver, const Words& words) {
                                       // Set on the running app's device, so this has to come
                                       // before the login it is meant for.
                                       driver.GetGame().App().GetDevice().socialSignIn.nextUserId = words[0];
                                     }};
  commands["device-kind"] = {"phone|tablet|screen",
                             "The device is a phone or a tablet, or is judged by its screen (the default); "
                             "a game opened after this lays itself out for it",
                             1, 1, DeviceKindCommand};
  commands["next-purchase"] = {"cancel|decline",
                               "The player cancels, or the store declines, the next purchase", 1, 1,
                               PurchasesCommand};
  commands["purchase-sheet"] = {
      "on|off", "Each purchase waits for PAY or CANCEL on the store's own sheet, as in the game", 1, 1,
      [](Driver& driver, const Words& words) {
        // A switch that can be turned back with `off`, unlike `next-purchase`, which sets the
        // outcome of one purchase. With it on, the script itself has to tap PAY or CANCEL.
        driver.GetGame().App().GetDevice().store.confirmPurchases = ReadSwitch(words[0]);
      }};
}

}  // namespace Drive
