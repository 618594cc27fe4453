/*
 * Keeps three views of one output format in step: the stored index, the shown name and the kit's
 * value. A name's position in the list is its index, so the order of the list must not change.
 */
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

std::optional<int32_t> outputFormatIndexOf(const QString& name)
{
    // The list spells only "JPEG", so the short form is matched here and gives its index 0
    // directly.
    if (name.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0)
        return 0;
    const QStringList& names = outputFormatNames();
    for (int32_t index = 0; index < names.size(); ++index)
        if (names[index].compare(name, Qt::CaseInsensitive) == 0)
            return index;
    return std::nullopt;
}

} // namespace settings
