/*
 * Checks a setup around a job and tells the user in message boxes which pictures it cannot draw or
 * that it is empty.
 */
#include "engine/setup_pictures.h"

#include "engine/services.h"
#include "platform/msgbox.h"
#include "settings/frame_vars.h"
#include "settings/water_vars.h"

namespace engine {

void reportUnreadablePictures()
{
    if (WaterVars::nonvisual_only)
        return;
    const QString unreadable = QStringLiteral("unable to open picture: ");
    // A blank path means no picture mark was asked for, so only a named path without a picture is
    // reported.
    if (!WaterVars::WiPath.trimmed().isEmpty() && !WaterVars::WIpicture)
        platform::MsgBox(unreadable + WaterVars::WiPath);
    const bool frameShown = WaterVars::ShowFrame && FrameVars::Frame_Type == 1;
    if (frameShown && !FrameVars::Single_image_frame_path.isNull() && !FrameVars::Single_image_frame)
        platform::MsgBox(unreadable + FrameVars::Single_image_frame_path.path());
}

bool refuseEmptySetup()
{
    if (!WaterVars::SetupIsEmpty())
        return false;
    platform::MsgBox(QStringLiteral("Please setup your watermark"));
    if (services().showSetupEditor)
        services().showSetupEditor();
    return true;
}

} // namespace engine
