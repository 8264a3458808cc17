// Boxes whose text goes to a stored field of fixed room. A box takes at most
// as many letters as its field has places, but a letter the code page lacks
// takes several places: what does not fit is refused on Ok, naming the field
// and its room, and never cut.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace zb {

class Messages;

// Marks the box as one that fills `field` (the name the refusal gives) of
// `room` places, and limits its letters to the room (or fewer, as its maximum
// was), counted composed. The limit holds for edits only: a paste past it is
// refused whole, never cut, and a stored value set into the box stays whole,
// so Ok without an edit keeps it.
void SetStoredRoom(QLineEdit* box, std::string_view field, std::size_t room);
// The letters a box takes as typed (its maximum for an unmarked box).
int TypingLimitOf(const QLineEdit* box);
// The same with the room the box was made to take, for a box made with its
// field's room as its limit.
void SetStoredRoom(QLineEdit* box, std::string_view field);
// Marks the box as one that holds a path: its text is stored in the path
// form (FromStoredPath, ToStoredPath), which its room is counted in.
void MarkPathBox(QLineEdit* box);

// How a box of several lines keeps its line breaks in its field: as typed
// (one place each) or as CR LF (two).
enum class StoredLineBreaks { AsTyped, CrLf };
// Marks a box of several lines as one that fills `field` of `room` places.
void SetStoredRoom(QPlainTextEdit* box, std::string_view field, std::size_t room, StoredLineBreaks breaks);
void SetStoredRoom(QTextEdit* box, std::string_view field, std::size_t room, StoredLineBreaks breaks);

// Marks a box whose text fills no field of fixed room as typed: a number, a
// setting of any length, a search, a name read as a choice ("{tab}").
void SetNoStoredRoom(QWidget* box);

// The field a box was marked to fill and its room.
struct StoredBoxRoom {
    std::string field;
    std::size_t room = 0;
};
std::optional<StoredBoxRoom> StoredRoomOf(const QWidget* box);
// Whether the box was marked with SetNoStoredRoom.
bool HasNoStoredRoom(const QWidget* box);
// The box's text as its field stores it (line breaks as the field keeps them).
std::string StoredBoxText(const QWidget* box);

// False, with the refusal shown and the box's text selected, when the box's
// text does not fit its field; true for an unmarked box.
bool StoredBoxFits(QWidget* box, Messages& messages);

// The first marked box that `form` shows whose text does not fit, or null.
QWidget* FirstOverfullBox(const QWidget* form);

// StoredBoxFits for every marked box that `form` shows, the first one refused.
bool StoredBoxesFit(const QWidget* form, Messages& messages);

}  // namespace zb
