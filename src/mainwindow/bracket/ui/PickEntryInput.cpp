/*
 * Turns mouse and key events on the bracket into calls on the pick entry and shows their outcome.
 * Event filters on the team labels and the tie-breaker box catch the events, and PickEntry decides
 * what a press, drop, click or key means. A left press may highlight a slot or begin a drag; the
 * release undoes the highlight or ends the drag before the pick is changed and the canvas rendered
 * again. The drag flag and its source slot carry the state from press to release.
 */
#include "mainwindow/bracket/ui/PickEntryInput.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <cstdlib>

#include "mainwindow/bracket/ui/BracketCanvas.h"
#include "model/EventEntry.h"
#include "platform/StoredText.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {

// Has the same value as the canvas's kPanelGrey, and the two must stay equal: RestoreHighlight
// gives a panel this colour as its normal one.
const QColor kButtonFace(192, 192, 192);

// Sets the role in all colour groups, so the colour also holds while the window is inactive, and
// keeps the palette's other roles.
void SetColor(QWidget* w, QPalette::ColorRole role, const QColor& color) {
    if (!w) return;
    QPalette pal = w->palette();
    pal.setColor(role, color);
    w->setPalette(pal);
}

// The slot pointer chosen in the preferences; the custom one is the
// picture loaded onto the canvas, the arrow while there is none.
QCursor SlotPointer(const Settings& settings, const BracketCanvas& canvas) {
    // Text that does not start with a number reads as 0 and ends at the arrow.
    switch (std::atoi(settings.PrefPointer.Trimmed().c_str())) {
        case 2: return Qt::CrossCursor;
        case 3: return Qt::IBeamCursor;
        case 5: return Qt::SizeAllCursor;
        case 10: return Qt::UpArrowCursor;
        case 99: return canvas.TeamCursor() ? *canvas.TeamCursor() : QCursor(Qt::ArrowCursor);
        default: return Qt::ArrowCursor;
    }
}

}  // namespace

PickEntryInput::PickEntryInput(BracketCanvas& canvas, BracketScreen& screen, PickBoard& board, PickEntry& entry,
                               const Settings& settings, Messages& messages, QObject* parent)
    : QObject(parent),
      canvas_(canvas),
      screen_(screen),
      board_(board),
      entry_(entry),
      settings_(settings),
      msg_(messages) {
    for (int round = 1; round <= kBracketRounds; ++round) {
        for (int j = 0; j < SlotsInRound(round); ++j) {
            SlotLabel* team = canvas_.Team(round, j);
            // slots_ holds only the labels that receive events; areas_ also holds the panels, so
            // that SlotAt finds a slot from any point on it.
            slots_.insert(team, {round, j});
            team->installEventFilter(this);
            // Without tracking, moves would arrive only while a button is held and the pointer
            // would not be set on hovering.
            team->setMouseTracking(true);
            areas_.insert(team, {round, j});
            areas_.insert(canvas_.Panel(round, j), {round, j});
        }
    }
    QLineEdit* tie = canvas_.TieBreaker();
    tie->installEventFilter(this);
    // textEdited reports the user's typing alone, so the text Render sets does not trigger this
    // again.
    ConnectEntry(tie, &QLineEdit::textEdited, this, msg_, [this](const QString& text) {
        board_.SetTieBreakerText(ToStored(text));
        entry_.TieBreakerChanged();
        Redraw();
    });
}

bool PickEntryInput::eventFilter(QObject* watched, QEvent* event) {
    bool handled = false;
    // A failed click or key is taken: the event does not go on to the label.
    if (!RunEntry(msg_, [&] { handled = FilterEvent(watched, event); })) return true;
    return handled;
}

bool PickEntryInput::FilterEvent(QObject* watched, QEvent* event) {
    if (watched == canvas_.TieBreaker()) return TieBreakerEvent(event);
    auto it = slots_.constFind(watched);
    if (it != slots_.constEnd()) return SlotEvent(*it, event);
    return QObject::eventFilter(watched, event);
}

// Returning true keeps the event from the label. The mouse events handled here are all taken;
// anything else goes through.
bool PickEntryInput::SlotEvent(const SlotId& id, QEvent* event) {
    const int round = id.first, slot = id.second;
    QWidget* label = canvas_.Team(round, slot);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() != Qt::LeftButton) {
                // Rounds 1-6 report any button other than the left, the champion's slot just the
                // right one.
                if (round < 7 || me->button() == Qt::RightButton) {
                    entry_.OtherButtonPress(round, slot, me->button() == Qt::RightButton);
                }
                return true;
            }
            const PressAction action = entry_.LeftPress(round, slot);
            if (action == PressAction::Highlight) Highlight(round, slot);
            if (action == PressAction::Drag) {
                dragging_ = true;
                dragSource_ = id;
                ShowDragPointer(id);
            }
            return true;
        }
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (dragging_) {
                // During a drag the source label keeps the mouse, so the position counts from that
                // label and may lie far outside it; it is mapped to the canvas to find the slot
                // below.
                ShowDragPointer(SlotAt(label->mapTo(&canvas_, me->position().toPoint())));
            } else {
                // Chosen anew at each move, so a changed preference shows without a restart.
                label->setCursor(SlotPointer(settings_, canvas_));
            }
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() != Qt::LeftButton) return true;
            if (dragging_) {
                const SlotId target = SlotAt(label->mapTo(&canvas_, me->position().toPoint()));
                // Ends the drag before the drop, so that a failing drop leaves neither the flag
                // nor the drag pointer behind.
                EndDrag();
                // A drop on the source slot itself is no edit. The release
                // may reach the source label (mouse grab) or the one under
                // the pointer, so the source is the one the drag began on.
                if (target.first != 0 && target != dragSource_) {
                    entry_.Drop(target.first, target.second);
                    Redraw();
                }
                return true;
            }
            if (round > 6) return true;
            // Must come before Redraw: Render resets the text colour, and RestoreHighlight would
            // then find no highlight to undo in rounds 2-6 and leave the panel coloured.
            if (entry_.ReleaseRestoresHighlight(round, slot)) RestoreHighlight(round, slot);
            // The click follows the release, and only when it ends on the slot.
            if (label->rect().contains(me->position().toPoint())) {
                entry_.Click(round, slot);
                Redraw();
            }
            return true;
        }
        // Qt sends this in place of the second press of a quick pair, so LeftPress is not called
        // for it; the release after it is still handled above.
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            return false;
    }
}

bool PickEntryInput::TieBreakerEvent(QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        QLineEdit* tie = canvas_.TieBreaker();
        // Delayed until the current event is done, because a mouse press that brings the focus
        // then places the cursor and would clear the selection.
        QTimer::singleShot(0, tie, [tie] { tie->selectAll(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    int key = 0;
    if (ke->key() == Qt::Key_Backspace) {
        key = kBackspace;
    } else if (!ke->text().isEmpty() && ke->text().at(0).isPrint()) {
        // The character's code is passed on: the key 7 arrives as 55.
        key = ke->text().at(0).unicode();
    } else {
        return false;  // editing and moving keys go to the box
    }
    const TieKey verdict = entry_.TieBreakerKey(key);
    // The box then takes the key itself, and its textEdited signal updates the board.
    if (verdict == TieKey::Accept) return false;
    if (verdict == TieKey::NoChampion) canvas_.TieBreaker()->selectAll();
    return true;
}

void PickEntryInput::Highlight(int round, int slot) {
    if (round == 1) {
        SetColor(canvas_.Panel(round, slot), QPalette::Window, Qt::black);
        SetColor(canvas_.Team(round, slot), QPalette::WindowText, kButtonFace);
        SetColor(canvas_.Seed(round, slot), QPalette::WindowText, kButtonFace);
        return;
    }
    // Later rounds swap colours, so the panel keeps the text's colour for the way back: red text
    // becomes grey on a red panel. The panel must be set first, while the label still has its
    // colour, and a second call without a restore would lose it.
    SetColor(canvas_.Panel(round, slot), QPalette::Window,
             canvas_.Team(round, slot)->palette().color(QPalette::WindowText));
    SetColor(canvas_.Team(round, slot), QPalette::WindowText, kButtonFace);
}

void PickEntryInput::RestoreHighlight(int round, int slot) {
    QFrame* panel = canvas_.Panel(round, slot);
    SlotLabel* team = canvas_.Team(round, slot);
    if (round == 1) {
        SetColor(panel, QPalette::Window, kButtonFace);
        SetColor(team, QPalette::WindowText, Qt::black);
        SetColor(canvas_.Seed(round, slot), QPalette::WindowText, Qt::black);
        return;
    }
    // Grey text marks a standing highlight. Without this test the panel's normal grey would be
    // copied into the text and make it unreadable.
    if (team->palette().color(QPalette::WindowText) != kButtonFace) return;
    SetColor(team, QPalette::WindowText, panel->palette().color(QPalette::Window));
    SetColor(panel, QPalette::Window, kButtonFace);
}

// Climbs from the innermost widget at the point towards the canvas until one names a slot. Rounds
// start at 1, so {0, 0} means no slot.
PickEntryInput::SlotId PickEntryInput::SlotAt(const QPoint& canvasPos) const {
    // A seed label counts as its panel; panels and labels name the slot.
    for (QWidget* w = canvas_.childAt(canvasPos); w && w != &canvas_; w = w->parentWidget()) {
        auto it = areas_.constFind(w);
        if (it != areas_.constEnd()) return *it;
    }
    return {0, 0};
}

void PickEntryInput::ShowDragPointer(const SlotId& over) {
    const bool accepts = over.first != 0 && entry_.AcceptsDrop(over.first, over.second);
    const Qt::CursorShape shape = accepts ? Qt::DragMoveCursor : Qt::ForbiddenCursor;
    // Replaces the pointer already set instead of stacking another one at each move.
    if (QApplication::overrideCursor()) {
        QApplication::changeOverrideCursor(QCursor(shape));
    } else {
        QApplication::setOverrideCursor(QCursor(shape));
    }
}

// Empties the application's whole stack of override pointers, not only the drag's own entry.
void PickEntryInput::EndDrag() {
    dragging_ = false;
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void PickEntryInput::Redraw() { canvas_.Render(screen_); }

}  // namespace zb
