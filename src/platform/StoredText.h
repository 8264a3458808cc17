// The UI boundary of stored text: Windows-1252 bytes to and from QString.
// A letter the code page lacks crosses it as its stored character reference
// (model/Cp1252.h): shown as the letter, stored as "&#n;". Stored text is
// composed (model/Compose.h): an accent typed apart joins its letter; the
// controls of writing direction, noncharacters and C1 controls are dropped
// (StoredFromLetters).
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "model/StoredPath.h"
#include "model/Text.h"

namespace zb {

QString FromStored(std::string_view bytes);
// A path is no stored text: it shows through PathText and FromMessage.
QString FromStored(const StoredPath& path) = delete;
// Text from a box or the program's own lists as a value of one line: a line
// break or tab pasted at either end dropped, one inside a space.
std::string ToStored(const QString& text);
// Text of several lines (a box of several lines, a message, pasted data)
// with its line breaks and tabs.
std::string ToStoredLines(const QString& text);

// A path across the same boundary: one to one, whatever code points it
// holds (model/ProgramFolder.h), for file dialogs and boxes that hold paths.
QString FromStoredPath(const StoredPath& stored, std::source_location site = std::source_location::current());
StoredPath ToStoredPath(const QString& path);
// A native path across it as the system encodes file names: a box or a
// dialog that holds a path the program keeps natively (the pool's own file).
QString FromNativePath(const std::filesystem::path& path);
std::filesystem::path ToNativePath(const QString& path);

// A message as shown: its stored text as above, and each path it names as
// the name it is, isolated so a right-to-left name keeps its own order
// inside the sentence around it.
QString FromMessage(const MessageText& text);

template <std::size_t N>
QString FromStored(const Text<N>& t) {
    return FromStored(t.View());
}
template <std::size_t N>
QString FromStoredTrimmed(const Text<N>& t) {
    return FromStored(Trim(t.View()));
}

}  // namespace zb
