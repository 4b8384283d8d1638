// Commands that script the platform's stand-ins.
#include "core/text.h"
#include "drive/driver.h"
#include "engine/device/device.h"

namespace Drive {
namespace {

Engine::AdNetwork& Adverts(Driver& driver) {
  return driver.GetGame().App().GetDevice().adNetwork;
}

bool ReadSwitch(const std::string& word) {
  if (word == "on") return true;
  if (word == "off") return false;
  throw std::runtime_error("Expected on or off, not " + word);
}

void AdvertsCommand(Driver& driver, const Words& words) {
  Engine::AdNetwork& network = Adverts(driver);
  const std::string& what = words[0];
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
  Engine::PlatformStore& store = driver.GetGame().App().GetDevice().store;
  if (words[0] == "cancel") {
    store.nextFailure = Engine::PurchaseFailure::UserCancelled;
  } else if (words[0] == "decline") {
    store.nextFailure = Engine::PurchaseFailure::PaymentDeclined;
  } else {
    throw std::runtime_error("Usage: next-purchase cancel|decline");
  }
}

}  // namespace

void AddDeviceCommands(CommandTable& commands) {
  commands["adverts"] = {
      "fill | no-fill | show-fails | late-reward SECONDS | seconds SECONDS | paid on|off | threads on|off",
      "Script the advertising network: what loads and plays, and from which thread it calls back", 1, 2,
      AdvertsCommand};
  commands["close-advert"] = {"", "Close the advert that is playing, as its close button does", 0, 0,
                              [](Driver& driver, const Words&) {
                                Adverts(driver).Close();
                                driver.GetRobot().Step();
                              }};
  commands["next-purchase"] = {"cancel|decline",
                               "The player cancels, or the store declines, the next purchase", 1, 1,
                               PurchasesCommand};
}

}  // namespace Drive
