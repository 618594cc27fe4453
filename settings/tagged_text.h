#pragma once
// The tagged text of setup and options files: a flat run of elements
// "<name>value</name>", each followed by a carriage return, nothing escaped.
#include <QString>
#include <functional>

namespace settings {

// "<name>value</name>": no separator, no escaping, no trimming.
QString taggedElement(const QString& name, const QString& value);

using TaggedPairHandler = std::function<void(const QString& name, const QString& value)>;

// Splits the text into (name, value) pairs in file order and hands each to
// the handler before looking for the next. Closing tags are found ignoring
// case; damaged text never stops the loop, it only yields odd pairs. False
// when an element had no closing tag (as in a file cut short).
bool readTaggedText(const QString& text, const TaggedPairHandler& handler);

// As readTaggedText, with where each value starts in the text.
using TaggedPlaceHandler = std::function<void(const QString& name, const QString& value, qsizetype valueAt)>;
bool readTaggedPlaces(const QString& text, const TaggedPlaceHandler& handler);

} // namespace settings
