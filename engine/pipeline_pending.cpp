// Placeholder definitions until the per-file pipeline and the folder batch land.
#include "engine/pipeline.h"
#include "platform/msgbox.h"

namespace WaterVars {

void MarkImg(const platform::FolderItem&, const platform::FolderItem&, bool)
{
    platform::MsgBox(QStringLiteral("Error in MarkImg"));
}

void Markfld(const platform::FolderItem&, const platform::FolderItem&)
{
    platform::MsgBox(QStringLiteral("Error in Markfld"));
}

int32_t GetOrientation(const platform::FolderItem&, bool) { return 0; }

} // namespace WaterVars
