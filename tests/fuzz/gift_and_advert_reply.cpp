// A reply of a gift's claim and of an advert's reward, read as their services read it: the claimed gift with
// its rewards, the refusal's error with its code, and the advert's reward id and paid amount, which come as
// bare text.
#include "core/numbers.h"
#include "core/text.h"
#include "reply.h"
#include "weft/families/gift.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzz::ReadReply(data, size, [](const std::string& body) {
    namespace Model = Weft::SDK::gift::Model;
    if (const auto claimed = Fuzz::Payload<Model::GiftV1Claimed>(body); claimed && claimed->reward) {
      for (const Model::RewardGiftV1Model& each : claimed->reward->rewards) static_cast<void>(each.amount);
    }
    const Weft::SDK::WeftBaseResult refused{{409, body}};
    refused.WeftError().ToString();
    Core::TryParseInt32(Core::Trim(body));
    Core::Replace(body, "\"", "");
  });
}
