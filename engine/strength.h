#pragma once
// A text's strength (0 to 255) as the share of the mark the written photo
// shows, in whole per cent, for the read-outs beside the strength sliders.
#include <QString>
#include <cstdint>

namespace engine {

// Transparency mode lays the text over the photo in white at
// (255 - strength) / 255 of full cover, so 255 leaves it invisible. Brightness
// mode draws it solid with each channel of its colour lifted by
// 255 - strength: its own colour at strength / 255 against white. A
// strength outside 0..255 counts as the nearer end.
int32_t strengthPercent(int32_t strength, bool transparencyMode);

// The per cent as the read-out shows it: "30 %".
QString strengthReadout(int32_t strength, bool transparencyMode);

// What the read-out of text line 1 or 2 says, as its help tag.
QString strengthReadoutHelp(int line);

} // namespace engine
