// Player names as every list shows them: in the player tree's order, and
// found by their beginning in that same order.
#pragma once

#include <QListWidgetItem>
#include <QString>
#include <QStringList>

namespace zb {

// By letters, upper-cased by the one rule the pages sort by (model/Cp1252.h);
// texts equal but for case by their case.
bool PlayerTextBefore(const QString& a, const QString& b);

// A list entry of one player (its number, when given, as item data) that a
// sorted list keeps in PlayerTextBefore's order.
class PlayerListItem : public QListWidgetItem {
public:
    explicit PlayerListItem(const QString& name, int player = 0);
    bool operator<(const QListWidgetItem& other) const override;
};

// The row of the first name in `names` (listed in PlayerTextBefore's order)
// whose beginning, as long as the typed text and both trimmed, is not less
// than the typed text ignoring letter case; the last row when none is; -1
// for no names.
int FindPlayerName(const QStringList& names, const QString& typed);

}  // namespace zb
