#include "platform/PdfDocumentWriter.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QPageSize>
#include <QRawFont>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <zlib.h>

#include "model/Cp1252.h"
#include "platform/PaperQt.h"
#include "platform/StoredText.h"
#include "platform/TrueTypeSubset.h"

namespace zb {

QByteArray ReadFontTable(const QRawFont& font, const char* tag) { return font.fontTable(tag); }

QPageLayout PdfPageLayout(const PaperPage& page) {
    const double shortSide = std::min(page.width, page.height) / 20.0;
    const double longSide = std::max(page.width, page.height) / 20.0;
    return QPageLayout(QPageSize(QSizeF(shortSide, longSide), QPageSize::Point, QString(), QPageSize::ExactMatch),
                       page.orientation == PaperOrientation::Landscape ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

namespace {

// Numbers as PDF writes them: at most four decimals, no trailing zeros.
void AppendNumber(std::string& out, double value) {
    long long scaled = std::llround(value * 10000.0);
    if (scaled < 0) {
        out += '-';
        scaled = -scaled;
    }
    char buffer[24];
    char* end = buffer + sizeof buffer;
    char* p = end;
    long long whole = scaled / 10000;
    int fraction = static_cast<int>(scaled % 10000);
    if (fraction != 0) {
        int digits = 4;
        while (fraction % 10 == 0) fraction /= 10, --digits;
        for (int i = 0; i < digits; ++i) *--p = static_cast<char>('0' + fraction % 10), fraction /= 10;
        *--p = '.';
    }
    do {
        *--p = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    out.append(p, static_cast<std::size_t>(end - p));
}

void AppendInt(std::string& out, long long value) {
    char buffer[24];
    char* end = buffer + sizeof buffer;
    char* p = end;
    const bool negative = value < 0;
    unsigned long long v = negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (negative) *--p = '-';
    out.append(p, static_cast<std::size_t>(end - p));
}

void AppendHex4(std::string& out, unsigned value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

// A colour number as the three components PDF takes.
void AppendColor(std::string& out, std::int32_t color) {
    for (int shift = 0; shift <= 16; shift += 8) {
        AppendNumber(out, ((color >> shift) & 0xFF) / 255.0);
        out += ' ';
    }
}

// A name for a PDF name object: only the characters that need no escape.
std::string PdfName(const std::string& name, std::size_t fallbackIndex) {
    std::string out;
    for (const char c : name) {
        const bool plain = c > ' ' && c < 127 && std::string_view("()<>[]{}/%#").find(c) == std::string_view::npos;
        if (plain) out += c;
    }
    return out.empty() ? "Font" + std::to_string(fallbackIndex) : out;
}

// The PostScript name from the font's 'name' table, empty when it has none.
std::string PostScriptName(std::string_view name) {
    auto u16 = [&](std::size_t at) {
        return static_cast<unsigned>((static_cast<std::uint8_t>(name[at]) << 8) | static_cast<std::uint8_t>(name[at + 1]));
    };
    if (name.size() < 6) return {};
    const unsigned count = u16(2), storage = u16(4);
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t rec = 6 + i * 12;
        if (rec + 12 > name.size()) break;
        const unsigned platform = u16(rec), nameId = u16(rec + 6), length = u16(rec + 8), offset = u16(rec + 10);
        if (nameId != 6 || storage + offset + length > name.size()) continue;
        std::string out;
        if (platform == 3 || platform == 0) {
            for (unsigned k = 0; k + 1 < length; k += 2) out += static_cast<char>(u16(storage + offset + k) & 0x7F);
        } else {
            out = std::string(name.substr(storage + offset, length));
        }
        return out;
    }
    return {};
}

std::string_view View(const QByteArray& bytes) {
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
std::string ToStd(const QByteArray& bytes) { return std::string(View(bytes)); }

// Deflates the document's streams with one compressor, set up once: a
// compressor made for each page cost more than deflating the page. Level 1
// writes a long report several times faster than the default and hardly
// larger.
class Deflater {
public:
    Deflater() { ready_ = deflateInit(&stream_, 1) == Z_OK; }
    ~Deflater() {
        if (ready_) deflateEnd(&stream_);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    bool Deflate(const std::string& in, std::string& out) {
        if (!ready_ || deflateReset(&stream_) != Z_OK) return false;
        out.resize(deflateBound(&stream_, static_cast<uLong>(in.size())));
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        stream_.avail_in = static_cast<uInt>(in.size());
        stream_.next_out = reinterpret_cast<Bytef*>(out.data());
        stream_.avail_out = static_cast<uInt>(out.size());
        if (deflate(&stream_, Z_FINISH) != Z_STREAM_END) return false;
        out.resize(stream_.total_out);
        return true;
    }

private:
    z_stream stream_{};
    bool ready_ = false;
};

// A face embedded once, whatever the sizes it is drawn in.
struct Face {
    std::string name;  // PostScript name, fit for a PDF name
    std::map<std::string, QByteArray> owned;
    TrueTypeTables tables;  // views of `owned`
    TrueTypeMetrics metrics;
    std::vector<double> widths;              // per glyph, in thousandths of the size
    std::map<std::uint16_t, char16_t> text;  // glyph -> the character it was drawn for
    std::set<std::uint16_t> used;
};

// A paper font as drawn: its face, size, and each stored byte's glyph and
// advance as Qt measures it, found when the byte is first drawn.
struct DrawnFont {
    std::size_t face = 0;
    int size = 0;  // pixels, one per twip
    double ascent = 0;
    bool strikeOut = false;
    double lineWidth = 0;
    std::unique_ptr<QFontMetricsF> metrics;
    QRawFont raw;
    struct Glyph {
        bool known = false;
        bool drawn = false;  // its character is in the face's text map
        std::uint16_t id = 0;
        double advance = 0;
    };
    std::array<Glyph, 256> glyphs{};
    // Per byte pair, NaN until measured; a row for each first byte drawn.
    std::array<std::unique_ptr<std::array<float, 256>>, 256> kerning;
};

constexpr double kSlack = 0.25;  // twips a glyph may stray from where Qt puts it
// Qt's tab stops on a 1440-dpi device: 80 pixels at 96 dpi, scaled.
constexpr double kTabStop = 80.0 * 1440 / 96;

class Writer {
public:
    Writer(const ReportDocument& doc, const FontTableReader& readTable) : doc_(doc), readTable_(readTable) {
        fonts_.resize(doc.fonts.size());
    }

    std::optional<std::string> Write() {
        out_.reserve(1 << 20);
        out_ += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
        offsets_.assign(6, 0);  // 1 catalog, 2 page tree, 3 information, 4 graphics state, 5 resources
        std::vector<int> pages;
        for (const PaperPage& page : doc_.pages) {
            const int pageId = WritePage(page);
            if (pageId == 0) return std::nullopt;
            pages.push_back(pageId);
        }
        std::vector<int> fontIds;
        for (std::size_t f = 0; f < faces_.size(); ++f) {
            const int id = WriteFace(faces_[f]);
            if (id == 0) return std::nullopt;
            fontIds.push_back(id);
        }

        StartObject(5);
        out_ += "<< /ExtGState << /GS0 4 0 R >> /Font <<";
        for (std::size_t f = 0; f < fontIds.size(); ++f) {
            out_ += " /F";
            AppendInt(out_, static_cast<long long>(f));
            out_ += ' ';
            AppendInt(out_, fontIds[f]);
            out_ += " 0 R";
        }
        out_ += " >> >>\nendobj\n";
        StartObject(4);
        out_ += "<< /Type /ExtGState /SA true >>\nendobj\n";
        StartObject(3);
        out_ += "<< /Title <FEFF";
        const QString title = FromStored(doc_.title);
        for (const QChar c : title) AppendHex4(out_, c.unicode());
        out_ += "> /Creator (Zembrook) /CreationDate (D:";
        out_ += QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toStdString();
        out_ += "Z) >>\nendobj\n";
        StartObject(2);
        out_ += "<< /Type /Pages /Kids [";
        for (const int id : pages) {
            AppendInt(out_, id);
            out_ += " 0 R ";
        }
        out_ += "] /Count ";
        AppendInt(out_, static_cast<long long>(pages.size()));
        out_ += " >>\nendobj\n";
        StartObject(1);
        out_ += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";

        const std::size_t xref = out_.size();
        out_ += "xref\n0 ";
        AppendInt(out_, static_cast<long long>(offsets_.size()));
        out_ += "\n0000000000 65535 f \n";
        for (std::size_t i = 1; i < offsets_.size(); ++i) {
            char line[24];
            std::snprintf(line, sizeof line, "%010zu 00000 n \n", offsets_[i]);
            out_ += line;
        }
        out_ += "trailer\n<< /Size ";
        AppendInt(out_, static_cast<long long>(offsets_.size()));
        out_ += " /Root 1 0 R /Info 3 0 R >>\nstartxref\n";
        AppendInt(out_, static_cast<long long>(xref));
        out_ += "\n%%EOF\n";
        return std::move(out_);
    }

private:
    int NewObject() {
        offsets_.push_back(0);
        return static_cast<int>(offsets_.size() - 1);
    }
    void StartObject(int id) {
        offsets_[static_cast<std::size_t>(id)] = out_.size();
        AppendInt(out_, id);
        out_ += " 0 obj\n";
    }
    // A stream object of the bytes, deflated; `extra` goes into its dictionary.
    bool WriteStream(int id, const std::string& bytes, const std::string& extra = {}) {
        if (!deflater_.Deflate(bytes, deflated_)) return false;
        StartObject(id);
        out_ += "<< /Length ";
        AppendInt(out_, static_cast<long long>(deflated_.size()));
        out_ += " /Filter /FlateDecode";
        out_ += extra;
        out_ += " >>\nstream\n";
        out_ += deflated_;
        out_ += "\nendstream\nendobj\n";
        return true;
    }

    // The page and its content; 0 when a font cannot be drawn here.
    int WritePage(const PaperPage& page) {
        const QRect box = PdfPageLayout(page).fullRectPoints();
        content_.clear();
        content_ += "/GS0 gs 0.05 0 0 -0.05 0 ";
        AppendInt(content_, box.height());
        content_ += " cm 2 j\n";
        state_ = PageState{};
        for (const PaperOp& op : page.ops) {
            switch (op.kind) {
                case PaperOpKind::Text:
                    if (!DrawText(op)) return 0;
                    break;
                case PaperOpKind::Fill:
                    SetFill(op.color);
                    AppendBox(op);
                    content_ += "f\n";
                    break;
                case PaperOpKind::Line:
                    if (op.penStyle == PenStyle::None) break;
                    SetPen(op.color, std::max(1, op.penWidth), op.penStyle, 2);
                    AppendInt(content_, op.x1);
                    content_ += ' ';
                    AppendInt(content_, op.y1);
                    content_ += " m ";
                    AppendInt(content_, op.x2);
                    content_ += ' ';
                    AppendInt(content_, op.y2);
                    content_ += " l S\n";
                    break;
                case PaperOpKind::Rectangle: {
                    const bool filled = op.fillColor >= 0, stroked = op.penStyle != PenStyle::None;
                    if (!filled && !stroked) break;
                    if (filled) SetFill(op.fillColor);
                    if (stroked) SetPen(op.color, std::max(1, op.penWidth), op.penStyle, 2);
                    AppendBox(op);
                    content_ += filled && stroked ? "B\n" : filled ? "f\n" : "S\n";
                    break;
                }
            }
        }
        const int contentId = NewObject();
        if (!WriteStream(contentId, content_)) return 0;
        const int pageId = NewObject();
        StartObject(pageId);
        out_ += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
        AppendInt(out_, box.width());
        out_ += ' ';
        AppendInt(out_, box.height());
        out_ += "] /Resources 5 0 R /Contents ";
        AppendInt(out_, contentId);
        out_ += " 0 R >>\nendobj\n";
        return pageId;
    }

    void AppendBox(const PaperOp& op) {
        AppendInt(content_, std::min(op.x1, op.x2));
        content_ += ' ';
        AppendInt(content_, std::min(op.y1, op.y2));
        content_ += ' ';
        AppendInt(content_, std::abs(static_cast<long long>(op.x2) - op.x1));
        content_ += ' ';
        AppendInt(content_, std::abs(static_cast<long long>(op.y2) - op.y1));
        content_ += " re ";
    }

    void SetFill(std::int32_t color) {
        if (color == state_.fill) return;
        state_.fill = color;
        AppendColor(content_, color);
        content_ += "rg\n";
    }

    // The pen as Qt's PDF writer strokes it: its dashes in pen widths.
    void SetPen(std::int32_t color, double width, PenStyle style, int cap) {
        if (color != state_.stroke) {
            state_.stroke = color;
            AppendColor(content_, color);
            content_ += "RG\n";
        }
        if (width != state_.width) {
            state_.width = width;
            AppendNumber(content_, width);
            content_ += " w\n";
        }
        if (cap != state_.cap) {
            state_.cap = cap;
            AppendInt(content_, cap);
            content_ += " J\n";
        }
        const double dash = style == PenStyle::Dash ? 4 : style == PenStyle::Dot ? 1 : 0;
        if (dash != state_.dash || (dash != 0 && width != state_.dashWidth)) {
            state_.dash = dash;
            state_.dashWidth = width;
            if (dash == 0) {
                content_ += "[] 0 d\n";
            } else {
                content_ += '[';
                AppendNumber(content_, dash * width);
                content_ += ' ';
                AppendNumber(content_, 2 * width);
                content_ += "] 0 d\n";
            }
        }
    }

    // The font of a paper font index, set up when first drawn; null when
    // the writer cannot embed it.
    DrawnFont* Font(std::int32_t index) {
        DrawnFont& font = fonts_[static_cast<std::size_t>(index)];
        if (font.metrics) return &font;
        const PaperFont& paper = doc_.fonts[static_cast<std::size_t>(index)];
        const QFont qfont = PaperQFont(paper);
        font.raw = QRawFont::fromFont(qfont);
        if (!font.raw.isValid()) return nullptr;
        // One face for every size and strike of the same font file; its
        // tables are read once.
        const QByteArray head = readTable_(font.raw, "head");
        const QByteArray names = readTable_(font.raw, "name");
        const QByteArray os2 = readTable_(font.raw, "OS/2");
        if (Synthesized(paper, View(head), View(os2))) return nullptr;
        // A variable font's tables hold its default instance's outlines
        // only; Qt's writer draws the instance asked for.
        if (!readTable_(font.raw, "fvar").isEmpty()) return nullptr;
        const std::string name = PostScriptName(View(names));
        const std::string key = name + '\0' + ToStd(head);
        auto known = faceOfKey_.find(key);
        if (known == faceOfKey_.end()) {
            Face face;
            for (const char* tag : kTrueTypeRequiredTables) {
                const QByteArray& table = face.owned[tag] = readTable_(font.raw, tag);
                if (table.isEmpty()) return nullptr;  // PostScript outlines, or no font file at all
            }
            for (const char* tag : kTrueTypeHintTables) face.owned[tag] = readTable_(font.raw, tag);
            face.owned["post"] = readTable_(font.raw, "post");
            face.owned["OS/2"] = os2;
            for (const auto& [tag, table] : face.owned) face.tables[tag] = View(table);
            auto metrics = ReadTrueTypeMetrics(face.tables);
            if (!metrics) return nullptr;
            face.metrics = std::move(*metrics);
            face.widths.resize(face.metrics.advances.size());
            for (std::size_t g = 0; g < face.widths.size(); ++g) {
                face.widths[g] = std::round(face.metrics.advances[g] * 1000000.0 / face.metrics.unitsPerEm) / 1000.0;
            }
            face.name = PdfName(name, faces_.size());
            faces_.push_back(std::move(face));
            known = faceOfKey_.emplace(key, faces_.size() - 1).first;
        }
        font.face = known->second;
        font.size = qfont.pixelSize();
        font.metrics = std::make_unique<QFontMetricsF>(qfont);  // set up: drawn from now on
        font.ascent = font.metrics->ascent();
        font.strikeOut = paper.strikethru;
        font.lineWidth = font.metrics->lineWidth();
        return &font;
    }

    // A bold or italic that the face itself lacks, which Qt would make up.
    static bool Synthesized(const PaperFont& paper, std::string_view head, std::string_view os2) {
        const unsigned macStyle = head.size() >= 46 ? static_cast<std::uint8_t>(head[45]) : 0;
        unsigned weight = 400, selection = 0;
        if (os2.size() >= 64) {
            weight = static_cast<unsigned>((static_cast<std::uint8_t>(os2[4]) << 8) | static_cast<std::uint8_t>(os2[5]));
            selection = static_cast<std::uint8_t>(os2[63]);
        }
        if (paper.bold && !(macStyle & 1) && weight < 600) return true;
        return paper.italic && !(macStyle & 2) && !(selection & 1);
    }

    // The glyph of a stored byte; false when Qt would draw it from another face.
    bool GlyphOf(DrawnFont& font, std::uint8_t byte, DrawnFont::Glyph*& glyph) {
        glyph = &font.glyphs[byte];
        if (glyph->known) return true;
        const QString text(QChar(static_cast<char16_t>(Cp1252ToUnicode(byte))));
        const QList<quint32> ids = font.raw.glyphIndexesForString(text);
        if (ids.size() != 1 || ids[0] >= faces_[font.face].metrics.advances.size()) return false;
        // Qt draws a control character as the missing-glyph box; any other
        // character the face lacks it takes from another face.
        if (ids[0] == 0 && text[0].category() != QChar::Other_Control) return false;
        glyph->id = static_cast<std::uint16_t>(ids[0]);
        glyph->advance = font.metrics->horizontalAdvance(text);
        glyph->known = true;
        return true;
    }

    // The kerning Qt puts between two bytes: the pair's width less its characters'.
    double Kerning(DrawnFont& font, std::uint8_t a, std::uint8_t b) {
        auto& row = font.kerning[a];
        if (!row) {
            row = std::make_unique<std::array<float, 256>>();
            row->fill(std::numeric_limits<float>::quiet_NaN());
        }
        float& k = (*row)[b];
        if (std::isnan(k)) {
            QString pair(2, Qt::Uninitialized);
            pair[0] = QChar(static_cast<char16_t>(Cp1252ToUnicode(a)));
            pair[1] = QChar(static_cast<char16_t>(Cp1252ToUnicode(b)));
            k = static_cast<float>(font.metrics->horizontalAdvance(pair) - font.glyphs[a].advance -
                                   font.glyphs[b].advance);
        }
        return k;
    }

    bool DrawText(const PaperOp& op) {
        if (op.font < 0 || static_cast<std::size_t>(op.font) >= fonts_.size() || op.text.empty()) return true;
        // A letter the code page lacks is stored as its reference; the glyph
        // map here is the code page's, so Qt's writer draws the letter.
        for (std::size_t at = op.text.find("&#"); at != std::string::npos; at = op.text.find("&#", at + 2))
            if (StoredReferenceAt(op.text, at)) return false;
        DrawnFont* font = Font(op.font);
        if (!font) return false;
        Face& face = faces_[font->face];
        SetFill(op.color);
        content_ += "BT ";
        if (state_.font != op.font) {
            state_.font = op.font;
            content_ += "/F";
            AppendInt(content_, static_cast<long long>(font->face));
            content_ += ' ';
            AppendInt(content_, font->size);
            content_ += " Tf ";
        }
        const double baseline = op.y1 + font->ascent;
        content_ += "1 0 0 -1 ";
        AppendInt(content_, op.x1);
        content_ += ' ';
        AppendNumber(content_, baseline);
        content_ += " Tm [(";
        // Where Qt puts the next glyph and where the PDF reader would, in twips from the start.
        double wanted = 0, placed = 0;
        const std::size_t n = op.text.size();
        for (std::size_t i = 0; i < n; ++i) {
            const auto byte = static_cast<std::uint8_t>(op.text[i]);
            if (byte == '\t') {
                wanted = (std::floor(wanted / kTabStop) + 1) * kTabStop;
                continue;
            }
            DrawnFont::Glyph* glyph = nullptr;
            if (!GlyphOf(*font, byte, glyph)) return false;
            if (glyph->advance == 0) continue;  // line breaks and the soft hyphen: Qt draws nothing
            if (std::abs(placed - wanted) > kSlack) {
                const double shift = std::round((placed - wanted) * 1000.0 / font->size * 1000.0) / 1000.0;
                content_ += ')';
                AppendNumber(content_, shift);
                content_ += '(';
                placed -= shift * font->size / 1000.0;
            }
            face.used.insert(glyph->id);
            if (!glyph->drawn && glyph->id != 0) {
                // A glyph stands for the character first drawn with it; one
                // that also draws spaces for the space, so that text read
                // back breaks where it did (a face may give the no-break
                // space the space's glyph).
                glyph->drawn = true;
                const auto character = static_cast<char16_t>(Cp1252ToUnicode(byte));
                const auto it = face.text.emplace(glyph->id, character).first;
                if (character == u' ') it->second = character;
            }
            for (const char c : {static_cast<char>(glyph->id >> 8), static_cast<char>(glyph->id & 0xFF)}) {
                switch (c) {
                    case '(': case ')': case '\\': content_ += '\\'; content_ += c; break;
                    case '\r': content_ += "\\r"; break;
                    case '\n': content_ += "\\n"; break;
                    default: content_ += c;
                }
            }
            placed += face.widths[glyph->id] * font->size / 1000.0;
            wanted += glyph->advance;
            // Qt kerns the pair across what it draws nothing for (the soft
            // hyphen), not across a tab.
            for (std::size_t j = i + 1; j < n && op.text[j] != '\t'; ++j) {
                DrawnFont::Glyph* next = nullptr;
                if (!GlyphOf(*font, static_cast<std::uint8_t>(op.text[j]), next)) return false;
                if (next->advance == 0) continue;
                wanted += Kerning(*font, byte, static_cast<std::uint8_t>(op.text[j]));
                break;
            }
        }
        content_ += ")] TJ ET\n";
        if (font->strikeOut) {
            // As Qt strikes text: a third of the ascent above the baseline, whole twips wide.
            SetPen(op.color, font->lineWidth, PenStyle::Solid, 0);
            const double y = baseline - font->ascent / 3;
            AppendNumber(content_, std::floor(static_cast<double>(op.x1)));
            content_ += ' ';
            AppendNumber(content_, y);
            content_ += " m ";
            AppendNumber(content_, std::floor(op.x1 + wanted));
            content_ += ' ';
            AppendNumber(content_, y);
            content_ += " l S\n";
        }
        return true;
    }

    // The face's fonts, its subset and its text map; the Type0 font's number, 0 on failure.
    int WriteFace(Face& face) {
        const auto subset = SubsetTrueType(face.tables, face.used);
        if (!subset) return 0;
        const int type0 = NewObject(), cidFont = NewObject(), descriptor = NewObject(), file = NewObject(),
                  toUnicode = NewObject();
        // A subset's name begins with a tag of six capitals and "+": made
        // from the face's name and the glyphs kept, the same for the same
        // subset on every write, different for different ones.
        std::uint32_t hash = 2166136261u;
        for (const char c : face.name) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
        for (const std::uint16_t g : face.used) hash = (hash ^ g) * 16777619u;
        std::string subsetName;
        for (int i = 0; i < 6; ++i, hash /= 26) subsetName += static_cast<char>('A' + hash % 26);
        subsetName += '+' + face.name;

        StartObject(type0);
        out_ += "<< /Type /Font /Subtype /Type0 /BaseFont /" + subsetName + " /Encoding /Identity-H /DescendantFonts [";
        AppendInt(out_, cidFont);
        out_ += " 0 R] /ToUnicode ";
        AppendInt(out_, toUnicode);
        out_ += " 0 R >>\nendobj\n";

        StartObject(cidFont);
        out_ += "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + subsetName +
                " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor ";
        AppendInt(out_, descriptor);
        out_ += " 0 R /CIDToGIDMap /Identity /W [";
        int previous = -2;
        for (const std::uint16_t g : face.used) {
            if (g != previous + 1) {
                if (previous >= 0) out_ += "] ";
                AppendInt(out_, g);
                out_ += " [";
            } else {
                out_ += ' ';
            }
            AppendNumber(out_, face.widths[g]);
            previous = g;
        }
        if (previous >= 0) out_ += ']';
        out_ += "] >>\nendobj\n";

        const TrueTypeMetrics& m = face.metrics;
        auto units = [&](int v) { return v * 1000.0 / m.unitsPerEm; };
        StartObject(descriptor);
        out_ += "<< /Type /FontDescriptor /FontName /" + subsetName + " /Flags 4 /FontBBox [";
        for (const int v : {m.xMin, m.yMin, m.xMax, m.yMax}) {
            AppendNumber(out_, units(v));
            out_ += ' ';
        }
        out_ += "] /ItalicAngle 0 /Ascent ";
        AppendNumber(out_, units(m.ascent));
        out_ += " /Descent ";
        AppendNumber(out_, units(m.descent));
        out_ += " /CapHeight ";
        AppendNumber(out_, units(m.ascent));
        out_ += " /StemV 80 /FontFile2 ";
        AppendInt(out_, file);
        out_ += " 0 R >>\nendobj\n";

        std::string length1 = " /Length1 ";
        AppendInt(length1, static_cast<long long>(subset->size()));
        if (!WriteStream(file, *subset, length1)) return 0;

        std::string cmap =
            "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
            "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
            "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
            "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        std::size_t left = face.text.size();
        auto it = face.text.begin();
        while (left > 0) {
            const std::size_t block = std::min<std::size_t>(left, 100);
            AppendInt(cmap, static_cast<long long>(block));
            cmap += " beginbfchar\n";
            for (std::size_t i = 0; i < block; ++i, ++it) {
                cmap += '<';
                AppendHex4(cmap, it->first);
                cmap += "> <";
                AppendHex4(cmap, it->second);
                cmap += ">\n";
            }
            cmap += "endbfchar\n";
            left -= block;
        }
        cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        if (!WriteStream(toUnicode, cmap)) return 0;
        return type0;
    }

    // What the page's content last set; -1 and 0 for nothing set yet.
    struct PageState {
        std::int32_t fill = 0, stroke = 0;  // black, as a page starts
        double width = 1;
        int cap = 0;
        double dash = 0, dashWidth = 0;
        std::int32_t font = -1;
    };

    const ReportDocument& doc_;
    const FontTableReader& readTable_;
    std::vector<DrawnFont> fonts_;
    std::vector<Face> faces_;
    std::map<std::string, std::size_t> faceOfKey_;
    std::vector<std::size_t> offsets_;
    PageState state_;
    std::string out_, content_, deflated_;
    Deflater deflater_;
};

}  // namespace

std::optional<std::string> DirectPdfBytes(const ReportDocument& doc, const FontTableReader& readTable) {
    return Writer(doc, readTable).Write();
}

}  // namespace zb
