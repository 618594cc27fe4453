#pragma once
// Frame and matte, drawn around each output picture when WaterVars::ShowFrame is on.
#include "platform/folder_item.h"
#include "platform/picture.h"
#include "settings/color.h"

#include <QString>
#include <cstdint>

// type, name, initial value
#define STAMPWELL_FRAMEVARS_FIELDS(X)                                           \
    X(int32_t, Frame_Type, 0) /* 0 simple colour frame, 1 image frame */        \
    X(int32_t, Frame_border, 0) /* stored and read back, otherwise unused */    \
    X(settings::Color, Frame_border_color, {})                                  \
    X(int32_t, Frame_border_width, 2)                                           \
    X(int32_t, Frame_transparency, 0)                                           \
    X(settings::Color, Matte_color, {})                                         \
    X(int32_t, Matte_width, 5)                                                  \
    X(platform::PicturePtr, Single_image_frame, {})                             \
    X(platform::FolderItem, Single_image_frame_path, {})                        \
    X(bool, single_image_scaleup, false) /* true "Scale Frame", false "Tile Frame" */

namespace FrameVars {

#define STAMPWELL_DECLARE_FIELD(type, name, initial) inline type name = initial;
STAMPWELL_FRAMEVARS_FIELDS(STAMPWELL_DECLARE_FIELD)
#undef STAMPWELL_DECLARE_FIELD

// The frame elements of a setup file (8); empty when building them failed.
QString CreateSaveSettingXML();
// Applies one frame element; names it does not know are passed over.
void CreateLoadSettingXML(const QString& name, const QString& value);

} // namespace FrameVars
