#pragma once
// The current watermark setup and the output scaling: one shared module of
// plain fields that every subsystem reads and writes directly.
#include "platform/folder_item.h"
#include "platform/picture.h"
#include "settings/color.h"
#include "settings/setup_action.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// type, name, initial value (the program-start value, before the factory defaults)
#define STAMPWELL_WATERVARS_FIELDS(X)                                   \
    /* text line 1 */                                                   \
    X(QString, W1Text, {})                                              \
    X(int32_t, W1Size, 0)                                               \
    X(int32_t, W1SizeList, 0)                                           \
    X(int32_t, W1Font, 0)                                               \
    X(QString, W1FontName, {})                                          \
    X(bool, W1Bold, false)                                              \
    X(bool, W1Underline, false)                                         \
    X(bool, W1Italic, false)                                            \
    X(settings::Color, W1Color, {})                                     \
    X(int32_t, W1Position, 0)                                           \
    X(int32_t, W1Rotation, 0)                                           \
    X(int32_t, W1Transparency, 0)                                       \
    X(QString, W1PicX, {})                                              \
    X(QString, W1PicY, {})                                              \
    X(bool, W1Custom, false)                                            \
    X(bool, W1Type, false) /* false: brightness, true: transparency */  \
    X(bool, W1Scale, false)                                             \
    X(int32_t, W1ScalePop, 0)                                           \
    X(bool, w1Shadow, false)                                            \
    X(bool, W1Bevel, false)                                             \
    X(settings::Color, w1BevelColor, {})                                \
    X(bool, W1Emboss, false)                                            \
    X(bool, w1tile, false)                                              \
    /* text line 2 */                                                   \
    X(QString, W2Text, {})                                              \
    X(int32_t, W2Size, 0)                                               \
    X(int32_t, W2SizeList, 0)                                           \
    X(int32_t, W2Font, 0)                                               \
    X(QString, W2FontName, {})                                          \
    X(bool, W2Bold, false)                                              \
    X(bool, W2Underline, false)                                         \
    X(bool, W2Italic, false)                                            \
    X(settings::Color, W2Color, {})                                     \
    X(int32_t, W2Position, 0)                                           \
    X(int32_t, W2Rotation, 0)                                           \
    X(int32_t, W2Transparency, 0)                                       \
    X(QString, W2PicX, {})                                              \
    X(QString, W2PicY, {})                                              \
    X(bool, W2Custom, false)                                            \
    X(bool, W2Scale, false)                                             \
    X(int32_t, W2ScalePop, 0)                                           \
    X(bool, w2Shadow, false)                                            \
    X(bool, w2bevel, false)                                             \
    X(settings::Color, w2bevelcolor, {})                                \
    X(bool, w2emboss, false)                                            \
    X(bool, w2tile, false)                                              \
    /* picture mark */                                                  \
    X(QString, WiPath, {})                                              \
    X(platform::PicturePtr, WIpicture, {})                              \
    X(int32_t, WIposition, 0)                                           \
    X(bool, WICustom, false)                                            \
    X(QString, WIPicX, {})                                              \
    X(QString, WIPicY, {})                                              \
    X(bool, WiScale, false)                                             \
    X(int32_t, WiScalePop, 0)                                           \
    X(bool, wiInvert, false)                                            \
    X(bool, witile, false)                                              \
    X(int32_t, WITransparency, 0)                                       \
    /* edge bands */                                                    \
    X(bool, BorderTop, false)                                           \
    X(bool, BorderRight, false)                                         \
    X(bool, BorderLeft, false)                                          \
    X(bool, BorderBottom, false)                                        \
    X(settings::Color, BorderTopColor, {})                              \
    X(settings::Color, BorderRightColor, {})                            \
    X(settings::Color, BorderLeftColor, {})                             \
    X(settings::Color, BorderBottomColor, {})                           \
    X(int32_t, BorderTopHeight, 0)                                      \
    X(int32_t, BorderRightHeight, 0)                                    \
    X(int32_t, BorderLeftHeight, 0)                                     \
    X(int32_t, BorderBottomHeight, 0)                                   \
    /* frame switch and file facts */                                   \
    X(bool, ShowFrame, false)                                           \
    X(bool, nonvisual_only, false)                                      \
    X(bool, nonvisual_createdbox, false)                                \
    X(QString, nonvisual_created, {}) /* "YYYY-MM-DD HH:MM:SS" */       \
    X(bool, nonvisual_modifiedbox, false)                               \
    X(QString, nonvisual_modified, {})                                  \
    X(bool, nonvisual_commentbox, false)                                \
    X(QString, nonvisual_comment, {})                                   \
    /* output scaling and metadata (options file) */                    \
    X(bool, SWLScale, false)                                            \
    X(int32_t, SWLscaleSize, 0)                                         \
    X(int32_t, SWLScaleSide, 0) /* 0 long side, 1 height, 2 width */    \
    X(bool, SWLThumbs, false)                                           \
    X(int32_t, SWLThumbsSize, 0)                                        \
    X(int32_t, SWLThumbsSide, 0)                                        \
    X(bool, DoNotCopyMetadata, false)                                   \
    /* run-time values */                                               \
    X(bool, WMNotEmpty, false)                                          \
    X(int32_t, PicX, 0)                                                 \
    X(int32_t, PicY, 0)                                                 \
    X(int32_t, PicX2, 0)                                                \
    X(int32_t, PicY2, 0)                                                \
    X(int32_t, PicX3, 0)                                                \
    X(int32_t, PicY3, 0)                                                \
    X(int32_t, WRotation, 0) /* quarter turns 0 to 3 */                 \
    X(QStringList, SavedSetupList, {})                                  \
    X(std::vector<platform::FolderItem>, SavedSetupFiles, {}) /* same order */ \
    X(bool, smartWatermark, false) /* never set in this program */

namespace WaterVars {

#define STAMPWELL_DECLARE_FIELD(type, name, initial) inline type name = initial;
STAMPWELL_WATERVARS_FIELDS(STAMPWELL_DECLARE_FIELD)
#undef STAMPWELL_DECLARE_FIELD

// Colour text: six hexadecimal digits RRGGBB.
QString wtrColorToString(settings::Color color);
// Red from the first two characters, green from the third and fourth, blue
// from the last two; any length is accepted (the empty text is black).
settings::Color wtrStringToColor(const QString& text);

// True when the current setup would do nothing to a photo: see
// settings::setupIsEmpty. Every check that asks the user to set up a
// watermark first (drop, selection sheet, pipeline, batch, job) decides by it.
bool SetupIsEmpty();

// "<name>value</name>", nothing escaped, no separator.
QString XMLCreateName(const QString& name, const QString& value);

// The whole setup file text (85 elements); empty when building it failed or
// a value holds its own element's closing tag.
QString CreateSaveSettingXML();
// Applies one setup element; names it does not know are passed over.
void CreateLoadSettingXML(const QString& name, const QString& value);

// The library of saved setups: the folder "watermark" in the data folder.
// SavedSetupList holds the names, SavedSetupFiles the file of each name.
// Saving and loading tell what they did; deleting whether a file went.
bool CheckForWatermarkFolder();
void SavedSetupsLoad();
settings::SetupAction SavedSetupsSave(const QString& name);
settings::SetupAction SavedSetupsLoadIndividual(const QString& name);
bool SavedSetupsDeleteIndividual(const QString& name);

} // namespace WaterVars
