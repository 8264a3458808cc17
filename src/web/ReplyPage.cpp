/*
 * Turns a pool's form values and a script flavour into a tree of print and test statements for the
 * reply page. BuildReplyPage creates a PageBuilder and a BracketLayout, then calls the section
 * functions in page order; these append to the list the builder currently points at, so the order
 * of calls is the order of the markup. Choices known at generation leave one branch in the tree,
 * while choices that depend on the post become If statements holding their branches. BracketLayout
 * does the arithmetic of rows, spans and games that both bracket styles share.
 */
#include "web/ReplyPage.h"

#include <functional>

#include "shell/HtmlText.h"
#include "reports/writers/BracketReportData.h"
#include "model/Bracket.h"

namespace zb {

namespace {

using Part = ReplyPart;
using Parts = std::vector<ReplyPart>;

// Shorthands for literals, posted fields and picks. The other kinds are written out where they
// occur, with the game left at 0, since the number matters to Pick alone.
Part Lit(std::string text) { return {Part::Kind::Literal, std::move(text), 0}; }
Part Fld(std::string name) { return {Part::Kind::Field, std::move(name), 0}; }
Part PickOf(int game) { return {Part::Kind::Pick, "", game}; }

// Collects statements; If nests through callbacks.
class PageBuilder {
public:
    // The values are held by reference, so they must outlive the builder.
    PageBuilder(const EntryFormValues& v, ReplyFlavour f) : v_(v), flavour_(f) {}

    // Moves the finished tree out and leaves the builder empty, so it belongs after the last
    // section.
    std::vector<ReplyStatement> Take() { return std::move(root_); }

    void Line(Parts parts) { Add({ReplyStatement::Kind::Line, std::move(parts), {}, {}, {}}); }
    void Write(Parts parts) { Add({ReplyStatement::Kind::Write, std::move(parts), {}, {}, {}}); }

    // Both callbacks run here, while the tree is built; the test itself is decided later by the
    // generated script. Without `otherwise` the statement has an empty else list.
    void If(ReplyTest test, const std::function<void()>& then, const std::function<void()>& otherwise = {}) {
        ReplyStatement s{ReplyStatement::Kind::If, {}, std::move(test), {}, {}};
        s.then = Nested(then);
        if (otherwise) s.otherwise = Nested(otherwise);
        Add(std::move(s));
    }

    bool Hosted() const { return flavour_ == ReplyFlavour::AspHosted; }
    bool Perl() const { return flavour_ == ReplyFlavour::Perl; }
    const EntryFormValues& Values() const { return v_; }

    // A configuration flag: fixed in a normal script, posted ("Y") in the
    // hosted one.
    void IfFlag(const std::string& field, bool fixed, const std::function<void()>& then,
                const std::function<void()>& otherwise) {
        // Only the hosted script gets a test with both branches. Elsewhere the callback of the
        // fixed value appends straight to the current list, so the other branch never reaches the
        // script. Both callbacks must be set, as an empty std::function throws when called.
        if (Hosted()) {
            If({field, "Y", false}, then, otherwise);
        } else if (fixed) {
            then();
        } else {
            otherwise();
        }
    }
    // A configuration text: escaped at generation, or posted and escaped.
    Part Config(const std::string& field, const std::string& fixed) const {
        return Hosted() ? Fld(field) : Lit(EscapeHtml(fixed));
    }

private:
    void Add(ReplyStatement s) { (current_ ? *current_ : root_).push_back(std::move(s)); }
    // Points Add at a fresh list while the body runs, then restores the outer one. Saving the old
    // pointer on the stack lets If calls nest to any depth. The If statement is added to the outer
    // list only after its branches are complete.
    std::vector<ReplyStatement> Nested(const std::function<void()>& body) {
        std::vector<ReplyStatement> inner;
        std::vector<ReplyStatement>* outer = current_;
        current_ = &inner;
        body();
        current_ = outer;
        return inner;
    }

    const EntryFormValues& v_;
    ReplyFlavour flavour_;
    std::vector<ReplyStatement> root_;
    std::vector<ReplyStatement>* current_ = nullptr;
};

// Gives the opening tag only; the caller prints the content and the closing td. `spans` is
// appended as it stands, so it must bring its own leading blank, as in " colspan=\"2\"".
std::string Cell(std::string_view cls, std::string_view width, std::string_view spans = "") {
    std::string td = "<td";
    if (!cls.empty()) td += " class=\"" + std::string(cls) + "\"";
    if (!width.empty()) td += " width=\"" + std::string(width) + "\"";
    return td + std::string(spans) + " nowrap>";
}

void Head(PageBuilder& b) {
    b.Line({Lit("<head>")});
    b.Line({Lit("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">")});
    b.Line({Lit("<title>"), Fld("TITLE"), Lit("</title>")});
    b.Line({Lit("<style type=\"text/css\">")});
    b.Line({Lit("<!--")});
    for (const char* style : {"TITLESTYLE", "SUBTITLESTYLE", "HEADINGSTYLE", "DATAODDSTYLE", "DATAEVENSTYLE",
                              "INSTRUCTIONSSTYLE", "TIEBREAKSTYLE", "SCORINGSTYLE", "COMMENTSSTYLE",
                              "PLAYERHEADINGSTYLE", "PLAYERDATASTYLE", "FOOTERSTYLE"})
        b.Line({{Part::Kind::StyleField, style, 0}});
    b.Line({Lit("-->")});
    b.Line({Lit("</style>")});
    b.Line({Lit("</head>")});
    // The body tag is put together with Write so that the optional attributes stay on one line;
    // the Line with ">" closes the tag and ends that line.
    b.Write({Lit("<body")});
    b.If({"BACKGROUNDCOLOR", "", true}, [&] { b.Write({Lit(" bgcolor=\""), Fld("BACKGROUNDCOLOR"), Lit("\"")}); });
    b.If({"BACKGROUNDIMAGE", "", true}, [&] { b.Write({Lit(" background=\""), Fld("BACKGROUNDIMAGE"), Lit("\"")}); });
    b.Line({Lit(">")});
}

void ShownPair(PageBuilder& b, Part label, Part value) {
    b.Line({Lit(Cell("playerheading", "10%")), std::move(label), Lit("&nbsp;</td>")});
    b.Line({Lit(Cell("playerdata", "20%")), std::move(value), Lit("</td>")});
}

void InfoPair(PageBuilder& b, int n) {
    const std::string f = "PLAYERINFO" + std::to_string(n);
    // `n` runs from 1 to 5 as in the field names, while the label and include arrays start at 0:
    // pair 4 posts PLAYERINFO4 and reads index 3.
    const auto i = static_cast<std::size_t>(n - 1);
    const auto normal = [&] {
        const auto shown = [&] { ShownPair(b, b.Config(f + "LAB", b.Values().InfoLabel[i]), Fld(f)); };
        const auto blank = [&] {
            b.Line({Lit(Cell("playerheading", "10%") + "&nbsp;</td>")});
            b.Line({Lit(Cell("", "20%") + "</td>")});
        };
        if (b.Hosted()) {
            // Only a posted "N" hides the pair, so a missing or different value shows it. The
            // hidden form still prints both cells, which keeps the table's columns in line.
            b.If({f + "INC", "N", false}, blank, shown);
        } else if (b.Values().InfoIncluded[i]) {
            shown();
        } else {
            blank();
        }
    };
    // The hosted script replaces only the first three pairs, and only when WEBMETHOD is "S"; pairs
    // 4 and 5 take the normal form in every flavour.
    if (!b.Hosted() || n > 3) {
        normal();
        return;
    }
    // The maker's service shows the e-mail field first, then where the
    // picks went and the pool's ID.
    b.If({"WEBMETHOD", "S", false},
         [&] {
             // With "S" the third pair moves up to the first place, and the posted pairs 1 and 2
             // are not shown.
             if (n == 1) ShownPair(b, Fld("PLAYERINFO3LAB"), Fld("PLAYERINFO3"));
             if (n == 2) ShownPair(b, Lit("Sent Picks To:"), {Part::Kind::ServerValue, "SendToMail", 0});
             if (n == 3)
                 ShownPair(b, {Part::Kind::ServerValue, "PoolIDLab", 0}, {Part::Kind::ServerValue, "PoolIDShow", 0});
         },
         normal);
}

// The table has six columns: two on the left (10% and 20%), two under the title (40% together) and
// two for a label and its value. The spans of each row must add up to six, counting cells that
// reach down from rows above. The title covers rows 1 to 3 and the subtitle rows 4 to 6.
void HeadingTable(PageBuilder& b) {
    const auto empty10 = [&] { b.Line({Lit(Cell("", "10%") + "</td>")}); };
    const auto scoring = [&](const char* field) {
        b.Line({Lit(Cell("scoring", "40%", " colspan=\"2\"")), Fld(field), Lit("</td>")});
    };
    b.Line({Lit("<table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">")});
    b.Line({Lit("<tr>")});
    b.Line({Lit(Cell("instructions", "30%", " colspan=\"2\"")), Fld("INSTRUCTIONS1"), Lit("</td>")});
    b.Line({Lit(Cell("title", "40%", " rowspan=\"3\" colspan=\"2\"")), Fld("TITLE"), Lit("</td>")});
    ShownPair(b, b.Config("PLAYERIDLAB", b.Values().PlayerIdLabel), Fld("PLAYERID"));
    b.Line({Lit("</tr>")});
    b.Line({Lit("<tr>")});
    b.Line({Lit(Cell("instructions", "30%", " colspan=\"2\"")), Fld("INSTRUCTIONS2"), Lit("</td>")});
    InfoPair(b, 1);
    b.Line({Lit("</tr>")});
    b.Line({Lit("<tr>")});
    empty10();
    b.Line({Lit(Cell("", "20%") + "</td>")});
    InfoPair(b, 2);
    b.Line({Lit("</tr>")});
    b.Line({Lit("<tr>")});
    b.Line({Lit(Cell("tiebreak", "10%")), Fld("TIEBREAKSFLAG"), Lit("</td>")});
    b.Line({Lit(Cell("tiebreak", "20%")), Fld("TIEBREAK1"), Lit("</td>")});
    b.Line({Lit(Cell("subtitle", "40%", " rowspan=\"3\" colspan=\"2\"")), Fld("TOURNEYNAME"), Lit("</td>")});
    InfoPair(b, 3);
    b.Line({Lit("</tr>")});
    // Rows 5 and 6 pair a later tie-break line with a later info pair: n = 4 prints TIEBREAK2
    // beside PLAYERINFO4, n = 5 prints TIEBREAK3 beside PLAYERINFO5. The middle columns are left
    // out because the subtitle still covers them.
    for (int n : {4, 5}) {
        b.Line({Lit("<tr>")});
        empty10();
        b.Line({Lit(Cell("tiebreak", "20%")), Fld("TIEBREAK" + std::to_string(n - 2)), Lit("</td>")});
        InfoPair(b, n);
        b.Line({Lit("</tr>")});
    }
    b.Line({Lit("<tr>")});
    b.Line({Lit(Cell("scoring", "10%")), Fld("SCORINGFLAG"), Lit("</td>")});
    scoring("SCORINGTYPE1");
    // The comments fill the three right columns of the last three rows: one column for the flag,
    // two for the scoring text and three here make six. Without comments these rows simply end
    // after the scoring cell.
    b.If({"COMMENTS", "Y", false}, [&] {
        b.Line({Lit(Cell("comments", "50%", " colspan=\"3\" rowspan=\"3\"")), Fld("COMMENTS1"), Lit("<br>"),
                Fld("COMMENTS2"), Lit("<br>"), Fld("COMMENTS3"), Lit("</td>")});
    });
    b.Line({Lit("</tr>")});
    for (const char* field : {"SCORINGTYPE2", "SCORINGTYPE3"}) {
        b.Line({Lit("<tr>")});
        empty10();
        scoring(field);
        b.Line({Lit("</tr>")});
    }
    b.Line({Lit("</table>")});
}

void Separator(PageBuilder& b) {
    b.If({"HORIZLINE", "Y", false},
         [&] {
             b.Line({Lit("<hr noshade size=\""), Fld("HORIZLINESIZE"), Lit("\" color=\""), Fld("HORIZLINECOLOR"),
                     Lit("\">")});
         },
         [&] { b.Line({Lit("<br>")}); });
}

// The bracket of one pool size. Columns are numbered by round: 0 the
// pairings of a full field, 1-4 the winners of rounds 1-4, 5 the semifinal
// winners, 6 the champion.
class BracketLayout {
public:
    explicit BracketLayout(int poolSize) : size_(poolSize) {
        BracketReportData d;
        d.PoolSize = poolSize;
        SetBracketRowspans(d);
        // The rowspans arrive as text, where an empty string means no rowspan attribute and so
        // counts as 1.
        const auto span = [](const std::string& s) { return s.empty() ? 1 : std::stoi(s); };
        region_ = span(d.RegionRowspan);
        spans_ = {1, 1, span(d.Round2Rowspan), span(d.Round3Rowspan), span(d.Round4Rowspan),
                  span(d.Round5Rowspan), span(d.FinalRowspan)};
        // A field of 64 is listed as 32 pairings, one a row; a smaller field takes one row for
        // each team.
        rows_ = poolSize == 64 ? 32 : poolSize;
        switch (poolSize) {
            case 64: first_ = 0; break;
            case 32: first_ = 1; break;
            case 16: first_ = 2; break;
            case 8: first_ = 3; break;
            case 4: first_ = 4; break;
            default: first_ = 5; break;
        }
        spans_[static_cast<std::size_t>(first_)] = 1;  // the field's own column lists one line a row
    }

    int Rows() const { return rows_; }
    int First() const { return first_; }
    int Span(int col) const { return spans_[static_cast<std::size_t>(col)]; }
    int RegionSpan() const { return region_; }
    // The region column takes the opposite shade of the column beside it: 32, 8 and 2 teams start
    // at the odd columns 1, 3 and 5, the other sizes at even ones.
    std::string RegionClass() const { return size_ == 32 || size_ == 8 || size_ == 2 ? "evenrow" : "oddrow"; }
    static std::string ClassOf(int col) { return col % 2 == 0 ? "evenrow" : "oddrow"; }
    // Column numbers start at 0 and the posted names at 1, so column 0 is headed by ROUND1NAME and
    // column 5 by ROUND6NAME.
    static std::string HeadingOf(int col) {
        if (col == 6) return "CHAMPIONNAME";
        return "ROUND" + std::to_string(col + 1) + "NAME";
    }

    // The region whose label starts at row `row` of the single-sided table, or 0.
    int RegionAt(int row) const {
        if (size_ == 2) return row == 1 ? 1 : row == 2 ? 3 : 0;
        // The four regions share the rows evenly: 32 rows give starts at 1, 9, 17 and 25, and 4
        // rows give 1, 2, 3 and 4.
        for (int q = 0; q < 4; ++q)
            if (row == 1 + q * rows_ / 4) return q + 1;
        return 0;
    }

    // What the cell of column `col` that starts at row `row` shows.
    Part Content(int col, int row) const {
        // Counts the cells above this one in the column. With a span of 4, row 5 gives index 1,
        // the second game of that round. In the field's own column the span is 1, so row 5 shows
        // VERSUS5.
        const int index = (row - 1) / Span(col);
        if (col == first_) return {Part::Kind::Versus, "VERSUS" + std::to_string(index + 1), 0};
        return PickOf(FirstGameOfRound(col) + index);
    }

    // One width for each column from First() to 6, so the list must hold 7 - First() entries:
    // seven for 64 teams, two for 2. SingleSided indexes it without a check.
    std::vector<std::string> SingleWidths() const {
        switch (size_) {
            case 64: return {"20%", "13%", "13%", "13%", "13%", "13%", "13%"};
            case 32: return {"23%", "15%", "15%", "15%", "15%", "15%"};
            case 16: return {"28%", "18%", "18%", "18%", "18%"};
            case 8: return {"31%", "23%", "23%", "23%"};
            case 4: return {"40%", "30%", "30%"};
            default: return {"60%", "40%"};
        }
    }
    // Left side, centre, right side.
    std::vector<std::string> DoubleWidths() const {
        // The outermost column on each side is wider because it lists the field. The list holds
        // both sides and the centre, 2 * (5 - First()) + 1 entries: 11 for 64 teams. Each size
        // adds up to 96%, which leaves 2% for the region column at either edge.
        const auto sided = [](const char* outer, const char* inner, int innerCount) {
            std::vector<std::string> w{outer};
            for (int i = 0; i < innerCount; ++i) w.emplace_back(inner);
            w.emplace_back(outer);
            return w;
        };
        switch (size_) {
            case 64: return sided("12%", "8%", 9);
            case 32: return sided("13%", "10%", 7);
            case 16: return sided("18%", "12%", 5);
            case 8: return sided("24%", "16%", 3);
            case 4: return sided("33%", "30%", 1);
            default: return {"96%"};
        }
    }

private:
    int size_, rows_, first_, region_;
    std::array<int, 7> spans_{};
};

void RegionCell(PageBuilder& b, const BracketLayout& l, int region) {
    b.If({"PRINTREGIONS", "Y", false}, [&] {
        b.Line({Lit(Cell(l.RegionClass(), "", " align=\"Center\" rowspan=\"" + std::to_string(l.RegionSpan()) + "\"")),
                {Part::Kind::RegionDown, "QUADRANT" + std::to_string(region) + "CENTER", 0}, Lit("</td>")});
    });
}

// Uses the same posted test as RegionCell, so that heading and body gain or lose the region column
// together.
void RegionHeading(PageBuilder& b) {
    b.If({"PRINTREGIONS", "Y", false}, [&] { b.Line({Lit("<th width=\"2%\" nowrap>&nbsp;</th>")}); });
}

void Heading(PageBuilder& b, const std::string& width, const std::string& field) {
    b.Line({Lit("<th width=\"" + width + "\" nowrap>"), Fld(field), Lit("</th>")});
}

// Fills a cell the caller has opened and will close. Game 63 is the final, so its pick is the
// champion.
void ChampionBlock(PageBuilder& b, int poolSize, bool doubleSided) {
    const auto nbspParagraphs = [&] {
        for (int i = 0; i < 3; ++i) b.Line({Lit("<p>&nbsp;</p>")});
    };
    b.IfFlag("INCLUDETIES", b.Values().IncludeTies,
             [&] {
                 nbspParagraphs();
                 const std::string p = poolSize == 2 ? "<p align=\"center\">" : "<p>";
                 b.Line({Lit(p), PickOf(63), Lit("</p>")});
                 b.Line({Lit(p + "&nbsp;</p>")});
                 b.Line({Lit(p + "Tie Breaker: "), Fld("TIEBREAKER"), Lit(b.Perl() ? " </p>" : "</p>")});
                 b.Line({Lit(p + "(Total points<br>in final game)</p>")});
             },
             [&] {
                 // In the double-sided table the finalists stand above in the same cell, and the
                 // blank paragraphs set the champion apart from them.
                 if (doubleSided) nbspParagraphs();
                 if (b.Perl()) {
                     b.Line({PickOf(63)});
                 } else {
                     b.Line({Lit("<p>"), PickOf(63), Lit("</p>")});
                 }
             });
}

// The cell of column `col` when one starts at row `row` of the single-sided table.
void BracketCell(PageBuilder& b, const BracketLayout& l, int col, int row) {
    const int span = l.Span(col);
    // A row inside an earlier cell's rowspan gets no cell of its own; one more would push the rest
    // of the row to the right. With a span of 4, cells start at rows 1, 5, 9 and so on.
    if ((row - 1) % span != 0) return;
    const std::string spans = span > 1 ? " rowspan=\"" + std::to_string(span) + "\"" : "";
    b.Line({Lit(Cell(BracketLayout::ClassOf(col), "", spans)), l.Content(col, row), Lit("</td>")});
}

void SingleSided(PageBuilder& b, const BracketLayout& l, int poolSize) {
    const std::vector<std::string> widths = l.SingleWidths();
    b.Line({Lit("<tr valign=\"middle\">")});
    RegionHeading(b);
    for (int col = l.First(); col <= 6; ++col)
        Heading(b, widths[static_cast<std::size_t>(col - l.First())], BracketLayout::HeadingOf(col));
    b.Line({Lit("</tr>")});
    for (int row = 1; row <= l.Rows(); ++row) {
        b.Line({Lit("<tr>")});
        if (const int q = l.RegionAt(row)) RegionCell(b, l, q);
        for (int col = l.First(); col <= 5; ++col) BracketCell(b, l, col, row);
        // The champion column is one cell as high as the table, so only the first row prints it,
        // and the loop above stops at column 5.
        if (row == 1) {
            b.Line({Lit(Cell("evenrow", "", " rowspan=\"" + std::to_string(l.Rows()) + "\""))});
            ChampionBlock(b, poolSize, false);
            b.Line({Lit("</td>")});
        }
        b.Line({Lit("</tr>")});
    }
}

void DoubleSided(PageBuilder& b, const BracketLayout& l, int poolSize) {
    const std::vector<std::string> widths = l.DoubleWidths();
    const int half = l.Rows() / 2;
    const int sideColumns = 5 - l.First();  // columns First..4 on each side
    b.Line({Lit("<tr valign=\"middle\">")});
    RegionHeading(b);
    for (int col = l.First(); col <= 4; ++col)
        Heading(b, widths[static_cast<std::size_t>(col - l.First())], BracketLayout::HeadingOf(col));
    Heading(b, widths[static_cast<std::size_t>(sideColumns)], "ROUND6NAME");
    // The right side mirrors the left, so columns run from 4 back to First(). With 32 teams the
    // left uses widths 0 to 3, the centre 4 and the right 5 to 8.
    for (int col = 4; col >= l.First(); --col)
        Heading(b, widths[static_cast<std::size_t>(sideColumns + 1 + (4 - col))], BracketLayout::HeadingOf(col));
    RegionHeading(b);
    b.Line({Lit("</tr>")});

    for (int row = 1; row <= half; ++row) {
        b.Line({Lit("<tr>")});
        if (const int q = l.RegionAt(row)) RegionCell(b, l, q);
        for (int col = l.First(); col <= 4; ++col) BracketCell(b, l, col, row);
        if (row == 1) {
            b.Line({Lit(Cell("oddrow", "", " rowspan=\"" + std::to_string(half) + "\""))});
            // The centre names the finalists. With 2 teams the field itself is the final, so the
            // posted pairings stand there and both side loops stay empty; otherwise they are the
            // picks of semifinal games 61 and 62.
            const Part upper = l.First() == 5 ? Part{Part::Kind::Versus, "VERSUS1", 0} : PickOf(61);
            const Part lower = l.First() == 5 ? Part{Part::Kind::Versus, "VERSUS2", 0} : PickOf(62);
            if (b.Perl()) {
                b.Line({upper, Lit("<br><br>"), lower});
            } else {
                b.Line({Lit("<br>"), upper, Lit("<br>"), lower});
            }
            ChampionBlock(b, poolSize, true);
            b.Line({Lit("</td>")});
        }
        // Both sides open their cells on the same lines as long as `half` is a multiple of the
        // column's span. The region cell follows the columns here, which puts it at the outer
        // edge.
        for (int col = 4; col >= l.First(); --col) BracketCell(b, l, col, half + row);
        if (const int q = l.RegionAt(half + row)) RegionCell(b, l, q);
        b.Line({Lit("</tr>")});
    }
}

}  // namespace

std::vector<ReplyStatement> BuildReplyPage(const EntryFormValues& v, ReplyFlavour flavour) {
    PageBuilder b(v, flavour);
    const BracketLayout layout(v.PoolSize);
    Head(b);
    HeadingTable(b);
    Separator(b);
    b.Line({Lit("<table border=\""), Fld("BORDERSIZE"), Lit("\" cellpadding=\""), Fld("CELLPADDING"),
            Lit("\" cellspacing=\""), Fld("CELLSPACING"), Lit("\" width=\"100%\">")});
    // The style is posted, so both tables go into the script and the post selects one. The pool
    // size is not: the rows and columns are fixed when the script is generated.
    b.If({"BRACKETSTYLE", "D", false}, [&] { DoubleSided(b, layout, v.PoolSize); },
         [&] { SingleSided(b, layout, v.PoolSize); });
    b.Line({Lit("</table>")});
    Separator(b);
    b.Line({Lit("<span class=\"footer\">"), b.Hosted() ? Fld("FOOTER") : Lit(v.FooterCredit), Lit("</span>")});
    b.Line({Lit("</body>")});
    b.Line({Lit("</html>")});
    return b.Take();
}

}  // namespace zb
