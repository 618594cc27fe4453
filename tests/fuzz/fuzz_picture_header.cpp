// libFuzzer target for the picture header readers, the batch's memory plan
// and the decoders.
#include "fuzz/picture_header_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    runPictureHeaderChecks(data, size);
    return 0;
}
