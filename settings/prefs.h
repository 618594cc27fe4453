#pragma once
// Output and interface preferences, and the values modal windows hand back.
#include "platform/folder_item.h"

#include <QString>
#include <cstdint>

// type, name, initial value
#define STAMPWELL_PREFS_FIELDS(X)                                              \
    X(bool, PreviewAfterCreation, false)                                       \
    X(int32_t, ImgQualPop, 0) /* index 0..5 into the quality list */           \
    X(int32_t, ImageQuality, 0) /* JPEG quality 0..100 */                      \
    X(int32_t, OutputFormat, 0) /* index into the format list: JPEG, WebP */  \
    X(bool, OrginalDPI, false)                                                 \
    X(int32_t, OrginalDPIHorz, 0)                                              \
    X(int32_t, OrginalDPIVert, 0)                                              \
    X(bool, renameimage, false)                                                \
    X(QString, renameImageBefore, {})                                          \
    X(QString, renameimageafter, {})                                           \
    X(bool, renameimagenumbering, false)                                       \
    X(int32_t, renameimagenumber, 0)                                           \
    X(bool, KeepOrginals, false)                                               \
    X(bool, IncludeSubfolders, false) /* a folder batch takes the whole tree */ \
    X(bool, InteractiveMode, false)                                            \
    X(QString, defaultImagePath, {})                                           \
    X(QString, SavedLandscape, {})                                             \
    X(QString, SavedPortrait, {})                                              \
    X(platform::FolderItem, appStoreFolder, {}) /* the data folder */          \
    /* hand-over values between windows */                                     \
    X(platform::FolderItem, interactiveItem1, {})                              \
    X(platform::FolderItem, interactiveItem2, {})                              \
    X(QString, tmpEditText, {})                                                \
    X(bool, MarkSingleImage, false)

namespace Prefs {

#define STAMPWELL_DECLARE_FIELD(type, name, initial) inline type name = initial;
STAMPWELL_PREFS_FIELDS(STAMPWELL_DECLARE_FIELD)
#undef STAMPWELL_DECLARE_FIELD

// "true" or "false".
QString BooltoString(bool value);
// True only for "true" in any letter case; nothing is trimmed.
bool StringtoBool(const QString& text);
// One colour channel as hexadecimal digits, at least two.
QString ConvertHexColor(int32_t channel);
// The logging hook: the program keeps no log.
void AddToLog(const QString& message);

// The JPEG quality an index of the options dialog's quality list stands for
// (25, 35, 60, 75, 85, 100; any other index 60).
int32_t QualityForIndex(int32_t index);
// Whether the index is an entry of that list.
bool IsQualityIndex(int32_t index);

} // namespace Prefs
