#include "settings/output_format.h"

namespace settings {

const QStringList& outputFormatNames()
{
    static const QStringList names{QStringLiteral("JPEG"), QStringLiteral("WebP")};
    return names;
}

bool isOutputFormatIndex(int32_t index) { return index >= 0 && index < outputFormatNames().size(); }

kit::OutputFormat outputFormatOf(int32_t index)
{
    return index == 1 ? kit::OutputFormat::WebP : kit::OutputFormat::Jpeg;
}

} // namespace settings
