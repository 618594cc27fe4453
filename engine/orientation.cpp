#include "engine/orientation.h"

#include "engine/pipeline.h"
#include "metadata/iptc_picture.h"
#include "platform/msgbox.h"

#include <array>

namespace engine {

namespace {
// Index + 1 is the EXIF value.
constexpr std::array<const char*, 8> kTexts{"Normal (0 deg)",     "Mirrored",   "Upsidedown",          "Upsidedown Mirrored",
                                            "90 deg CW Mirrored", "90 deg CCW", "90 deg CCW Mirrored", "90 deg CW"};
} // namespace

int orientationValue(const QString& text)
{
    for (size_t i = 0; i < kTexts.size(); ++i) {
        if (text.compare(QLatin1String(kTexts[i]), Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    }
    return 0;
}

int32_t quarterTurnsFor(const QString& text, bool flag)
{
    switch (orientationValue(text)) {
    case 8: return flag ? 3 : 1;
    case 3: return 2;
    case 6: return flag ? 1 : 3;
    default: return 0;
    }
}

QString readOrientationText(const platform::FolderItem& file)
{
    if (file.isNull())
        return {};
    try {
        IPTCpicture reader;
        return reader.ProcessHeader_orienation(file).trimmed();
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
