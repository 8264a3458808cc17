// Posts of the pick-entry page to a generated entry script: the script's
// inputs for a pool size, the form as the page sends it, its URL encoding,
// and the pieces of a data file and a reply page.
#pragma once

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "web/EntryScript.h"
#include "support/StoredPathBytes.h"

namespace zbtest {

// These values, the posted fields of EntryPostForm and the lines of EntryPostHeader describe the
// same pool. A label or flag changed in one has to be changed in the others, or the comparisons
// stop matching.
inline zb::EntryScriptInputs EntryPostInputs(int poolSize, const std::string& dataPath, const std::string& dataFile) {
    zb::EntryScriptInputs in;
    // This is a whole "#!" line with blanks at both ends, not a bare path to the interpreter.
    in.PerlBinPath = zbtest::StoredPathOfBytes("  #!/usr/bin/perl  ");
    in.DataPath = zbtest::StoredPathOfBytes(dataPath);
    in.DataFile = zbtest::StoredPathOfBytes(dataFile);
    zb::EntryFormValues& v = in.Form;
    v.PoolSize = poolSize;
    v.PoolType = "1";
    v.TeamSize = std::to_string(poolSize);
    v.Quadrant = {"East", "West", "South", "Midwest"};
    v.IncludeTies = true;
    v.PlayerIdLabel = "Name";
    v.InfoLabel = {"E-Mail", "Phone", "Office", "Paid", "Mailed"};
    // Element 0 belongs to PLAYERINFO1. The first four fields are included and the first three
    // required, the same limits that EntryPostForm's loop uses for INC and REQ.
    v.InfoIncluded = {true, true, true, true, false};
    v.InfoRequired = {true, true, true, false, false};
    // The text differs from the posted FOOTER, so a reply page shows which of the two was used.
    v.FooterCredit = "Powered by <a href=mailto:boss@example.org>The Boss</a> using Zembrook 2002";
    return in;
}

using EntryPostFields = std::vector<std::pair<std::string, std::string>>;

// Game g's pick is slot g % 64, so every key shows which field it came from.
inline EntryPostFields EntryPostForm(int poolSize) {
    // Some values are chosen to be awkward: blanks around a region's name, an ampersand in the
    // title, and a single byte above 127 in "Midw\xE9st" that has to pass through the encoding
    // unchanged.
    EntryPostFields f = {{"VALID", std::string(zb::kEntryValidityNumber)},
                         {"VERSION", "2002"},
                         {"POOLSIZE", std::to_string(poolSize)},
                         {"POOLTYPE", "1"},
                         {"TEAMSIZE", std::to_string(poolSize)},
                         {"QUADRANT1", "East"},
                         {"QUADRANT2", "West"},
                         {"QUADRANT3", "South"},
                         {"QUADRANT4", "Midwest"},
                         {"QUADRANT1CENTER", " East "},
                         {"QUADRANT2CENTER", " West "},
                         {"QUADRANT3CENTER", "South"},
                         {"QUADRANT4CENTER", "Midw\xE9st"},
                         {"PLAYERIDLAB", "Name"},
                         {"INCLUDETIES", "Y"},
                         {"TITLE", "Office Pool & Co"},
                         {"TOURNEYNAME", "Spring Tournament"},
                         {"TITLESTYLE", ".title {FONT-SIZE: 21px;FONT-FAMILY: 'Times New Roman';}"},
                         {"ROUTEUSING", "0"},
                         {"INSTRUCTIONS1", "Pick every game"},
                         {"INSTRUCTIONS2", "Good luck"},
                         {"HORIZLINE", "Y"},
                         {"HORIZLINESIZE", "2"},
                         {"HORIZLINECOLOR", "#000080"},
                         {"BRACKETSTYLE", "S"},
                         {"PRINTREGIONS", "Y"},
                         {"BORDERSIZE", "1"},
                         {"CELLSPACING", "0"},
                         {"CELLPADDING", "2"},
                         {"COMMENTS", "Y"},
                         {"COMMENTS1", "First"},
                         {"COMMENTS2", "Second"},
                         {"COMMENTS3", "Third"},
                         {"FOOTER", "posted footer"}};
    for (int i = 1; i <= 5; ++i) {
        const std::string n = "PLAYERINFO" + std::to_string(i);
        static const char* labels[] = {"E-Mail", "Phone", "Office", "Paid", "Mailed"};
        f.push_back({n + "LAB", labels[i - 1]});
        f.push_back({n + "REQ", i <= 3 ? "Y" : "N"});
        f.push_back({n + "INC", i <= 4 ? "Y" : "N"});
    }
    for (int r = 1; r <= 6; ++r) f.push_back({"ROUND" + std::to_string(r) + "NAME", "Round " + std::to_string(r)});
    f.push_back({"CHAMPIONNAME", "Champion"});
    // All 64 teams are posted whatever the pool size, and so are all 63 picks below; a smaller
    // pool uses only part of them.
    for (int t = 1; t <= 64; ++t) f.push_back({"TEAM" + std::to_string(t), "Team" + std::to_string(t)});
    // A pool of 64 has 32 first-round lines with two teams on each, joined by a break. Smaller
    // pools have one line per team, so 16 teams give 16 lines.
    const int versus = poolSize == 64 ? 32 : poolSize;
    for (int n = 1; n <= versus; ++n)
        f.push_back({"VERSUS" + std::to_string(n), "Line " + std::to_string(n) + (poolSize == 64 ? "<br> Other" : "")});
    for (int g = 1; g <= 63; ++g) f.push_back({"PICK" + std::to_string(g), std::to_string(g % 64)});
    f.insert(f.end(), {{"PLAYERID", "Pat Smith"},
                       {"PLAYERINFO1", "pat@example.org"},
                       {"PLAYERINFO2", "555-0100"},
                       {"PLAYERINFO3", "Room 4"},
                       {"PLAYERINFO4", "Y"},
                       {"PLAYERINFO5", "D"},
                       {"TIEBREAKER", "142"},
                       {"PLAYERCOMMENT", "Go team"}});
    return f;
}

// Sets (or adds) a field; `remove` drops it, as an unticked box is not sent.
inline void EntryPostSet(EntryPostFields& f, const std::string& name, const std::string& value, bool remove = false) {
    // Only the first field of that name is touched, and a replaced value keeps its place in the
    // post.
    for (auto it = f.begin(); it != f.end(); ++it) {
        if (it->first != name) continue;
        if (remove) {
            // Erasing invalidates the iterator, so the loop must not go on; the return below
            // leaves it at once.
            f.erase(it);
        } else {
            it->second = value;
        }
        return;
    }
    // Removing a name that is not in the form changes nothing; only a set adds the field, at the
    // end.
    if (!remove) f.push_back({name, value});
}

// Form encoding: "Office Pool & Co" becomes "Office+Pool+%26+Co". The equals sign is written after
// each name even when its value is empty, and pairs are joined by "&" with none at the ends.
inline std::string EntryPostEncode(const EntryPostFields& f) {
    static const char* hex = "0123456789ABCDEF";
    std::string body;
    for (const auto& [name, value] : f) {
        if (!body.empty()) body += '&';
        for (const std::string* part : {&name, &value}) {
            for (char ch : *part) {
                // The cast comes first because isalnum is undefined for negative values and the
                // shifts need 0-255. The byte 0xE9 gives 14 and 9, written as "%E9".
                const auto c = static_cast<unsigned char>(ch);
                if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '*') {
                    body += ch;
                } else if (c == ' ') {
                    body += '+';
                } else {
                    body += '%';
                    body += hex[c >> 4];
                    body += hex[c & 15];
                }
            }
            if (part == &name) body += '=';
        }
    }
    return body;
}

// The CGI output after its header.
inline std::string EntryPostPage(const std::string& cgiOut) {
    // The header ends at the first empty line, written with bare line feeds. Output without one
    // gives an empty page, so a script that failed early shows up as no page at all.
    const std::size_t at = cgiOut.find("\n\n");
    return at == std::string::npos ? std::string() : cgiOut.substr(at + 2);
}

// Lines split at CR LF; a text not ending with CR LF keeps its tail as a line.
inline std::vector<std::string> EntryPostLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "a\r\n\r\nb" gives "a", an empty line and "b". A line feed on its own does not split, and an
    // empty text gives no lines.
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// The header lines a script of EntryPostInputs writes.
inline std::vector<std::string> EntryPostHeader(int poolSize) {
    // The order of the lines is part of the expectation. Each info field comes as LAB, INC, REQ
    // here, while the form posts LAB, REQ, INC.
    const std::string p = std::to_string(poolSize);
    return {"SECTION=HEADER",   "TITLE=ZEMBROOK WEB WIZARD", "VERSION=2002",      "POOLSIZE=" + p,
            "POOLTYPE=1",       "TEAMSIZE=" + p,             "QUADRANT1=East",    "QUADRANT2=West",
            "QUADRANT3=South",  "QUADRANT4=Midwest",         "INCLUDETIES=Y",     "PLAYERIDLAB=Name",
            "PLAYERINFO1LAB=E-Mail", "PLAYERINFO1INC=Y",     "PLAYERINFO1REQ=Y",  "PLAYERINFO2LAB=Phone",
            "PLAYERINFO2INC=Y", "PLAYERINFO2REQ=Y",          "PLAYERINFO3LAB=Office", "PLAYERINFO3INC=Y",
            "PLAYERINFO3REQ=Y", "PLAYERINFO4LAB=Paid",       "PLAYERINFO4INC=Y",  "PLAYERINFO4REQ=N",
            "PLAYERINFO5LAB=Mailed", "PLAYERINFO5INC=N",     "PLAYERINFO5REQ=N",  "SECTION=DATA"};
}

// The entry line without its time stamp, for the default form.
inline std::string EntryPostLineStart(int poolSize) {
    const zb::EntryGames games = zb::EntryGamesOf(poolSize);
    std::string line = "PLAYERID=Pat Smith,PLAYERINFO1=pat@example.org,PLAYERINFO2=555-0100,PLAYERINFO3=Room 4,"
                       "PLAYERINFO4=Y,PLAYERINFO5=D";
    // The G keys start again at 1 for every pool size while the picks keep their numbers in the
    // 64-team bracket. With a FirstPick of 33, G1 carries 33, the value that EntryPostForm gave
    // PICK33.
    for (int k = 1; k <= games.Count; ++k)
        line += ",G" + std::to_string(k) + "=" + std::to_string((games.FirstPick + k - 1) % 64);
    // The line stops right after the last equals sign, so a test can compare this start and check
    // the changing time stamp separately.
    return line + ",TIEBREAKER=142,PLAYERCOMMENT=Go team,TIMESTAMP=";
}

// The Perl script's time stamp: "Sat Mar 16 14:05:09 2002".
inline bool EntryPostIsPerlStamp(const std::string& s) {
    // This checks the shape, not the calendar. A one-digit day is padded with a blank, as in "Mar
    // 5", and the seconds leave room for a leap second. The whole string has to match, so a
    // trailing line end fails.
    static const std::regex stamp("(Sun|Mon|Tue|Wed|Thu|Fri|Sat) [A-Z][a-z]{2} [ 1-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}");
    return std::regex_match(s, stamp);
}

}  // namespace zbtest
