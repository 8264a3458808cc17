// The bracket picture frmMainPicTop: one raised panel per slot with its team
// label and seed label, the champion caption and the tie-breaker box, placed
// in twips and drawn at the screen's logical DPI (1440 twips to the inch).
// Widgets carry the slot names with their index, e.g. "Round1_Team(5)",
// "LAB_Seed(5)", "LAB_R3_Seed(2)", "Round2_Teampnl(7)".
#pragma once

#include <QColor>
#include <QCursor>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "mainwindow/bracket/BracketLayout.h"
#include "mainwindow/bracket/BracketScreen.h"
#include "mainwindow/bracket/ui/RaisedPanels.h"
#include "platform/OneLineText.h"

namespace zb {

// A slot's team label: knows the team index it shows, draws its caption as
// plain text and narrows the font a little before it would cut a name.
// On the canvas the canvas draws it (see BracketCanvas::paintEvent).
class SlotLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(int teamIndex READ TeamIndex)

public:
    explicit SlotLabel(QWidget* parent = nullptr);
    int TeamIndex() const { return team_; }
    void SetTeam(int index, const QString& caption);
    // A long name shrinks down to this size, no further.
    void SetSmallestPoints(double points) { smallestPoints_ = points; }
    // The caption into `r`, a rectangle of this label's size.
    void DrawCaption(QPainter& painter, const QRect& r);
    void SetDrawnByOwner(bool drawn) { drawnByOwner_ = drawn; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int team_ = 64;
    double smallestPoints_ = 6.0;
    bool drawnByOwner_ = false;
    // What the last paint fitted: for this caption, width, font and smallest size.
    struct Fitted {
        QString caption;
        int width = -1;
        QFont base;
        double smallest = 0;
        QFont font;
        QString shown;
    };
    Fitted fitted_;
    OneLineText drawn_;
};

// Tells assistive tools that `widget` was turned on or off.
void NoteEnabledChange(QWidget* widget);

// A slot's raised panel and its seed label: drawn by the canvas, which
// paints the bracket's 127 slots in one pass rather than 380 widgets each
// painting itself. The widgets stay for their geometry, text, colours,
// pointer and clicks. Turning the picture on or off redraws the canvas as a
// whole; each slot widget then only tells assistive tools.
template <typename Widget>
class CanvasDrawn : public Widget {
public:
    using Widget::Widget;

protected:
    void paintEvent(QPaintEvent*) override {}
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) {
            NoteEnabledChange(this);
            return;
        }
        Widget::changeEvent(event);
    }
};
using SlotPanel = CanvasDrawn<QFrame>;
using SeedCaption = CanvasDrawn<QLabel>;

class BracketCanvas : public QWidget {
    Q_OBJECT

public:
    explicit BracketCanvas(QWidget* parent = nullptr);

    // Fonts of the labels; once, before the first layout.
    void InitBracketPanels();
    void ApplyLayout(const BracketLayout& layout);
    // Captions, teams, seeds, colours and the tie-breaker box from the screen state.
    void Render(const BracketScreen& screen);

    // Background colour, and the picture drawn over it (none: colour only).
    void SetBackground(const QColor& color, const QPixmap& picture);
    // The built-in grid over the colour, redrawn whenever the canvas changes size.
    void SetDefaultGrid(const QColor& color);

    // The whole layout is drawn at the scale that fits the viewport (never
    // below the layout's own size, where the viewport scrolls); the canvas
    // follows the viewport's size from now on. Clicks find the slots through
    // the same geometry.
    void FollowViewport(QWidget* viewport);
    void FitTo(const QSize& available);
    double Scale() const { return scale_; }

    // The picture of the custom pointer (99) over the team labels; none until one is loaded.
    void SetTeamCursor(const QCursor& cursor) { teamCursor_ = cursor; }
    const std::optional<QCursor>& TeamCursor() const { return teamCursor_; }

    SlotLabel* Team(int round, int j) const;
    QLabel* Seed(int round, int j) const;  // rounds 1-6
    QFrame* Panel(int round, int j) const;
    QLineEdit* TieBreaker() const { return tieBreaker_; }
    // The verification highlight: red, or the panel's (the box's) own colour.
    void HighlightPanel(int round, int j, bool red);
    void HighlightTieBreaker(bool red);
    QLabel* ChampionCaption() const { return champion_; }
    // "Update...": hidden until the player tree shows it.
    QPushButton* UpdateButton() const { return update_; }

    // Twips to pixels on this screen, horizontally and vertically.
    int PxX(int twips) const;
    int PxY(int twips) const;
    QRect PxRect(const TwipsRect& r) const;

    // The built-in background picture for a canvas of this size.
    static QPixmap DefaultGridImage(const QSize& size, const QColor& base);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceFixedItems();
    void DrawSlots(QPainter& painter, const QRect& exposed);
    void ApplyFonts();

    struct SlotWidgets {
        SlotPanel* panel = nullptr;
        SlotLabel* team = nullptr;
        SeedCaption* seed = nullptr;
        // The seed as last laid out for drawing.
        mutable OneLineText seedText;
    };
    const SlotWidgets& At(int round, int j) const {
        return slots_[static_cast<std::size_t>(round)][static_cast<std::size_t>(j)];
    }

    std::array<std::vector<SlotWidgets>, kBracketRounds + 1> slots_;
    QLabel* champion_ = nullptr;
    QLineEdit* tieBreaker_ = nullptr;
    QPushButton* update_ = nullptr;
    QLabel* tieLabels_[3] = {nullptr, nullptr, nullptr};
    QColor background_;
    std::optional<QCursor> teamCursor_;
    QPixmap picture_;
    bool defaultGrid_ = false;
    bool fontsSet_ = false;
    double scale_ = 1.0;
    std::optional<BracketLayout> layout_;
    QWidget* viewport_ = nullptr;
    // Scratch of each paint, kept to reuse its memory.
    RaisedPanels panels_;
    std::vector<const SlotWidgets*> shown_;
};

}  // namespace zb
