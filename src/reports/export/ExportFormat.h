// The four forms of an export file and how one field is written in each:
// delimited text, fixed-width text, XML and spreadsheet text (tab-delimited).
#pragma once

#include <string>
#include <string_view>

#include "reports/framework/ReportContent.h"

namespace zb {

class Settings;

enum class ExportType { Delimited, Fixed, Xml, Excel };

// The settings a run writes with, as the export options left them.
struct ExportOptions {
    ExportType Type = ExportType::Delimited;
    std::string Delimiter = ",";   // between fields (D and E)
    std::string Qualifier = "\"";  // around text fields (D and E); empty for none
    // A text file (D, F, E) is written in the code page until a value holds a
    // letter the code page lacks; then the whole file is UTF-8 with a byte
    // order mark, the delimiter and qualifier in UTF-8 too, fixed widths
    // counted in letters.
    bool Utf8 = false;

    // "D", "F", "X" or "E" of PrefExportType; anything else reads as "D".
    static ExportOptions From(const Settings& settings);
    bool Delimits() const { return Type == ExportType::Delimited || Type == ExportType::Excel; }
    // Switches a text file to UTF-8.
    void UseUtf8();
};

ExportType ExportTypeOf(char stored);
char StoredExportType(ExportType type);
// "xml", "xls" or "txt".
std::string ExportExtension(ExportType type);

// The tag form of a text: blanks become underscores, letters upper case.
// Anything an XML name cannot hold becomes an underscore too, so a tag
// made of a round or report name always gives a well-formed file.
std::string MakeTagName(std::string_view text);

// XML character data of stored text: & < > as entity references, every
// character outside ASCII as a numeric character reference of its code
// point, control characters other than tab, CR and LF left out.
std::string XmlText(std::string_view stored);

// FormatReportField: the line with one more field in the form of `options`;
// `value` is stored text, written in the file's encoding.
// Delimited and spreadsheet fields are trimmed; a text field takes the
// qualifier, and any value that holds the delimiter, the qualifier or a line
// break is quoted (with a double quote when the qualifier is empty), a
// qualifier inside it doubled, as spreadsheets read it. Fixed-width fields
// are padded with blanks to `width` letters so every record has the same length.
// XML fields are the tagged, trimmed value. The formatter adds no delimiter.
std::string FormatReportField(std::string line, std::string_view value, bool quoted, int width,
                              std::string_view tag, const ExportOptions& options);

// An export field of a record: its caption, tag, width and whether it is text.
ReportColumn ExportField(std::string caption, std::string tag, int width, bool quoted);

}  // namespace zb
