/*
 * Builds the bracket picture out of child widgets and paints the slots itself. The constructor
 * makes the widgets, ApplyLayout gives the slots their geometry and Render copies captions, teams
 * and colours into them. The slot widgets draw nothing of their own: paintEvent lays down the
 * background, then DrawSlots reads geometry, text and palettes back from them. One shared scale
 * turns twips into pixels, and when FitTo changes it, fixed items, fonts, layout and grid are all
 * redone. InitBracketPanels has to run once, or the fonts are neither set nor scaled.
 */
#include "mainwindow/bracket/ui/BracketCanvas.h"

#include <algorithm>
#include <cmath>

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPaintEvent>
#include <QPalette>
#include <QStyle>

#include "shell/ui/Twips.h"
#include "platform/StoredText.h"

namespace zb {

namespace {

// The limit at scale 1; ApplyFonts multiplies it by the scale, so it stays three quarters of the 8
// point base font at any size.
constexpr double kSmallestFontPoints = 6.0;
const QColor kPanelGrey(192, 192, 192);

// The stem arrives with its round already filled in: TeamName(2) with index 5 gives
// "Round2_Team(5)".
QString IndexedName(const QString& stem, int index) { return QStringLiteral("%1(%2)").arg(stem).arg(index); }

QString TeamName(int round) { return QStringLiteral("Round%1_Team").arg(round); }

QString SeedName(int round) { return round == 1 ? QStringLiteral("LAB_Seed") : QStringLiteral("LAB_R%1_Seed").arg(round); }

// Colour numbers are red + 256 * green + 65536 * blue.
QColor FromColorNumber(int number) {
    // The low byte is red, the reverse of the usual RRGGBB order, so 0x0000FF comes out as (255,
    // 0, 0).
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

// 8 points at scale 1 and 32 at the largest scale of 4.
QFont BracketFont(double scale) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8 * scale);
    return f;
}

// The largest scale the picture is drawn at: names four times their size.
constexpr double kLargestScale = 4.0;

}  // namespace

// Plain text keeps a caption with markup characters from being read as rich text.
SlotLabel::SlotLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

// The tooltip holds the whole caption, since the drawn one may end in an ellipsis. The fitted font
// needs no reset here, because DrawCaption compares captions itself.
void SlotLabel::SetTeam(int index, const QString& caption) {
    team_ = index;
    setText(caption);
    setToolTip(caption);
}

// Fits the caption to the width of the rectangle once, remembers the result in fitted_ and draws
// from that until one of its inputs changes.
void SlotLabel::DrawCaption(QPainter& painter, const QRect& r) {
    const QString caption = text();
    if (caption.isEmpty()) return;
    // The fitted font and the text shown change only with the caption, the
    // font or the width, not at each paint.
    if (fitted_.caption != caption || fitted_.width != r.width() || fitted_.base != font() ||
        fitted_.smallest != smallestPoints_) {
        QFont f = font();
        QFontMetrics fm(f);
        // A long name is drawn a little smaller rather than cut.
        while (fm.elidedText(caption, Qt::ElideRight, r.width()) != caption && f.pointSizeF() > smallestPoints_) {
            // Half a point a step: from 8 with a limit of 6 the sizes tried are 7.5, 7, 6.5 and 6,
            // and a name still too wide at 6 is elided. A font sized in pixels reports -1 points,
            // so it never enters the loop and is elided at once.
            f.setPointSizeF(f.pointSizeF() - 0.5);
            fm = QFontMetrics(f);
        }
        // The label's own font is stored as the base, not the shrunken one; otherwise the
        // comparison above would fail at each paint and the fit would be redone.
        fitted_ = {caption, r.width(), font(), smallestPoints_, f, fm.elidedText(caption, Qt::ElideRight, r.width())};
    }
    painter.setFont(fitted_.font);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    drawn_.Draw(painter, r, static_cast<int>(alignment()) | Qt::TextSingleLine, fitted_.shown);
}

void NoteEnabledChange(QWidget* widget) {
    // Qt builds the widget's accessible interface before it looks whether
    // anyone listens.
    if (!QAccessible::isActive()) return;
    // The state tells which flag changed, not its new value, so it is the same for turning on and
    // turning off.
    QAccessible::State state;
    state.disabled = true;
    QAccessibleStateChangeEvent note(widget, state);
    QAccessible::updateAccessibility(&note);
}

// Just the enabled change is held back from QLabel, and only when the canvas draws the label;
// font, palette and other changes take their normal way.
void SlotLabel::changeEvent(QEvent* event) {
    if (drawnByOwner_ && event->type() == QEvent::EnabledChange) {
        NoteEnabledChange(this);
        return;
    }
    QLabel::changeEvent(event);
}

// A label drawn by its owner paints nothing, or its text would be drawn twice. Its updates still
// show, because the label is not opaque and Qt repaints the canvas beneath it.
void SlotLabel::paintEvent(QPaintEvent*) {
    if (drawnByOwner_ || text().isEmpty()) return;
    QPainter painter(this);
    DrawCaption(painter, contentsRect());
}

BracketCanvas::BracketCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmMainPicTop"));
    // The canvas covers every pixel it is given (colour or picture), so the
    // pane's background under it need not be drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    background_ = QColor(128, 128, 128);

    // Rounds count from 1, so slots_[0] stays empty and a round number is used directly as the
    // index.
    for (int round = 1; round <= kBracketRounds; ++round) {
        auto& column = slots_[static_cast<std::size_t>(round)];
        // Sized once here and not changed afterwards: DrawSlots keeps pointers to these elements
        // while it paints.
        column.resize(static_cast<std::size_t>(SlotsInRound(round)));
        for (int j = 0; j < SlotsInRound(round); ++j) {
            SlotWidgets& w = column[static_cast<std::size_t>(j)];
            // Panels belong to the canvas and the labels to their panel, so Qt deletes them with
            // their parents and label positions are relative to the panel.
            w.panel = new SlotPanel(this);
            w.panel->setObjectName(IndexedName(QStringLiteral("Round%1_Teampnl").arg(round), j));
            w.panel->setFrameShape(QFrame::Panel);
            w.panel->setFrameShadow(QFrame::Raised);
            w.panel->setLineWidth(1);
            QPalette pal = w.panel->palette();
            pal.setColor(QPalette::Window, kPanelGrey);
            pal.setColor(QPalette::WindowText, Qt::black);
            w.panel->setPalette(pal);

            w.team = new SlotLabel(w.panel);
            w.team->setObjectName(IndexedName(TeamName(round), j));
            w.team->SetDrawnByOwner(true);
            // The champion's slot in round 7 has no seed label; its pointer stays null, which is
            // why other methods test it before use.
            if (round <= 6) {
                w.seed = new SeedCaption(w.panel);
                w.seed->setObjectName(IndexedName(SeedName(round), j));
                w.seed->setTextFormat(Qt::PlainText);
                w.seed->setAttribute(Qt::WA_TranslucentBackground);
            }
        }
    }

    champion_ = new QLabel(QStringLiteral("Champion"), this);
    champion_->setObjectName(QStringLiteral("LAB_Tourney_Champ"));
    champion_->setTextFormat(Qt::PlainText);
    champion_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    tieBreaker_ = new QLineEdit(QStringLiteral("0"), this);
    tieBreaker_->setObjectName(QStringLiteral("TieBreaker"));
    tieBreaker_->setAlignment(Qt::AlignCenter);
    tieBreaker_->setMaxLength(3);
    const char* tieNames[3] = {"LAB_TieBreak1", "LAB_TieBreak2", "LAB_TieBreak3"};
    const char* tieTexts[3] = {"Tie Breaker:", "(Total Points in", "Final Game)"};
    for (int i = 0; i < 3; ++i) {
        tieLabels_[i] = new QLabel(QLatin1String(tieTexts[i]), this);
        tieLabels_[i]->setObjectName(QLatin1String(tieNames[i]));
        tieLabels_[i]->setTextFormat(Qt::PlainText);
    }
    // The box and its labels stay hidden until Render is given a screen state that shows them.
    for (auto* l : tieLabels_) l->hide();
    tieBreaker_->hide();

    update_ = new QPushButton(QStringLiteral("Update..."), this);
    update_->setObjectName(QStringLiteral("BUT_UpdateBracket"));
    update_->hide();
    PlaceFixedItems();
}

// Sizes the canvas itself and places everything that is not a slot. The slots come from
// ApplyLayout, so a change of scale needs both.
void BracketCanvas::PlaceFixedItems() {
    setFixedSize(PxX(kBracketCanvasWidth), PxY(kBracketCanvasHeight));
    champion_->setGeometry(PxRect(kChampionCaptionRect));
    tieBreaker_->setGeometry(PxRect(kTieBreakerRect));
    tieLabels_[0]->setGeometry(PxRect(kTieBreakLabel1Rect));
    tieLabels_[1]->setGeometry(PxRect(kTieBreakLabel2Rect));
    tieLabels_[2]->setGeometry(PxRect(kTieBreakLabel3Rect));
    update_->setGeometry(PxRect(kUpdateButtonRect));
}

// The scale is applied before the conversion to pixels, so rounding happens once. At 96 DPI 1440
// twips give 96 pixels at scale 1 and 192 at scale 2.
int BracketCanvas::PxX(int twips) const { return TwipsToPx(twips * scale_, logicalDpiX()); }
int BracketCanvas::PxY(int twips) const { return TwipsToPx(twips * scale_, logicalDpiY()); }

// Moves the event filter from the old viewport to the new one and fits at once, without waiting
// for a resize. Null stops the following and leaves the scale as it is. The viewport is not owned
// and must still exist when a later call removes the filter.
void BracketCanvas::FollowViewport(QWidget* viewport) {
    if (viewport_) viewport_->removeEventFilter(this);
    viewport_ = viewport;
    if (!viewport_) return;
    viewport_->installEventFilter(this);
    FitTo(viewport_->size());
}

bool BracketCanvas::eventFilter(QObject* watched, QEvent* event) {
    // The viewport already has its new size when this event arrives, and the event is passed on to
    // it afterwards.
    if (watched == viewport_ && event->type() == QEvent::Resize) FitTo(viewport_->size());
    return QWidget::eventFilter(watched, event);
}

void BracketCanvas::FitTo(const QSize& available) {
    // Unrounded, so the scaled canvas never exceeds what it fits into.
    const double naturalWidth = kBracketCanvasWidth * logicalDpiX() / kTwipsPerInch;
    const double naturalHeight = kBracketCanvasHeight * logicalDpiY() / kTwipsPerInch;
    // Guards the divisions below.
    if (naturalWidth <= 0 || naturalHeight <= 0) return;
    // The tighter direction decides: a natural size of 1000 x 750 in a viewport of 1500 x 900
    // gives min(1.5, 1.2) = 1.2. A viewport smaller than the natural size gives less than 1 and is
    // raised to 1.
    const double fit = std::min(available.width() / naturalWidth, available.height() / naturalHeight);
    const double scale = std::clamp(fit, 1.0, kLargestScale);
    // Changes under half a percent are dropped, so dragging a window edge does not lay out the
    // whole bracket for each pixel. At scale 1.5 a fit of 1.503 changes nothing.
    if (std::abs(scale - scale_) < 0.005) return;
    scale_ = scale;
    // Comes first because it resizes the canvas, and the grid below is made for size(). A picture
    // set through SetBackground is not remade, only the built-in grid.
    PlaceFixedItems();
    if (fontsSet_) ApplyFonts();
    if (layout_) ApplyLayout(*layout_);
    if (defaultGrid_) picture_ = DefaultGridImage(size(), background_);
    update();
}

// Edges are converted one by one, so panels that touch in twips touch on screen.
QRect BracketCanvas::PxRect(const TwipsRect& r) const {
    // The width is the difference of two converted edges. A panel at 100 of width 100 ends at
    // PxX(200), exactly where a neighbour at 200 begins, however the conversion rounds.
    const int left = PxX(r.left), top = PxY(r.top);
    return QRect(left, top, PxX(r.left + r.width) - left, PxY(r.top + r.height) - top);
}

// These three do not check their arguments: round must be 1-7 and j below SlotsInRound(round).
// Seed gives null for round 7.
SlotLabel* BracketCanvas::Team(int round, int j) const { return At(round, j).team; }
QLabel* BracketCanvas::Seed(int round, int j) const { return At(round, j).seed; }
QFrame* BracketCanvas::Panel(int round, int j) const { return At(round, j).panel; }

// Unlike the accessors above, this ignores a slot outside the bracket.
void BracketCanvas::HighlightPanel(int round, int j, bool red) {
    if (round < 1 || round > kBracketRounds || j < 0 || j >= SlotsInRound(round)) return;
    QFrame* panel = At(round, j).panel;
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, red ? QColor(255, 0, 0) : kPanelGrey);
    panel->setPalette(pal);
}

void BracketCanvas::HighlightTieBreaker(bool red) {
    QPalette pal = tieBreaker_->palette();
    // Turning the highlight off takes the application's colour for this kind of widget, not a
    // colour saved earlier.
    pal.setColor(QPalette::Base, red ? QColor(255, 0, 0) : QApplication::palette(tieBreaker_).color(QPalette::Base));
    tieBreaker_->setPalette(pal);
}

void BracketCanvas::InitBracketPanels() {
    // From now on FitTo sets the fonts again with each new scale.
    fontsSet_ = true;
    ApplyFonts();
}

void BracketCanvas::ApplyFonts() {
    const QFont font = BracketFont(scale_);
    for (int round = 1; round <= kBracketRounds; ++round) {
        for (const auto& w : slots_[static_cast<std::size_t>(round)]) {
            w.team->setFont(font);
            w.team->SetSmallestPoints(kSmallestFontPoints * scale_);
            if (w.seed) w.seed->setFont(font);
        }
    }
    champion_->setFont(font);
    tieBreaker_->setFont(font);
    for (auto* l : tieLabels_) l->setFont(font);
}

void BracketCanvas::ApplyLayout(const BracketLayout& layout) {
    // Keeps a copy for later changes of scale. FitTo passes that very copy back in, and the
    // address test then saves copying it onto itself.
    if (!layout_ || &*layout_ != &layout) layout_ = layout;
    for (int round = 1; round <= kBracketRounds; ++round) {
        for (int j = 0; j < SlotsInRound(round); ++j) {
            const SlotGeometry& g = layout.Slot(round, j);
            const SlotWidgets& w = At(round, j);
            const QRect panel = PxRect(g.panel);
            w.panel->setGeometry(panel);
            w.panel->setVisible(g.visible);
            // Labels keep clear of the panel's bevel.
            const int inner = panel.height() - 2;
            const int teamLeft = PxX(g.teamLeft);
            // Positions are relative to the panel, and the right edge stops 2 pixels short of it.
            // In a panel 100 pixels wide, a label from 30 to 110 is cut at 98 and becomes 68 wide;
            // a label starting beyond the edge gets width 0, not a negative one.
            const int teamRight = std::min(PxX(g.teamLeft + g.teamWidth), panel.width() - 2);
            // Fixed sizes: a label of fixed size changing its text asks no
            // layout pass of its panel, and a redraw changes all of them.
            w.team->setFixedSize(std::max(0, teamRight - teamLeft), inner);
            w.team->move(teamLeft, 1);
            Qt::Alignment align = Qt::AlignVCenter;
            if (round == 7) {
                align |= Qt::AlignHCenter;
            } else {
                // Slots in the right half mirror those in the left, so their text runs to the
                // other edge.
                align |= g.rightHalf ? Qt::AlignRight : Qt::AlignLeft;
            }
            w.team->setAlignment(align);
            if (w.seed) {
                const int seedLeft = PxX(g.seedLeft);
                const int seedRight = std::min(PxX(g.seedLeft + kSeedWidth), panel.width() - 2);
                w.seed->setFixedSize(std::max(0, seedRight - seedLeft), inner);
                w.seed->move(seedLeft, 1);
                w.seed->setAlignment(Qt::AlignVCenter | (g.rightHalf ? Qt::AlignRight : Qt::AlignLeft));
                w.seed->setVisible(g.seedVisible);
            }
        }
    }
    champion_->raise();
}

// Copies the screen state into the widgets and touches only what differs, as each new palette or
// text costs a change event and a repaint. Panel and seed colours are not set here, so a press
// highlight has to be undone separately.
void BracketCanvas::Render(const BracketScreen& screen) {
    for (int round = 1; round <= kBracketRounds; ++round) {
        for (int j = 0; j < SlotsInRound(round); ++j) {
            const SlotState& s = screen.Slot(round, j);
            const SlotWidgets& w = At(round, j);
            const QString caption = FromStored(s.caption);
            // The index is compared too, since two teams could share a caption.
            if (w.team->text() != caption || w.team->TeamIndex() != s.team) w.team->SetTeam(s.team, caption);
            QPalette pal = w.team->palette();
            const QColor color = FromColorNumber(s.foreColor);
            if (pal.color(QPalette::WindowText) != color) {
                pal.setColor(QPalette::WindowText, color);
                w.team->setPalette(pal);
            }
            if (w.seed) w.seed->setText(FromStored(s.seed));
        }
    }
    champion_->setText(FromStored(screen.ChampionCaption));
    // Setting the text from code does not emit textEdited, so this does not come back as an edit
    // by the user.
    tieBreaker_->setText(FromStored(screen.TieBreakerText));
    tieBreaker_->setVisible(screen.TieBreakerVisible);
    for (auto* l : tieLabels_) l->setVisible(screen.TieBreakerVisible);
}

void BracketCanvas::SetBackground(const QColor& color, const QPixmap& picture) {
    background_ = color;
    picture_ = picture;
    // FitTo then leaves the picture alone when the scale changes.
    defaultGrid_ = false;
    update();
}

void BracketCanvas::SetDefaultGrid(const QColor& color) {
    SetBackground(color, DefaultGridImage(size(), color));
    // Has to follow SetBackground, which clears the flag.
    defaultGrid_ = true;
}

QPixmap BracketCanvas::DefaultGridImage(const QSize& size, const QColor& base) {
    QPixmap pix(size);
    pix.fill(base);
    QPainter p(&pix);
    // A fine grid a shade lighter than the background, denser lines every fifth.
    const QColor fine = base.lighter(104);
    const QColor bold = base.lighter(110);
    constexpr int step = 12;
    // Lines stand 12 pixels apart at any scale; the bolder ones fall at 0, 60, 120 and so on.
    for (int x = 0, i = 0; x < size.width(); x += step, ++i) {
        p.setPen(i % 5 == 0 ? bold : fine);
        p.drawLine(x, 0, x, size.height());
    }
    for (int y = 0, i = 0; y < size.height(); y += step, ++i) {
        p.setPen(i % 5 == 0 ? bold : fine);
        p.drawLine(0, y, size.width(), y);
    }
    return pix;
}

void BracketCanvas::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect exposed = event->rect();
    // Only what is exposed, and the colour only where the picture leaves it showing.
    if (picture_.isNull() || picture_.hasAlphaChannel() || !picture_.rect().contains(exposed)) {
        // The canvas has promised Qt to cover each exposed pixel, so whatever the picture leaves
        // open must be filled or stale content would stay on screen.
        p.fillRect(exposed, background_);
    }
    if (!picture_.isNull()) {
        // The picture lies unscaled at the canvas's top left corner, so one rectangle serves as
        // both target and source.
        const QRect part = exposed & picture_.rect();
        if (!part.isEmpty()) p.drawPixmap(part.topLeft(), picture_, part);
    }
    DrawSlots(p, exposed);
}

// Each slot as its widgets would draw themselves: the panel's colour and
// raised bevel, then the team's caption and the seed. Panels never overlap,
// so all faces and bevels go first, in a few calls, then the text.
void BracketCanvas::DrawSlots(QPainter& p, const QRect& exposed) {
    const bool enabled = isEnabled();
    const QPalette::ColorGroup group = !enabled ? QPalette::Disabled
                                       : isActiveWindow() ? QPalette::Active
                                                          : QPalette::Inactive;
    shown_.clear();
    panels_.Clear();
    for (int round = 1; round <= kBracketRounds; ++round) {
        for (const SlotWidgets& w : slots_[static_cast<std::size_t>(round)]) {
            // isHidden looks at the panel's own flag alone, where isVisible would also be false
            // while a parent is hidden.
            if (w.panel->isHidden()) continue;
            const QRect panel = w.panel->geometry();
            if (!panel.intersects(exposed)) continue;
            const QPalette& pal = w.panel->palette();
            // Colours are taken panel by panel, because a highlighted one differs from the rest.
            panels_.Add(panel, pal.color(group, QPalette::Window), pal.color(group, QPalette::Light),
                        pal.color(group, QPalette::Dark), w.panel->lineWidth());
            shown_.push_back(&w);
        }
    }
    panels_.Draw(p);
    for (const SlotWidgets* w : shown_) {
        const QPoint at = w->panel->pos();
        // Label positions count from the panel and panel positions from the canvas, so both are
        // added: a label at (30, 1) in a panel at (200, 40) is drawn from (230, 41).
        if (!w->team->isHidden()) w->team->DrawCaption(p, w->team->contentsRect().translated(at + w->team->pos()));
        if (w->seed && !w->seed->isHidden() && !w->seed->text().isEmpty()) {
            // As the style draws a label's text: in the label's text colour.
            p.setFont(w->seed->font());
            p.setPen(QPen(w->seed->palette().brush(group, QPalette::WindowText), p.pen().widthF()));
            w->seedText.Draw(p, w->seed->contentsRect().translated(at + w->seed->pos()),
                             static_cast<int>(QStyle::visualAlignment(layoutDirection(), w->seed->alignment())),
                             w->seed->text());
        }
    }
}

}  // namespace zb
