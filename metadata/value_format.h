#pragma once
// The display text of one directory entry's value.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace metadata {

// `value` holds the entry's bytes in file order, count x type size of them
// (fewer when the file ended early): for a value of four bytes or fewer the
// first bytes of the entry's value field, else the bytes at its offset.
// `type` is the TIFF type code (1 UBYTE ... 12 DOUBLE; anything else is
// UNKNOWN and shows nothing).
QString formatValue(uint16_t type, uint16_t tag, bool intel, const QByteArray& value);

// Whether formatValue looks at the bytes of this entry at all: the walk does
// not read a long value whose text would be empty anyway (a MakerNote, say).
bool valueNeedsBytes(uint16_t type, uint16_t tag);

// Metadata bytes as text: UTF-8 when they are valid UTF-8, else Latin-1.
QString decodeText(const QByteArray& bytes);

} // namespace metadata
