#pragma once
// Text that reaches a terminal as it is: file names may hold control
// characters (an escape sequence would set the terminal's title or colour, a
// newline split a line) or bytes that are not UTF-8 at all.
#include <QByteArray>
#include <QString>

namespace platform {

// The bytes of a file name or argument as text. Bytes that are no part of
// valid UTF-8 are kept, each as the code unit U+DC00 + the byte (a lone low
// surrogate, never produced by valid UTF-8), so escapedForTerminal can show
// them and two such names never come out alike.
QString decodedKeepingBytes(const QByteArray& bytes);

// The text with every control character escaped: "\n", "\r", "\t", other C0
// controls and DEL as "\xNN", C1 controls as "\u0080" to "\u009f", a kept
// byte (see decodedKeepingBytes) as "\xNN", any other lone surrogate as
// "\uNNNN", and "\" itself as "\\", so no two texts escape alike.
QString escapedForTerminal(const QString& text);

} // namespace platform
