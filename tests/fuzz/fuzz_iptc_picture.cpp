// libFuzzer target for the JPEG metadata reader.
#include "fuzz/iptc_picture_target.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const auto fault = iptcPictureFault(data, size)) {
        std::fprintf(stderr, "%s\n", qPrintable(*fault));
        std::abort();
    }
    return 0;
}
