#pragma once
// The kind of file every output is written as: the options dialog's format
// list, stored by its index.
#include "kit/kit.h"

#include <QStringList>
#include <cstdint>
#include <optional>

namespace settings {

// "JPEG" (index 0, the first release's only kind) and "WebP".
const QStringList& outputFormatNames();
bool isOutputFormatIndex(int32_t index);
// JPEG for any index outside the list.
kit::OutputFormat outputFormatOf(int32_t index);
// The index a name of a format stands for, in any letter case ("jpeg" or
// "jpg", "webp"); nothing for any other text.
std::optional<int32_t> outputFormatIndexOf(const QString& name);

} // namespace settings
