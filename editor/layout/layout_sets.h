#pragma once
// What the setup editor's layout files share: short names for kinds and
// lock flags, the lists several popups show, and the checked binding of a
// control's event to its handler.
#include "editor/layout/watermark.h"

#include <QStringList>
#include <stdexcept>

namespace editor::layout {

using K = platform::ControlKind;
using platform::ControlSet;
namespace lock = platform::lock;

constexpr unsigned kLeft = lock::Left | lock::Top;
constexpr unsigned kRight = lock::Right | lock::Top;
constexpr unsigned kWide = lock::Left | lock::Top | lock::Right;
constexpr unsigned kBottomLeft = lock::Left | lock::Bottom;
constexpr unsigned kBottomRight = lock::Right | lock::Bottom;

// The nine preset positions; the row is the position code. The lists keep the
// carriage return after the last row, which gives them a tenth, empty row:
// code 9, a mark without a preset place.
inline const QStringList kPositions{QStringLiteral("Upper Left"),   QStringLiteral("Middle Left"),
                                    QStringLiteral("Lower Left"),   QStringLiteral("Upper Center"),
                                    QStringLiteral("Middle Center"), QStringLiteral("Lower Center"),
                                    QStringLiteral("Upper Right"),  QStringLiteral("Middle Right"),
                                    QStringLiteral("Lower Right")};

// The scale lists after their first row; the row is the scale code.
inline QStringList scaleRows(const QString& first)
{
    return {first,
            QStringLiteral("25% of Picture"),
            QStringLiteral("50% of Picture"),
            QStringLiteral("75% of Picture"),
            QStringLiteral("85% of Picture"),
            QStringLiteral("100% of Picture")};
}

// A control of one of the tab panel's pages (counted from 1).
inline ControlSet onPage(K kind, const char* name, int page, qint32 index = platform::kNoIndex)
{
    return ControlSet(kind, QString::fromLatin1(name), index).in(QStringLiteral("TabPanel1")).page(page);
}

} // namespace editor::layout

namespace editor {

template <class E, class M>
void watermark::bindHandler(E& event, M method, const char* handlerName)
{
    bindNamed(event, method, handlerName);
}

} // namespace editor

// Binds the control's event to the handler method of that name.
#define WATERMARK_BIND(control, Event, Handler) bindHandler((control)->Event, &watermark::Handler, #Handler)
