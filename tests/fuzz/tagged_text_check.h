#pragma once
// Properties of the tagged-text reader, checked by the fuzz target and by the
// corpus test: the loop ends, every pair costs at least three characters, it
// gives the pairs of the format's plain loop, and whatever the writer makes
// from ordinary pairs reads back unchanged.
#include "settings/tagged_text.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace fuzz_checks {

using Pairs = std::vector<std::pair<QString, QString>>;

inline Pairs readPairs(const QString& text)
{
    Pairs pairs;
    settings::readTaggedText(text, [&](const QString& name, const QString& value) { pairs.emplace_back(name, value); });
    return pairs;
}

// The reader loop as the format tells it, one step per line: trim, look for
// "<", cut the name at the first ">", search the closing tag from scratch.
// Quadratic on hostile text, so for small texts only.
inline Pairs formatLoopPairs(QString rest)
{
    Pairs pairs;
    for (;;) {
        rest = rest.trimmed();
        if (!rest.contains(QLatin1Char('<')))
            return pairs;
        const qsizetype q = rest.indexOf(QLatin1Char('>')) + 1;
        const QString name = q <= 2 ? QString() : rest.mid(1, q - 2);
        rest = rest.mid(q);
        const qsizetype p = rest.indexOf(QStringLiteral("</") + name + QLatin1Char('>'), 0, Qt::CaseInsensitive) + 1;
        const QString value = p <= 1 ? QString() : rest.left(p - 1);
        rest = rest.mid(name.size() + value.size() + 3);
        pairs.emplace_back(name, value);
    }
}

// An element name of the kind the program writes: letters, digits, ".", "_"
// and blanks.
inline QString asElementName(const QString& raw)
{
    QString name;
    for (QChar c : raw)
        if ((c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('.') || c == QLatin1Char('_')
            || c == QLatin1Char(' '))
            name += c;
    return name;
}

// Empty when the reader behaves; otherwise what went wrong.
inline std::optional<QString> taggedTextFault(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    const Pairs read = readPairs(text);
    if (qsizetype(read.size()) > text.size() / 3 + 1)
        return QStringLiteral("more pairs than the text can hold");
    if (text.size() <= 65536 && read != formatLoopPairs(text))
        return QStringLiteral("pairs differ from the format's loop");

    // The input as "name|value|name|value..." written and read back.
    const QStringList parts = text.split(QLatin1Char('|'));
    Pairs written;
    QString file;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString name = asElementName(parts[i]);
        const QString& value = parts[i + 1];
        if (value.contains(QStringLiteral("</") + name + QLatin1Char('>'), Qt::CaseInsensitive))
            continue; // a value holding its own closing tag is cut there by design
        written.emplace_back(name, value);
        file += settings::taggedElement(name, value) + QLatin1Char('\r');
    }
    if (readPairs(file) != written)
        return QStringLiteral("written pairs do not read back");
    return std::nullopt;
}

} // namespace fuzz_checks
