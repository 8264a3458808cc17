#include "platform/StoredText.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QFile>
#include <QTextBoundaryFinder>

#include "model/Compose.h"
#include "model/Cp1252.h"
#include "model/StoredPath.h"

namespace zb {

namespace {

// Plain ASCII is the same in Windows-1252 and in Unicode: such text (most
// names and numbers) skips building a code-page encoder, which costs far
// more than the text itself when thousands of names cross the boundary.
bool Ascii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

}  // namespace

QString FromStored(std::string_view bytes) {
    // Through the code page's own table (every character is in the basic
    // plane): long lists convert many short texts, and a codec found by name
    // for each of them costs more than the list itself.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '&') {
            // A letter the code page lacks is held as its reference; it takes
            // more bytes than the one or two characters it becomes.
            if (const std::optional<StoredReference> r = StoredReferenceAt(bytes, i)) {
                // By hand: QString::fromUcs4 takes a U+FEFF for a byte order
                // mark and drops it.
                if (QChar::requiresSurrogates(r->cp)) {
                    *out++ = QChar(QChar::highSurrogate(r->cp));
                    *out++ = QChar(QChar::lowSurrogate(r->cp));
                } else {
                    *out++ = QChar(static_cast<char16_t>(r->cp));
                }
                i += r->size - 1;
                continue;
            }
        }
        *out++ = QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<std::uint8_t>(c))));
    }
    text.truncate(out - text.constData());
    return text;
}

namespace {

// Plain ASCII of one line is kept as it is.
bool AsciiLine(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x80; });
}

std::string Stored(const QString& text, bool oneLine) {
    // A letter the code page lacks is kept as its character reference, the
    // form FromStored shows as the letter again (model/Cp1252.h).
    std::u32string typed;
    typed.reserve(static_cast<std::size_t>(text.size()));
    for (const uint cp : text.toUcs4()) typed += static_cast<char32_t>(cp);
    return StoredFromLetters(typed, oneLine);
}

}  // namespace

std::string ToStored(const QString& text) {
    if (AsciiLine(text)) {
        const QByteArray b = text.toLatin1();
        return std::string(b.constData(), static_cast<std::size_t>(b.size()));
    }
    return Stored(text, true);
}

std::string ToStoredLines(const QString& text) {
    if (Ascii(text)) {
        const QByteArray b = text.toLatin1();
        return std::string(b.constData(), static_cast<std::size_t>(b.size()));
    }
    return Stored(text, false);
}

QString FromStoredPath(const StoredPath& stored, std::source_location site) {
    const std::string utf8 = StoredPathToUtf8(stored, site);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

namespace {

// Whether a name's letters could reorder the sentence around it, or be
// reordered by it: right-to-left letters, their digits, direction controls.
bool TurnsTheSentence(const QString& name) {
    for (const char32_t cp : name.toUcs4()) {
        switch (QChar::direction(cp)) {
            case QChar::DirR: case QChar::DirAL: case QChar::DirAN: case QChar::DirRLE: case QChar::DirRLO:
            case QChar::DirLRE: case QChar::DirLRO: case QChar::DirPDF: case QChar::DirRLI: case QChar::DirLRI:
            case QChar::DirFSI: case QChar::DirPDI: return true;
            default: break;
        }
    }
    return false;
}

// Its first letters, "...", its last ones, cut between letters.
QString CutToOneLine(const QString& name) {
    std::vector<qsizetype> starts;
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, name);
    for (qsizetype at = 0; at >= 0 && at < name.size(); at = letters.toNextBoundary()) starts.push_back(at);
    if (starts.size() <= kOneLineMost) return name;
    return name.left(starts[kOneLineHead]) + QStringLiteral("...") + name.mid(starts[starts.size() - kOneLineTail]);
}

QString ShownName(const MessageText::Piece& piece) {
    const std::string& native = piece.path.native();
    QString name = QString::fromUtf8(native.data(), static_cast<qsizetype>(native.size()));
    // A line break in a name would start a line of the message of its own:
    // it shows as a mark, as every control does.
    for (QChar& c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            c = QLatin1Char('?');
    }
    if (piece.shown == PathShown::OneLine) name = CutToOneLine(name);
    if (!TurnsTheSentence(name)) return name;
    return QChar(0x2068) + name + QChar(0x2069);
}

}  // namespace

QString FromMessage(const MessageText& text) {
    QString shown;
    for (const MessageText::Piece& piece : text.Pieces()) shown += piece.isPath ? ShownName(piece) : FromStored(piece.stored);
    return shown;
}

QString FromNativePath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

std::filesystem::path ToNativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

StoredPath ToStoredPath(const QString& path) {
    const QByteArray utf8 = path.toUtf8();
    return StoredPathFromUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace zb
