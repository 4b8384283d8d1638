// A spin reply in the kit's dialect.
#include "../support/slots/spin_pipeline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Testing::FuzzReply(data, size, [](Testing::SpinPipeline& pipeline, std::string_view reply) {
    pipeline.Install();
    pipeline.ParseSpin(reply);
  });
}
