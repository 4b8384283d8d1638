// An init reply in the partner's dialect, and the loading of its strips.
#include "../support/slots/spin_pipeline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Testing::FuzzReply(data, size, [](Testing::SpinPipeline& pipeline, std::string_view reply) {
    pipeline.LoadPartner(reply);
  });
}
