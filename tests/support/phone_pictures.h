#pragma once
// Phone and web pictures made when a test runs, as phones and web tools
// write them: HEIC (HEVC through x265) and AVIF (AV1 through aom) by
// libheif's own encoder, turned by irot/imir boxes and carrying alpha, 10-bit
// samples, an ICC profile or an nclx colour description; WebP by the real
// cwebp. Metadata is added afterwards with the real exiftool.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace testing_support {

enum class HeifCoding { Hevc, Av1 };

struct HeifPicture {
    HeifCoding coding = HeifCoding::Hevc;
    // 1..8: the stored pixels are shown as the EXIF orientation of that
    // number would show them, through the irot and imir boxes libheif writes.
    int orientation = 1;
    bool alpha = false;        // the image's own alpha channel, kept
    int bitDepth = 8;          // 8 or 10
    QByteArray iccProfile;     // a colr box holding the profile
    int nclxPrimaries = 0;     // a colr box of these primaries (sRGB's curve); 0: none
    int quality = 92;

    // A picture of another kind, told in the test's own words.
    HeifPicture av1() const { return with(&HeifPicture::coding, HeifCoding::Av1); }
    HeifPicture turned(int value) const { return with(&HeifPicture::orientation, value); }
    HeifPicture withAlpha() const { return with(&HeifPicture::alpha, true); }
    HeifPicture tenBit() const { return with(&HeifPicture::bitDepth, 10); }
    HeifPicture withProfile(const QByteArray& profile) const { return with(&HeifPicture::iccProfile, profile); }
    HeifPicture described(int primaries) const { return with(&HeifPicture::nclxPrimaries, primaries); }

private:
    template <typename T, typename V>
    HeifPicture with(T HeifPicture::*field, const V& value) const
    {
        HeifPicture copy = *this;
        copy.*field = value;
        return copy;
    }
};

// Why a HEIF of that coding cannot be made here (its encoder is missing);
// empty when it can.
QString heifEncoderMissing(HeifCoding coding);

// Writes the stored pixels as a HEIF file; false (with a test failure) when
// libheif refuses.
bool writeHeif(const QImage& stored, const QString& path, const HeifPicture& picture);

// The HEIF file with every image's size box (ispe) claiming width x height:
// a few kilobytes whose header declares any size.
QByteArray heifClaiming(QByteArray heif, quint32 width, quint32 height);

// Writes the picture as a WebP with the real cwebp: lossy at that quality,
// or lossless at 100; alpha kept when the image has it. The profile, when
// given, goes in through a PNG's iCCP chunk (cwebp's "-metadata icc").
bool writeWebP(const QImage& image, const QString& path, int quality = 90, const QByteArray& iccProfile = {});

// A Display P3 profile (its primaries, D65 white, sRGB's curve), made with lcms2.
QByteArray displayP3Profile();

// The colour a colour-managed viewer shows for an RGB value under that
// profile (sRGB's when empty), in sRGB.
QRgb shownInSrgb(QRgb pixel, const QByteArray& profile);

} // namespace testing_support
