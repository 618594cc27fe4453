#pragma once
// What the options dialog's number fields may hold: an output or thumbnail
// size the pipeline can make, and a running number the renaming rule can
// count on from. Each refusal names the field by its caption.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace settings {

// The factory settings of the output scaling, the thumbnails and the quality.
inline constexpr int32_t kFactoryScaleSize = 600;
inline constexpr int32_t kFactoryThumbsSize = 300;
inline constexpr int32_t kFactorySide = 0;
inline constexpr int32_t kFactoryQualityIndex = 4;

// The side list of the scaling and of the thumbnails, by index.
const QStringList& sideNames();

// The largest size the output scaling and the thumbnails take: a square photo
// scaled to it still fits the pixel limit on every side.
int32_t largestOutputSize();

// The output scaling makes a photo of at least this many pixels a side: a
// smaller one would lose the photo (and a side of it rounds down to none).
inline constexpr int32_t kSmallestScaleSize = 16;

// A whole number of pixels from smallest to largestOutputSize(), blanks
// around it allowed; nothing for any other text.
std::optional<int32_t> outputSizeFromText(const QString& text, int32_t smallest = 1);
QString outputSizeRefusal(const QString& caption, int32_t smallest = 1);

// The running number read as the field reads it (the leading number, 0 when
// there is none, the fraction dropped); nothing below 0 or past the largest
// int32, where the counter could not go on.
std::optional<int32_t> runningNumberFromText(const QString& text);
QString runningNumberRefusal(const QString& caption);

} // namespace settings
