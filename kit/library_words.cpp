/*
 * Keeps up to 16 messages, plus those marked last, and joins the final three distinct ones.
 */
#include "kit/kit_internal.h"

#include <algorithm>

namespace kit::detail {

void LibraryWords::keep(const QString& message, bool last)
{
    if (last || said_.size() < 16)
        said_ << message;
}

QString LibraryWords::words() const
{
    QStringList kept = said_;
    // A, B, B, C, D gives "B; C; D".
    kept.removeDuplicates();
    return kept.mid(std::max<qsizetype>(kept.size() - 3, 0)).join(QStringLiteral("; "));
}

} // namespace kit::detail
