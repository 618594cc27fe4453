// libFuzzer target for the JPEG metadata reader.
#include "fuzz/iptc_picture_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    runIptcPictureWalks(data, size);
    return 0;
}
