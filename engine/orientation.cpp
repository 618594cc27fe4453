/*
 * Turns a file's orientation into mirror and quarter-turn steps and applies or undoes them on a
 * picture. readOrientationText gets a text from the metadata reader or, failing that, from the
 * TIFF directory; orientationValue makes it a number and uprightSteps looks up the steps. Both
 * sources speak through kTexts, so its wording and order must match what the reader returns and
 * what kSteps expects. GetOrientation is the shorter path for callers that can only turn.
 */
#include "engine/orientation.h"

#include "engine/pipeline.h"
#include "engine/scale_rotate.h"
#include "kit/kit.h"
#include "metadata/iptc_picture.h"
#include "platform/msgbox.h"

#include <QFile>
#include <QtEndian>
#include <array>

namespace engine {

namespace {
// Index + 1 is the EXIF value.
constexpr std::array<const char*, 8> kTexts{"Normal (0 deg)",     "Mirrored",   "Upsidedown",          "Upsidedown Mirrored",
                                            "90 deg CW Mirrored", "90 deg CCW", "90 deg CCW Mirrored", "90 deg CW"};
// The Orientation entry of a TIFF file's first directory (0: none), for the
// TIFF sources the metadata reader does not walk.
int tiffOrientation(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The header holds the byte order, a fixed mark and, from byte 4, the offset of the first
    // directory.
    const QByteArray head = file.read(8);
    if (head.size() < 8)
        return 0;
    const bool intel = head.startsWith("II*\0");
    if (!intel && !head.startsWith("MM\0*"))
        return 0;
    // Every later number is read in the byte order the header named.
    const auto u16 = [intel](const char* p) {
        return intel ? qFromLittleEndian<quint16>(p) : qFromBigEndian<quint16>(p);
    };
    const auto u32 = [intel](const char* p) {
        return intel ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
    };
    if (!file.seek(u32(head.constData() + 4)))
        return 0;
    const QByteArray countBytes = file.read(2);
    // An offset beyond the end of the file shows up here as a short read.
    if (countBytes.size() < 2)
        return 0;
    // The count has 16 bits, so this reads at most 65535 * 12 = 786420 bytes. A file cut short
    // gives fewer, and the loop walks whole entries only.
    const QByteArray entries = file.read(qint64(u16(countBytes.constData())) * 12);
    for (qsizetype at = 0; at + 12 <= entries.size(); at += 12) {
        const char* e = entries.constData() + at;
        if (u16(e) == 0x0112 && u16(e + 2) == 3 && u32(e + 4) == 1) { // Orientation, one SHORT
            // A single SHORT sits in the entry itself, in the first two of its four value bytes,
            // so there is no offset to follow.
            const int value = u16(e + 8);
            return value >= 1 && value <= 8 ? value : 0;
        }
    }
    return 0;
}

} // namespace

int orientationValue(const QString& text)
{
    // The whole text must match apart from case, so surrounding blanks have to be trimmed before.
    // "90 deg CCW" is found at index 5 and gives 6.
    for (size_t i = 0; i < kTexts.size(); ++i) {
        if (text.compare(QLatin1String(kTexts[i]), Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    }
    return 0;
}

UprightSteps uprightSteps(int orientation)
{
    // Index + 1 is the EXIF value. A mirrored one turns as the unmirrored
    // orientation its text names: "90 deg CW Mirrored" as "90 deg CW".
    static constexpr std::array<UprightSteps, 8> kSteps{
        {{false, 0}, {true, 0}, {false, 2}, {true, 2}, {true, 1}, {false, 3}, {true, 3}, {false, 1}}};
    return orientation >= 1 && orientation <= 8 ? kSteps[size_t(orientation) - 1] : UprightSteps{};
}

platform::PicturePtr uprightPicture(platform::PicturePtr picture, const UprightSteps& steps)
{
    // The picture is tested again before the turn because mirroring may have given nil.
    if (picture && steps.mirrored)
        picture = kit::MirrorLeftRight(*picture);
    if (picture && steps.turns())
        picture = quarterTurn(*picture, steps.quarterTurns);
    return picture;
}

platform::PicturePtr storedPicture(platform::PicturePtr picture, const UprightSteps& steps)
{
    // The turn is undone first, since mirroring and a single quarter turn do not commute. The rest
    // of a full circle undoes it: 1 turn is taken back by 3.
    if (picture && steps.turns())
        picture = quarterTurn(*picture, 4 - steps.quarterTurns);
    if (picture && steps.mirrored)
        picture = kit::MirrorLeftRight(*picture);
    return picture;
}

int32_t quarterTurnsFor(const QString& text, bool flag)
{
    const UprightSteps steps = uprightSteps(orientationValue(text));
    // No turn alone sets a mirrored picture upright, so it gets 0, the same answer as an upright
    // or unknown one.
    if (steps.mirrored)
        return 0;
    // With the flag, 1 becomes 3 and 3 becomes 1; 0 and 2 are their own opposites and stay.
    return flag && steps.quarterTurns % 2 == 1 ? 4 - steps.quarterTurns : steps.quarterTurns;
}

QString readOrientationText(const platform::FolderItem& file)
{
    if (file.isNull())
        return {};
    try {
        IPTCpicture reader;
        const QString text = reader.ProcessHeader_orienation(file).trimmed();
        if (!text.isEmpty())
            return text;
        // Asked only when the reader has no text. The value goes back through kTexts, so callers
        // see one set of texts: 6 becomes "90 deg CCW", which orientationValue reads as 6 again.
        const int tiff = tiffOrientation(file.path());
        return tiff ? QString::fromLatin1(kTexts[size_t(tiff) - 1]) : QString();
    } catch (...) {
        platform::MsgBox(QStringLiteral("error in getorientation"));
        return {};
    }
}

} // namespace engine

namespace WaterVars {

int32_t GetOrientation(const platform::FolderItem& file, bool flag)
{
    return engine::quarterTurnsFor(engine::readOrientationText(file), flag);
}

} // namespace WaterVars
