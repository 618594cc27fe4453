/*
 * Builds an ICC profile from a picture's numeric colour codes and chromaticities. The transfer
 * code picks one tone curve for all three channels, and the primaries code supplies only the
 * profile's description. An empty result means either that sRGB will do or that no profile could
 * be made, and callers get no sign of which.
 */
#include "kit/kit_internal.h"

#include <lcms2.h>

namespace kit::detail {

namespace {

// Code 2 means "unspecified" in the code-point standard, so a picture that does not say counts as
// sRGB.
bool isSrgbPrimaries(int primaries) { return primaries == 1 || primaries == 2; }
bool isSrgbTransfer(int transfer) { return transfer == 13 || transfer == 2; }

// lcms2's parametric curve of the transfer as a display decodes it. A
// curve no ICC profile can say (PQ, HLG) is taken as sRGB's, as a viewer
// without HDR shows it.
cmsToneCurve* curveFor(int transfer)
{
    switch (transfer) {
    case 1: case 6: case 14: case 15: { // BT.709's camera curve, undone
        // Gamma, a, b, c, d: (a*x + b)^gamma from d upwards, c*x below. The two parts meet at
        // 0.081: 0.081 / 4.5 is 0.018, and the power gives about the same.
        const cmsFloat64Number bt709[5] = {1 / 0.45, 1 / 1.099, 0.099 / 1.099, 1 / 4.5, 0.081};
        return cmsBuildParametricToneCurve(nullptr, 4, bt709);
    }
    case 4: case 5: case 8: {
        const cmsFloat64Number gamma[1] = {transfer == 4 ? 2.2 : transfer == 5 ? 2.8 : 1.0};
        return cmsBuildParametricToneCurve(nullptr, 1, gamma);
    }
    default: {
        const cmsFloat64Number srgb[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
        return cmsBuildParametricToneCurve(nullptr, 4, srgb);
    }
    }
}

const char* nameFor(int primaries)
{
    switch (primaries) {
    case 1: return "BT.709 RGB";
    case 9: return "BT.2020 RGB";
    case 11: return "DCI-P3 RGB";
    case 12: return "Display P3";
    default: return "RGB";
    }
}

} // namespace

QByteArray profileFromNclx(const NclxColours& c)
{
    if (isSrgbPrimaries(c.primaries) && isSrgbTransfer(c.transfer))
        return {};
    // Turning x, y into XYZ divides by y, so a zero would break the matrix.
    if (!(c.white.y > 0 && c.red.y > 0 && c.green.y > 0 && c.blue.y > 0))
        return {};
    const cmsCIExyY white{c.white.x, c.white.y, 1.0};
    const cmsCIExyYTRIPLE primaries{{c.red.x, c.red.y, 1.0}, {c.green.x, c.green.y, 1.0}, {c.blue.x, c.blue.y, 1.0}};
    cmsToneCurve* curve = curveFor(c.transfer);
    if (!curve)
        return {};
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    // The profile holds its own copy, and freeing before the test covers failure too.
    cmsFreeToneCurve(curve);
    if (!profile)
        return {};
    // Version 2: read by every colour-managed viewer, old ones included.
    cmsSetProfileVersion(profile, 2.4);
    if (cmsMLU* description = cmsMLUalloc(nullptr, 1)) {
        cmsMLUsetASCII(description, "en", "US", nameFor(c.primaries));
        cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
        cmsMLUfree(description);
    }
    QByteArray bytes;
    cmsUInt32Number size = 0;
    // The first call only measures; the second fills the buffer. A failed write returns empty, not
    // half a profile.
    if (cmsSaveProfileToMem(profile, nullptr, &size) && size > 0) {
        bytes.resize(qsizetype(size));
        if (!cmsSaveProfileToMem(profile, bytes.data(), &size))
            bytes.clear();
    }
    cmsCloseProfile(profile);
    return bytes;
}

} // namespace kit::detail
