// libFuzzer target for the picture header readers, the batch's memory plan
// and the decoders.
#include "fuzz/picture_header_target.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const auto fault = pictureHeaderFault(data, size)) {
        std::fprintf(stderr, "%s\n", qPrintable(*fault));
        std::abort();
    }
    return 0;
}
