// A TrueType font cut down to the glyphs a document draws, for embedding in
// a PDF file. Glyphs keep their numbers: the ones not drawn are left empty
// and those after the last one drawn are dropped.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

// A font's tables by their four-letter tags, held by the caller.
using TrueTypeTables = std::map<std::string, std::string_view>;

// The tables a subset is built from; 'glyf' is absent from fonts with
// PostScript outlines, which this subset cannot carry.
inline constexpr const char* kTrueTypeRequiredTables[] = {"head", "hhea", "maxp", "hmtx", "loca", "glyf"};
inline constexpr const char* kTrueTypeHintTables[] = {"cvt ", "fpgm", "prep"};

struct TrueTypeMetrics {
    int unitsPerEm = 1000;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int ascent = 0, descent = 0;
    std::vector<std::uint16_t> advances;  // per glyph, in font units
    int glyphCount = 0;
};

// The metrics a PDF font dictionary needs; nothing when a table is missing
// or too short for what it claims.
std::optional<TrueTypeMetrics> ReadTrueTypeMetrics(const TrueTypeTables& tables);

// The font file holding the glyphs (and the parts of composite glyphs) in
// `glyphs`, glyph 0 always; nothing when the font is malformed.
std::optional<std::string> SubsetTrueType(const TrueTypeTables& tables, const std::set<std::uint16_t>& glyphs);

}  // namespace zb
