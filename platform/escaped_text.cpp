/*
 * Turns raw bytes into text without losing any, and text into a form a terminal shows without
 * acting on it. decodedKeepingBytes() asks validSequence() at each position and stores a byte it
 * rejects as a lone low surrogate; escapedForTerminal() recognises those units and prints the byte
 * in hex. Thus the bytes 61 FF become a and U+DCFF, and then a\xff.
 */
#include "platform/escaped_text.h"

namespace platform {

namespace {

constexpr char32_t kKeptByteBase = 0xDC00;

// The length of the valid UTF-8 sequence at i and its code point, or 0.
int validSequence(const QByteArray& bytes, qsizetype i, char32_t& code)
{
    // code can hold a partial value when the result is 0, so callers must check the length first.
    const auto at = [&bytes](qsizetype k) { return uchar(bytes[k]); };
    const uchar lead = at(i);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    int length = 0;
    char32_t min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        // The smallest value that needs three bytes: E0 80 80 decodes to 0 and is rejected below
        // as overlong.
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        const uchar next = at(i + k);
        if ((next & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points past Unicode's end are not UTF-8.
    if (code < min || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0;
    return length;
}

void appendHex(QString& out, const char* prefix, uint value, int digits)
{
    out += QLatin1String(prefix);
    out += QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0'));
}

} // namespace

QString decodedKeepingBytes(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t code = 0;
        const int length = validSequence(bytes, i, code);
        if (length == 0) {
            text += QChar(char16_t(kKeptByteBase + uchar(bytes[i])));
            // Steps over one byte only, so a valid sequence that starts right after a bad byte is
            // still decoded.
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            const char32_t both[] = {code};
            text += QString::fromUcs4(both, 1);
        } else {
            text += QChar(char16_t(code));
        }
        i += length;
    }
    return text;
}

QString escapedForTerminal(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Pairs are tested first, since the low half of one can lie in the kept-byte range U+DC80
        // to U+DCFF.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            out += text[i];
            out += text[++i];
        } else if (c == u'\\') {
            out += QLatin1String("\\\\");
        } else if (c == u'\n') {
            out += QLatin1String("\\n");
        } else if (c == u'\r') {
            out += QLatin1String("\\r");
        } else if (c == u'\t') {
            out += QLatin1String("\\t");
        } else if (c < 0x20 || c == 0x7F) {
            appendHex(out, "\\x", c, 2);
        } else if (c >= 0x80 && c <= 0x9F) {
            appendHex(out, "\\u", c, 4);
        } else if (c >= kKeptByteBase + 0x80 && c <= kKeptByteBase + 0xFF) {
            appendHex(out, "\\x", c - kKeptByteBase, 2);
        } else if (QChar::isSurrogate(c)) {
            // Kept bytes are surrogates too, so their branch has to stand before this one.
            appendHex(out, "\\u", c, 4);
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace platform
