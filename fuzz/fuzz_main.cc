// One libFuzzer program per target: SHUDU_FUZZ_TARGET names the function of fuzz_targets.h.
#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  shudu::fuzz::SHUDU_FUZZ_TARGET(data, size);
  return 0;
}
