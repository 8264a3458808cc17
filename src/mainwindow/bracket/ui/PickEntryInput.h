// Mouse and key input of the bracket picture handed to pick entry: the press
// highlight and click of Point/Click, the drag with its accepting and
// refusing pointers in Drag/Drop, the game summary of the other buttons and
// the keys of the tie-breaker box. The canvas is drawn again after each edit.
#pragma once

#include <QHash>
#include <QObject>
#include <QPair>

#include "mainwindow/bracket/BracketScreen.h"
#include "mainwindow/bracket/PickEntry.h"
#include "shell/Settings.h"

namespace zb {

class BracketCanvas;

class PickEntryInput : public QObject {
    Q_OBJECT

public:
    PickEntryInput(BracketCanvas& canvas, BracketScreen& screen, PickBoard& board, PickEntry& entry,
                   const Settings& settings, Messages& messages, QObject* parent = nullptr);

    bool Dragging() const { return dragging_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool FilterEvent(QObject* watched, QEvent* event);

private:
    using SlotId = QPair<int, int>;  // round, slot
    bool SlotEvent(const SlotId& id, QEvent* event);
    bool TieBreakerEvent(QEvent* event);
    void Highlight(int round, int slot);
    void RestoreHighlight(int round, int slot);
    // The slot under a point of the canvas, or round 0 between the slots.
    SlotId SlotAt(const QPoint& canvasPos) const;
    void ShowDragPointer(const SlotId& over);
    void EndDrag();
    void Redraw();

    BracketCanvas& canvas_;
    BracketScreen& screen_;
    PickBoard& board_;
    PickEntry& entry_;
    const Settings& settings_;
    Messages& msg_;
    QHash<QObject*, SlotId> slots_;           // team labels, watched
    QHash<const QWidget*, SlotId> areas_;     // team labels and their panels
    bool dragging_ = false;
    SlotId dragSource_;
};

}  // namespace zb
