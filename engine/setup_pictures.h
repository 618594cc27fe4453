#pragma once
// The pictures a setup draws from files: the picture mark and the image
// frame. Loading a setup decodes them quietly; a job says, before its first
// photo, which of them it cannot draw.
namespace engine {

// "unable to open picture: " and the path, once for each picture the setup
// names but could not read: the picture mark, and the frame picture while
// the image frame is shown. Nothing for a setup that only sets file facts.
void reportUnreadablePictures();

// When the setup would do nothing (WaterVars::SetupIsEmpty): "Please setup
// your watermark", the setup editor shown, and true.
bool refuseEmptySetup();

} // namespace engine
