// A reply of video bingo's play, power-up or verify, and of its engine configuration, read as the round reads
// them: the record, then the ball lists that it carries enciphered. The body is also read as a deciphered
// list.
#include "core/json.h"
#include "games/video_bingo/round/network_service.h"
#include "games/video_bingo/utils/cipher.h"
#include "reply.h"
#include "weft/families/videobingo.h"

namespace {

namespace Vb = com::qorgames::videobingo;
namespace Result = Weft::SDK::videobingo::Result;
namespace Model = Weft::SDK::videobingo::Model;

// The local backend's key, so that the seeds decipher.
constexpr std::string_view kKey = "ravenwoodlanternsq";

// One list of balls, or one per card.
void ReadBallList(const std::string& text) {
  const Core::Value list = Core::ParseJson(text);
  const bool perCard = list.IsArray() && !list.Items().empty() && list[0].IsArray();
  for (const Core::Value& balls : perCard ? list.Items() : Core::Value::ItemList{list}) {
    const auto read = Vb::ReadRecord<Vb::BallsToCallVO>(Core::Value::Map({{"ballsToCall", balls}}));
    for (const Vb::CallerBall& ball : read->ballsToCall) ball.ToString();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzz::ReadReply(data, size, [](const std::string& body) {
    Result::PostPlayBingoHandlerResult play;
    play.PlayBingoResponseModel = Fuzz::Payload<Model::PlayBingoResponseModel>(body);
    Fuzz::Try([&] {
      const Vb::VBSpinResultPtr round = Vb::VBResponseConverter::FromPlayBingoResultToSpinResult(play);
      if (!round) return;
      for (const std::string* list :
           {&round->ballCallList, &round->purchasableBallsToCall, &round->guaranteedDaubBallsToCall}) {
        Fuzz::Try([&] { ReadBallList(Vb::EncryptionUtilXTea::Decryptstring(*list, kKey)); });
      }
    });
    Result::GetEngineConfigResult config;
    config.EngineConfigResponseModel = Fuzz::Payload<Model::EngineConfigResponseModel>(body);
    Fuzz::Try([&] { Vb::VBResponseConverter::FromEngineConfigResultToBingoConfig(config); });
    Fuzz::Try([&] { ReadBallList(body); });
  });
}
