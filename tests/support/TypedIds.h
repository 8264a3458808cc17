// IDs as organisers and players type or paste them, each with the ID on file
// it is one player with, or none when it must be refused as a blank ID: the
// controls of writing direction and noncharacters, which text drops; a
// small letter and a mark that only its capital takes ("i" and a dot above,
// whose capital is "İ"), found over the program's composition and case
// tables; IDs of letters that show as nothing.
#pragma once

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "model/ComposeTable.h"
#include "model/Compose.h"
#include "model/Cp1252.h"

namespace zbtest {

// Direction controls are met only where text is typed: stored text and what
// a browser posts hold them as the text of their references.
enum class TypedIdKind { DirectionControl, LetterAndMark, ShowsNothing };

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
                                         U"\u200B", U"\uFEFF\u2060", U"\u00AD", U"\U000E0041"})
        ids.push_back({CodePointsLabel(nothing), nothing, U"", TypedIdKind::ShowsNothing});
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

}  // namespace zbtest
