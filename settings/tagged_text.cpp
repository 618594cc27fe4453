#include "settings/tagged_text.h"

#include "settings/closing_tags.h"

#include <QStringView>

namespace settings {

QString taggedElement(const QString& name, const QString& value)
{
    return QLatin1Char('<') + name + QLatin1Char('>') + value + QStringLiteral("</") + name + QLatin1Char('>');
}

namespace {

bool isBlank(QChar c)
{
    return c.isSpace();
}

} // namespace

bool readTaggedText(const QString& text, const TaggedPairHandler& handler)
{
    return readTaggedPlaces(text,
                            [&handler](const QString& name, const QString& value, qsizetype) { handler(name, value); });
}

bool readTaggedPlaces(const QString& text, const TaggedPlaceHandler& handler)
{
    // The rest of the text is text[start, end): trailing blanks never hold a
    // ">" and so never change a pair, so they are cut once.
    qsizetype end = text.size();
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    const QStringView all(text.constData(), end);
    const qsizetype lastOpen = all.lastIndexOf(QLatin1Char('<'));
    // Every step below costs in proportion to the characters it drops, and
    // the closing tags are indexed once: a damaged file of any size reads in
    // time linear in its length.
    ClosingTagIndex closing(all);
    qsizetype nextGt = -2; // -2: not looked up yet
    bool closed = true;

    qsizetype start = 0;
    for (;;) {
        while (start < end && isBlank(all[start]))
            ++start;
        if (start >= end || lastOpen < start)
            return closed;

        if (nextGt != -1 && nextGt < start)
            nextGt = all.indexOf(QLatin1Char('>'), start);
        // q counts from 1 within the rest, 0 when there is no ">"; the
        // rest's first character is taken to be the "<" without a look.
        const qsizetype q = nextGt < 0 ? 0 : nextGt - start + 1;
        const QString name = q <= 2 ? QString() : all.mid(start + 1, q - 2).toString();
        start += q;

        const qsizetype close = closing.find(name, start);
        closed = closed && close >= 0;
        const QString value = close <= start ? QString() : all.mid(start, close - start).toString();
        const qsizetype valueAt = start;
        start += name.size() + value.size() + 3;

        handler(name, value, valueAt);
    }
}

} // namespace settings
