// IDs as organisers and players type or paste them, each with the ID on file
// it is one player with, or none when it must be refused as a blank ID: the
// controls of writing direction and noncharacters, which text drops; a
// small letter and a mark that only its capital takes ("i" and a dot above,
// whose capital is "İ"), found over the program's composition and case
// tables; IDs of letters that show as nothing; a line break or tab pasted
// with an ID; every kind of space; the C1 controls; and the case pairs that
// are no plain pair of one small and one capital letter, found over
// Unicode's own data in scripts/unicode, both ways.
#pragma once

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "model/ComposeTable.h"
#include "model/Compose.h"
#include "model/Cp1252.h"
#include "support/TestEnv.h"

namespace zbtest {

// Direction controls are met only where text is typed: stored text and what
// a browser posts hold them as the text of their references. A line break is
// taken out of a page's text box by the browser itself.
enum class TypedIdKind { DirectionControl, LetterAndMark, ShowsNothing, OneLine, Space, C1Control, CasePair };

struct TypedId {
    std::string label;
    std::u32string typed;
    std::u32string onFile;  // empty: refused as a blank ID
    TypedIdKind kind;
};

// Every small letter and mark whose capital composes where the letter does
// not: the letter and mark as typed, and the capital with its mark composed.
struct LetterAndMark {
    std::u32string apart, capital;
};
inline std::vector<LetterAndMark> LettersWithAMarkOnlyTheirCapitalTakes() {
    std::set<char32_t> marks;
    for (std::size_t i = 0; i < zb::kCanonicalDecompositionCount; ++i)
        if (zb::kCanonicalDecompositions[i].composes) marks.insert(zb::kCanonicalDecompositions[i].second);
    std::vector<LetterAndMark> found;
    for (char32_t letter = 0; letter < 0x110000; ++letter) {
        if (zb::UpperLetter(letter) == letter) continue;
        for (const char32_t mark : marks) {
            std::u32string upper = zb::ComposedLetters(std::u32string{letter, mark});
            for (char32_t& c : upper) c = zb::UpperLetter(c);
            const std::u32string capital = zb::ComposedLetters(upper);
            if (capital != upper) found.push_back({std::u32string{letter, mark}, capital});
        }
    }
    return found;
}

inline std::string CodePointsLabel(std::u32string_view text) {
    std::string label;
    for (const char32_t c : text) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%sU+%04X", label.empty() ? "" : " ", static_cast<unsigned>(c));
        label += hex;
    }
    return label;
}

// Unicode's data as kept in scripts/unicode, read apart from the program's
// tables made from it.
struct UnicodeLetters {
    struct Letter {
        std::string category;
        std::u32string upper, lower;  // simple mappings, empty for none
    };
    std::map<char32_t, Letter> letters;
    std::map<char32_t, std::u32string> fullUpper, fullLower;  // unconditional ones
    std::vector<char32_t> whiteSpace;
};

inline std::vector<std::string> UcdFields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line.substr(0, line.find('#')));
    for (std::string f; std::getline(in, f, ';');) {
        f.erase(0, f.find_first_not_of(' '));
        f.erase(f.find_last_not_of(' ') + 1);
        fields.push_back(f);
    }
    return fields;
}

inline std::u32string UcdCodePoints(const std::string& text) {
    std::u32string out;
    std::stringstream in(text);
    for (std::string hex; in >> hex;) out += static_cast<char32_t>(std::stoul(hex, nullptr, 16));
    return out;
}

inline const UnicodeLetters& UnicodeData() {
    static const UnicodeLetters data = [] {
        UnicodeLetters d;
        const auto lines = [](const char* name, auto each) {
            std::ifstream in(SourceTree() / "scripts" / "unicode" / name);
            for (std::string line; std::getline(in, line);) {
                const std::vector<std::string> f = UcdFields(line);
                if (f.size() > 1) each(f);
            }
        };
        lines("UnicodeData.txt", [&](const std::vector<std::string>& f) {
            d.letters[static_cast<char32_t>(std::stoul(f[0], nullptr, 16))] = {f[2], UcdCodePoints(f[12]),
                                                                                UcdCodePoints(f[13])};
        });
        lines("SpecialCasing.txt", [&](const std::vector<std::string>& f) {
            if (f.size() > 4 && !f[4].empty()) return;  // a condition of language or place
            const auto cp = static_cast<char32_t>(std::stoul(f[0], nullptr, 16));
            d.fullLower[cp] = UcdCodePoints(f[1]);
            d.fullUpper[cp] = UcdCodePoints(f[3]);
        });
        lines("PropList.txt", [&](const std::vector<std::string>& f) {
            if (f[1] != "White_Space") return;
            const std::size_t dots = f[0].find("..");
            const auto first = static_cast<char32_t>(std::stoul(f[0].substr(0, dots), nullptr, 16));
            const auto last = dots == std::string::npos ? first
                                                        : static_cast<char32_t>(std::stoul(f[0].substr(dots + 2), nullptr, 16));
            for (char32_t cp = first; cp <= last; ++cp) d.whiteSpace.push_back(cp);
        });
        return d;
    }();
    return data;
}

// Letters that are one ID by Unicode's case mappings but are no plain pair of
// a small letter whose capital is one letter whose small letter it is: from
// small to capital (a capital of a letter and marks, "ǰ" and "J" with a
// caron; a symbol's or numeral's capital) and from capital to small (the
// capital sharp s, whose small letter has no capital of its own). Pairs
// whose forms are one ID are gathered into one ID each; the first form met
// is the one on file. The micro sign keeps its place apart from the Greek mu
// (its capital), and a mark (the iota below) keeps itself: neither is
// searched.
struct CasePair {
    std::u32string typed, onFile;
};
inline std::vector<CasePair> CasePairsFromUnicodeData() {
    const UnicodeLetters& u = UnicodeData();
    const auto marksOnly = [&](std::u32string_view rest) {
        return std::all_of(rest.begin(), rest.end(), [&](char32_t c) {
            const auto l = u.letters.find(c);
            return l != u.letters.end() && l->second.category[0] == 'M';
        });
    };
    // Capital first: the capital's form is the one on file.
    std::vector<std::pair<std::u32string, std::u32string>> pairs, plainPairs;
    for (const auto& [cp, letter] : u.letters) {
        if (cp == 0xB5 || letter.category[0] == 'M') continue;
        std::vector<std::u32string> capitals, smalls;
        if (!letter.upper.empty()) capitals.push_back(letter.upper);
        if (const auto f = u.fullUpper.find(cp); f != u.fullUpper.end()) capitals.push_back(f->second);
        const auto full = u.fullLower.find(cp);
        if (full != u.fullLower.end()) smalls.push_back(full->second);
        else if (!letter.lower.empty()) smalls.push_back(letter.lower);
        for (const std::u32string& capital : capitals) {
            if (capital == std::u32string(1, cp) || !marksOnly(std::u32string_view(capital).substr(1))) continue;
            const auto c = u.letters.find(capital[0]);
            const bool plain = (letter.category == "Ll" || letter.category == "Lt") && capital.size() == 1 &&
                               c != u.letters.end() && c->second.lower == std::u32string(1, cp);
            (plain ? plainPairs : pairs).push_back({capital, std::u32string(1, cp)});
        }
        for (const std::u32string& small : smalls) {
            if (small == std::u32string(1, cp) || !marksOnly(std::u32string_view(small).substr(1))) continue;
            const auto l = u.letters.find(small[0]);
            const bool plain = small.size() == 1 && l != u.letters.end() &&
                               (l->second.category == "Ll" || l->second.category == "Lt") &&
                               l->second.upper == std::u32string(1, cp);
            (plain ? plainPairs : pairs).push_back({std::u32string(1, cp), small});
        }
    }
    // One ID for each set of forms the pairs join, plain pairs too (the
    // theta symbol's capital is the capital theta, whose small letter is
    // theta, the small letter of the capital theta symbol).
    std::map<std::u32string, std::u32string> onFile;
    const auto find = [&](const std::u32string& form) {
        std::u32string f = form;
        while (onFile.count(f) && onFile[f] != f) f = onFile[f];
        return f;
    };
    for (const auto* list : {&pairs, &plainPairs}) {
        for (const auto& [a, b] : *list) {
            if (!onFile.count(a)) onFile[a] = a;
            if (!onFile.count(b)) onFile[b] = b;
            const std::u32string x = find(a), y = find(b);
            if (x != y) onFile[y] = x;
        }
    }
    std::vector<CasePair> found;
    std::set<std::u32string> typed;
    for (const auto& [a, b] : pairs)
        for (const std::u32string& form : {a, b})
            if (find(form) != form && typed.insert(form).second) found.push_back({form, find(form)});
    return found;
}

inline std::vector<TypedId> TypedIds() {
    std::vector<TypedId> ids;
    const auto direction = [&](std::u32string typed, std::u32string onFile = U"Ana") {
        ids.push_back({CodePointsLabel(typed), typed, onFile, TypedIdKind::DirectionControl});
    };
    // Marks, embeddings, overrides, isolates, the Arabic letter mark and
    // noncharacters, inside the ID and around it.
    direction(U"A\u200Fna");
    direction(U"A\u200Ena");
    direction(U"\u202BAna\u202C");
    direction(U"\u202AAna\u202C");
    direction(U"\u202DAna\u202C");
    direction(U"\u2067Ana\u2069");
    direction(U"\u2066Ana\u2069");
    direction(U"\u2068Ana\u2069");
    direction(U"An\u061Ca");
    direction(U"Ana\uFDD0");
    direction(U"A\uFFFEna");
    direction(U"Ana\U0010FFFF");
    direction(U"\u200F", U"");
    direction(U"\u3164\u200F", U"");
    for (const LetterAndMark& p : LettersWithAMarkOnlyTheirCapitalTakes())
        ids.push_back({CodePointsLabel(p.apart), p.apart + U"lker", p.capital + U"lker", TypedIdKind::LetterAndMark});
    for (const std::u32string nothing : {U"\u3164", U"\u3164\u3164", U" \u3164 ", U"\u115F\u1160", U"\uFFA0",
                                         U"\u200B", U"\uFEFF\u2060", U"\u00AD", U"\U000E0041", U"\u0301",
                                         U" \u0301\u0308", U"\u2800", U"\u00A0\u3000"})
        ids.push_back({CodePointsLabel(nothing), nothing, U"", TypedIdKind::ShowsNothing});
    // A cell copied from a spreadsheet, a line break or tab pasted with it.
    const auto line = [&](std::u32string typed, std::u32string onFile) {
        ids.push_back({CodePointsLabel(typed), typed, onFile, TypedIdKind::OneLine});
    };
    line(U"Ann Lee\n", U"Ann Lee");
    line(U"Ann Lee\r\n", U"Ann Lee");
    line(U"\nAnn Lee", U"Ann Lee");
    line(U"\tAnn Lee\t", U"Ann Lee");
    line(U"Ann\nLee", U"Ann Lee");
    line(U"Ann\r\nLee", U"Ann Lee");
    line(U"Ann\tLee", U"Ann Lee");
    line(U"Ann\u2028Lee\u2029", U"Ann Lee");
    line(U"\n\t\r\n", U"");
    // Every kind of space, between the words, after them, and alone.
    for (const char32_t space : UnicodeData().whiteSpace) {
        for (const std::u32string& typed : {U"Ann" + std::u32string(1, space) + U"Lee",
                                           U"Ann Lee" + std::u32string(1, space), std::u32string(2, space)}) {
            const std::u32string onFile = typed.size() == 2 ? U"" : U"Ann Lee";
            ids.push_back({CodePointsLabel(typed), typed, onFile, TypedIdKind::Space});
        }
    }
    ids.push_back({CodePointsLabel(U"Ann \u2800 Lee"), U"Ann \u2800 Lee", U"Ann Lee", TypedIdKind::Space});
    // The C1 controls but the next line, which is a line break.
    for (char32_t c = 0x80; c < 0xA0; ++c) {
        if (c == 0x85) continue;
        const std::u32string typed = U"Ann" + std::u32string(1, c) + U"Lee";
        ids.push_back({CodePointsLabel(typed), typed, U"AnnLee", TypedIdKind::C1Control});
    }
    for (const CasePair& p : CasePairsFromUnicodeData())
        ids.push_back({CodePointsLabel(p.typed), p.typed + U"lker", p.onFile + U"lker", TypedIdKind::CasePair});
    return ids;
}

// The IDs on file that the typed ones are, each once.
inline std::vector<std::u32string> TypedIdsOnFile() {
    std::vector<std::u32string> onFile;
    for (const TypedId& id : TypedIds())
        if (!id.onFile.empty() && std::find(onFile.begin(), onFile.end(), id.onFile) == onFile.end())
            onFile.push_back(id.onFile);
    return onFile;
}

// Letters as stored text and as a browser posts them from a Windows-1252
// page: a letter the code page lacks as its reference.
inline std::string LettersAsStored(std::u32string_view letters) {
    std::string out;
    for (const char32_t c : letters) {
        const int byte = zb::UnicodeToCp1252(c);
        out += byte >= 0 ? std::string(1, static_cast<char>(byte)) : zb::StoredReferenceOf(c);
    }
    return out;
}

// Whether a file in the code page can hold the letters: each as a byte or a
// stored reference. A C1 control the page lacks, or the next line, reaches
// the program only as a browser posts it.
inline bool FileHolds(std::u32string_view letters) {
    return std::all_of(letters.begin(), letters.end(),
                       [](char32_t c) { return zb::UnicodeToCp1252(c) >= 0 || zb::KeptAsReference(c); });
}

// What a door said of an ID it refused: the blank ID's message, or the ID on
// file that it is (`tail` follows the name), never with a "?".
inline void ExpectRefusedAsOnFileOrBlank(const std::string& said, const TypedId& id, std::string_view tail) {
    if (id.onFile.empty()) {
        EXPECT_EQ(said, "A Name Last,First must be entered.");
        return;
    }
    ASSERT_TRUE(said.ends_with(tail)) << said;
    EXPECT_EQ(said.find('?'), std::string::npos) << said;
    EXPECT_TRUE(zb::Cp1252EqualsNoCase(said.substr(0, said.size() - tail.size()), LettersAsStored(id.onFile))) << said;
}

}  // namespace zbtest
