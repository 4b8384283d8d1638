// A spin reply in the partner's dialect, twice, since cascades go on across replies.
#include "../support/slots/spin_pipeline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Testing::FuzzReply(data, size, [](Testing::SpinPipeline& pipeline, std::string_view reply) {
    pipeline.LoadPartner();
    pipeline.ParseSpin(reply);
    pipeline.ParseSpin(reply);
  });
}
