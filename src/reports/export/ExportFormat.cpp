/*
 * Holds the export settings and writes single field values in the chosen format.
 * ExportOptions::From reads the settings, and UseUtf8 may then switch them to UTF-8 before any
 * field is written. FormatReportField appends one value to a line as fixed-width text, delimited
 * text or an XML element, using the width, quoting and tag that ExportField put in the column.
 * Text arrives in its stored form, where one letter can take several bytes, so loops and widths go
 * by letters.
 */
#include "reports/export/ExportFormat.h"

#include <utility>

#include "model/Cp1252.h"
#include "model/Text.h"
#include "shell/Settings.h"

namespace zb {

ExportType ExportTypeOf(char stored) {
    switch (stored) {
        case 'F': return ExportType::Fixed;
        case 'X': return ExportType::Xml;
        case 'E': return ExportType::Excel;
        // Unknown letters read as Delimited, and so does the 'D' that StoredExportType writes.
        default: return ExportType::Delimited;
    }
}

char StoredExportType(ExportType type) {
    switch (type) {
        case ExportType::Fixed: return 'F';
        case ExportType::Xml: return 'X';
        case ExportType::Excel: return 'E';
        case ExportType::Delimited: break;
    }
    return 'D';
}

std::string ExportExtension(ExportType type) {
    switch (type) {
        case ExportType::Xml: return "xml";
        case ExportType::Excel: return "xls";
        default: return "txt";
    }
}

ExportOptions ExportOptions::From(const Settings& settings) {
    ExportOptions o;
    o.Type = ExportTypeOf(settings.PrefExportType.First());
    o.Delimiter = settings.ExportFieldDelimiterText();
    o.Qualifier = settings.ExportTextSeparatorText();
    return o;
}

void ExportOptions::UseUtf8() {
    // The guard makes a second call harmless; converting twice would garble a delimiter outside
    // ASCII. XML needs no conversion because its text is written in ASCII with numeric references,
    // so Type must be set before this call.
    if (Utf8 || Type == ExportType::Xml) return;
    Utf8 = true;
    Delimiter = Cp1252ToUtf8(Delimiter);
    Qualifier = Cp1252ToUtf8(Qualifier);
}

// Letters become upper case and other characters underscores: "Info 1: A" gives INFO_1__A, "1st"
// gives _1ST, and an empty text gives a lone underscore.
std::string MakeTagName(std::string_view text) {
    std::string tag;
    tag.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); i += StoredLetterSize(text, i)) {
        const char c = AsciiUpperChar(text[i]);  // a reference starts with "&": one underscore
        const bool nameChar = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        tag.push_back(nameChar ? c : '_');
    }
    // A name starts with a letter or an underscore.
    if (tag.empty() || (tag[0] >= '0' && tag[0] <= '9') || tag[0] == '-' || tag[0] == '.') tag.insert(0, "_");
    return tag;
}

std::string XmlText(std::string_view stored) {
    std::string out;
    out.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); i += StoredLetterSize(stored, i)) {
        // Works on the decoded letter, so a stored reference is written as one character and its
        // "&" is not escaped again; é comes out as &#233;.
        const char32_t cp = StoredLetterAt(stored, i);
        if (cp == '&') {
            out += "&amp;";
        } else if (cp == '<') {
            out += "&lt;";
        } else if (cp == '>') {
            out += "&gt;";
        } else if (cp < 0x80) {
            if ((cp < 0x20 && cp != '\t' && cp != '\r' && cp != '\n') || cp == 0x7F) continue;
            out.push_back(static_cast<char>(cp));
        } else {
            if (cp < 0xA0) continue;  // the code page's unassigned bytes: control characters
            out += "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";";
        }
    }
    return out;
}

namespace {

bool Holds(std::string_view value, std::string_view part) {
    // An empty part would be found in every value, so without this test an empty delimiter would
    // force quotes everywhere.
    return !part.empty() && value.find(part) != std::string_view::npos;
}

// Doubles each quote inside the value: a"b becomes "a""b". The quote must not be empty, or the
// loop would match without moving on.
std::string Quoted(std::string_view value, const std::string& quote) {
    std::string out = quote;
    for (std::size_t i = 0; i < value.size();) {
        if (value.compare(i, quote.size(), quote) == 0) {
            out += quote + quote;
            i += quote.size();
        } else {
            out.push_back(value[i++]);
        }
    }
    return out + quote;
}

}  // namespace

std::string FormatReportField(std::string line, std::string_view value, bool quoted, int width,
                              std::string_view tag, const ExportOptions& options) {
    // Declared outside the if because value becomes a view of it and is read until the end.
    std::string blanks;
    if (Trim(value) == "&nbsp;") {
        blanks.assign(static_cast<std::size_t>(width > 0 ? width : 0), ' ');
        value = blanks;
    }
    // Quoting works on the text as written, so a qualifier is never found
    // inside a letter.
    const bool utf8 = options.Utf8 && options.Type != ExportType::Xml;
    const std::string written = utf8 ? StoredToUtf8(value) : std::string();
    const std::string_view text = utf8 ? std::string_view(written) : value;
    switch (options.Type) {
        case ExportType::Fixed: {
            line += text;
            // Counts stored letters, not written bytes, so a two-byte UTF-8 letter fills one
            // place. A value longer than the width is written whole.
            const std::size_t letters = StoredLetterCount(value);
            if (width > 0 && letters < static_cast<std::size_t>(width))
                line.append(static_cast<std::size_t>(width) - letters, ' ');
            break;
        }
        case ExportType::Delimited:
        case ExportType::Excel: {
            const std::string_view v = Trim(text);
            // Without a qualifier, values that cannot stand bare still get double quotes: with a
            // comma delimiter, Smith, J is written "Smith, J" while Smith stays plain.
            const std::string quote = options.Qualifier.empty() ? std::string("\"") : options.Qualifier;
            const bool mustQuote = Holds(v, options.Delimiter) || Holds(v, quote) ||
                                   v.find_first_of("\r\n") != std::string_view::npos;
            if (mustQuote || (quoted && !options.Qualifier.empty()))
                line += Quoted(v, quote);
            else
                line += v;
            break;
        }
        case ExportType::Xml: {
            const std::string name = MakeTagName(tag);
            line += "<" + name + ">" + XmlText(Trim(value)) + "</" + name + ">";
            break;
        }
    }
    return line;
}

ReportColumn ExportField(std::string caption, std::string tag, int width, bool quoted) {
    ReportColumn c;
    c.ExportCaption = std::move(caption);
    c.ExportTag = std::move(tag);
    c.ExportWidth = width;
    c.ExportQuoted = quoted;
    return c;
}

}  // namespace zb
