// Boxes whose text goes to a stored field of fixed room. A box takes at most
// as many letters as its field has places, but a letter the code page lacks
// takes several places: what does not fit is refused on Ok, naming the field
// and its room, and never cut.
#pragma once

#include <cstddef>
#include <string_view>

class QLineEdit;
class QWidget;

namespace zb {

class Messages;

// Marks the box as one that fills `field` (the name the refusal gives) of
// `room` places, and limits its letters to the room (or fewer, as it was).
void SetStoredRoom(QLineEdit* box, std::string_view field, std::size_t room);
// The same with the room the box was made to take, for a box made with its
// field's room as its limit.
void SetStoredRoom(QLineEdit* box, std::string_view field);
// Marks the box as one that holds a path: its text is stored in the path
// form (FromStoredPath, ToStoredPath), which its room is counted in.
void MarkPathBox(QLineEdit* box);

// False, with the refusal shown and the box's text selected, when the box's
// text does not fit its field; true for an unmarked box.
bool StoredBoxFits(QLineEdit* box, Messages& messages);

// The first marked box that `form` shows whose text does not fit, or null.
QLineEdit* FirstOverfullBox(const QWidget* form);

// StoredBoxFits for every marked box that `form` shows, the first one refused.
bool StoredBoxesFit(const QWidget* form, Messages& messages);

}  // namespace zb
