/*
 * Reads the metrics of a TrueType font and builds a smaller font file from its tables. The subset
 * is made in one pass: table sizes and glyph offsets are checked first, then the asked glyphs are
 * gathered with the parts their composites name, then outlines, offsets and metrics are rewritten
 * up to the highest glyph kept. The directory and checksums come last, since they depend on the
 * final bytes of each table. Input that breaks a check gives nothing, not a partial result.
 */
#include "platform/TrueTypeSubset.h"

#include <algorithm>
#include <initializer_list>

namespace zb {

namespace {

// An empty table counts as a missing one. The pointer leads into the caller's map, so it holds
// only as long as that map is unchanged.
const std::string_view* Table(const TrueTypeTables& tables, const char* tag) {
    auto it = tables.find(tag);
    return it == tables.end() || it->second.empty() ? nullptr : &it->second;
}

// Big-endian reads; callers check the length first.
std::uint16_t U16(std::string_view s, std::size_t at) {
    // Each byte goes through uint8_t first, because a signed char of 0x80 or more would spread its
    // sign over the high byte. Bytes 0x01 0xF4 read as 500.
    return static_cast<std::uint16_t>((static_cast<std::uint8_t>(s[at]) << 8) | static_cast<std::uint8_t>(s[at + 1]));
}
std::int16_t S16(std::string_view s, std::size_t at) { return static_cast<std::int16_t>(U16(s, at)); }
std::uint32_t U32(std::string_view s, std::size_t at) {
    return (static_cast<std::uint32_t>(U16(s, at)) << 16) | U16(s, at + 2);
}

void Put16(std::string& s, std::size_t at, std::uint16_t v) {
    s[at] = static_cast<char>(v >> 8);
    s[at + 1] = static_cast<char>(v & 0xFF);
}
void Put32(std::string& s, std::size_t at, std::uint32_t v) {
    Put16(s, at, static_cast<std::uint16_t>(v >> 16));
    Put16(s, at + 2, static_cast<std::uint16_t>(v & 0xFFFF));
}
void Append16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v >> 8);
    s += static_cast<char>(v & 0xFF);
}
void Append32(std::string& s, std::uint32_t v) {
    Append16(s, static_cast<std::uint16_t>(v >> 16));
    Append16(s, static_cast<std::uint16_t>(v & 0xFFFF));
}

// Adds the data up as big-endian 32-bit words, wrapping at 32 bits. A short last word is filled
// with zeros, so 5 bytes count as two words and the zero padding written after a table leaves its
// sum unchanged.
std::uint32_t Checksum(std::string_view data) {
    std::uint32_t sum = 0;
    std::size_t i = 0;
    for (; i + 4 <= data.size(); i += 4) sum += U32(data, i);
    if (i < data.size()) {
        std::string tail(data.substr(i));
        tail.resize(4, '\0');
        sum += U32(tail, 0);
    }
    return sum;
}

// The parts of a font that glyphs are read from, checked once.
struct GlyphSource {
    const std::string_view* glyf = nullptr;
    const std::string_view* loca = nullptr;
    bool longOffsets = false;
    int glyphCount = 0;

    // Short entries hold half the byte offset: an entry of 150 means byte 300. The size of 'loca'
    // must have been checked before, as nothing is checked here.
    std::size_t Offset(int entry) const {
        const auto at = static_cast<std::size_t>(entry);
        return longOffsets ? U32(*loca, at * 4) : 2u * U16(*loca, at * 2);
    }

    // Offsets that never go back and end inside 'glyf': glyphs then never
    // overlap, and a subset holds each byte of the outlines at most once.
    bool OffsetsInOrder() const {
        std::size_t previous = 0;
        // There is one entry more than there are glyphs, as the last one marks the end of the last
        // glyph.
        for (int g = 0; g <= glyphCount; ++g) {
            const std::size_t offset = Offset(g);
            if (offset < previous) return false;
            previous = offset;
        }
        return previous <= glyf->size();
    }

    // The glyph's bytes in 'glyf'; false when its offsets point outside.
    bool Range(int glyph, std::size_t& begin, std::size_t& end) const {
        // Component numbers come from the font's own data and may lie past its last glyph, so the
        // number is checked before 'loca' is read.
        if (glyph < 0 || glyph >= glyphCount) return false;
        begin = Offset(glyph);
        end = Offset(glyph + 1);
        return begin <= end && end <= glyf->size();
    }
};

// The glyphs a composite glyph is built from; false when it is malformed.
bool AddComponents(const GlyphSource& source, int glyph, std::set<std::uint16_t>& out, int depth) {
    std::size_t begin = 0, end = 0;
    if (!source.Range(glyph, begin, end)) return false;
    // A glyph opens with a 10-byte header whose first value is the number of contours; a negative
    // number marks a composite.
    if (end - begin < 10 || S16(*source.glyf, begin) >= 0) return true;  // empty or simple
    if (depth > 8) return false;  // components nested beyond reason
    constexpr std::uint16_t kArgsAreWords = 0x0001, kScale = 0x0008, kMore = 0x0020, kXYScale = 0x0040,
                            kTwoByTwo = 0x0080;
    std::size_t p = begin + 10;
    std::uint16_t flags = 0;
    do {
        if (p + 4 > end) return false;
        flags = U16(*source.glyf, p);
        const std::uint16_t component = U16(*source.glyf, p + 2);
        // Steps over one component record: 4 bytes of flags and glyph number, the two arguments,
        // and the scale if there is one. Word arguments with separate x and y scales make 4 + 4 +
        // 4 = 12 bytes.
        p += 4 + ((flags & kArgsAreWords) ? 4 : 2);
        p += (flags & kScale) ? 2 : (flags & kXYScale) ? 4 : (flags & kTwoByTwo) ? 8 : 0;
        if (p > end) return false;
        // Only a glyph new to the set is followed, so a part shared by many is read once and a
        // composite that names itself does not recurse without end.
        if (out.insert(component).second && !AddComponents(source, component, out, depth + 1)) return false;
    } while (flags & kMore);
    return true;
}

}  // namespace

std::optional<TrueTypeMetrics> ReadTrueTypeMetrics(const TrueTypeTables& tables) {
    const std::string_view* head = Table(tables, "head");
    const std::string_view* hhea = Table(tables, "hhea");
    const std::string_view* maxp = Table(tables, "maxp");
    const std::string_view* hmtx = Table(tables, "hmtx");
    // These sizes cover the fixed positions read below: the last field of 'hhea' takes bytes 34
    // and 35, the glyph count in 'maxp' bytes 4 and 5.
    if (!head || !hhea || !maxp || !hmtx || head->size() < 54 || hhea->size() < 36 || maxp->size() < 6) {
        return std::nullopt;
    }
    TrueTypeMetrics m;
    m.unitsPerEm = U16(*head, 18);
    if (m.unitsPerEm == 0) return std::nullopt;
    m.xMin = S16(*head, 36);
    m.yMin = S16(*head, 38);
    m.xMax = S16(*head, 40);
    m.yMax = S16(*head, 42);
    m.ascent = S16(*hhea, 4);
    m.descent = S16(*hhea, 6);
    m.glyphCount = U16(*maxp, 4);
    const int metrics = U16(*hhea, 34);
    // At least one metric is needed, or the index metrics - 1 below would be negative.
    if (metrics == 0 || metrics > m.glyphCount || hmtx->size() < static_cast<std::size_t>(metrics) * 4) {
        return std::nullopt;
    }
    // One advance for each glyph, though 'hmtx' may hold fewer: with 3 metrics and 10 glyphs,
    // glyphs 3 to 9 read the record of glyph 2, at byte 8.
    m.advances.resize(static_cast<std::size_t>(m.glyphCount));
    for (int g = 0; g < m.glyphCount; ++g) {
        // Glyphs past the last metric share its advance.
        m.advances[static_cast<std::size_t>(g)] = U16(*hmtx, static_cast<std::size_t>(std::min(g, metrics - 1)) * 4);
    }
    return m;
}

std::optional<std::string> SubsetTrueType(const TrueTypeTables& tables, const std::set<std::uint16_t>& glyphs) {
    for (const char* tag : kTrueTypeRequiredTables) {
        // Past this loop the lookups of required tables can be dereferenced without a null check.
        if (!Table(tables, tag)) return std::nullopt;
    }
    const std::string_view head = *Table(tables, "head");
    const std::string_view hhea = *Table(tables, "hhea");
    const std::string_view maxp = *Table(tables, "maxp");
    const std::string_view hmtx = *Table(tables, "hmtx");
    if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6) return std::nullopt;

    GlyphSource source;
    source.glyf = Table(tables, "glyf");
    source.loca = Table(tables, "loca");
    source.longOffsets = S16(head, 50) != 0;
    source.glyphCount = U16(maxp, 4);
    const int metrics = U16(hhea, 34);
    // 100 glyphs with short offsets need 101 * 2 = 202 bytes.
    const std::size_t locaNeeded = static_cast<std::size_t>(source.glyphCount + 1) * (source.longOffsets ? 4 : 2);
    // A full metric takes 4 bytes, and each glyph after those only a 2-byte bearing: 100 glyphs
    // with 60 metrics need 240 + 80 = 320 bytes.
    const std::size_t hmtxNeeded =
        static_cast<std::size_t>(metrics) * 4 + static_cast<std::size_t>(std::max(0, source.glyphCount - metrics)) * 2;
    // The order matters: OffsetsInOrder reads every 'loca' entry, so it runs only after the size
    // of that table has passed.
    if (source.glyphCount == 0 || metrics == 0 || metrics > source.glyphCount || source.loca->size() < locaNeeded ||
        hmtx.size() < hmtxNeeded || !source.OffsetsInOrder()) {
        return std::nullopt;
    }

    std::set<std::uint16_t> kept{0};
    for (const std::uint16_t g : glyphs) {
        if (g >= source.glyphCount) return std::nullopt;
        // A glyph that already came in as a part of another one is not walked again.
        if (kept.insert(g).second && !AddComponents(source, g, kept, 0)) return std::nullopt;
    }
    // The highest glyph kept, parts included, sets the count: keeping 0, 5 and 40 gives 41 glyphs.
    const int count = *kept.rbegin() + 1;

    // The kept outlines with their padding never outgrow the font's own.
    const std::size_t most = source.glyf->size() + source.loca->size();
    std::string glyf, loca;
    loca.reserve(static_cast<std::size_t>(count + 1) * 4);
    for (int g = 0; g < count; ++g) {
        // The offset is written for dropped glyphs too. A dropped glyph then starts where the next
        // one does, which makes it empty while the numbers after it stay as they were.
        Append32(loca, static_cast<std::uint32_t>(glyf.size()));
        if (!kept.count(static_cast<std::uint16_t>(g))) continue;
        std::size_t begin = 0, end = 0;
        if (!source.Range(g, begin, end) || glyf.size() + (end - begin) > most) return std::nullopt;
        glyf.append(*source.glyf, begin, end - begin);
        // Pads to a multiple of four, so 13 bytes become 16; the next offset is taken after the
        // padding.
        glyf.resize((glyf.size() + 3) & ~std::size_t{3}, '\0');
    }
    Append32(loca, static_cast<std::uint32_t>(glyf.size()));

    // Every kept glyph gets a full metric, so the table needs no tail of side bearings.
    std::string newHmtx;
    newHmtx.reserve(static_cast<std::size_t>(count) * 4);
    for (int g = 0; g < count; ++g) {
        const auto last = static_cast<std::size_t>(metrics - 1);
        const auto at = static_cast<std::size_t>(g);
        const std::uint16_t advance = U16(hmtx, std::min(at, last) * 4);
        // Past the last full metric the bearings stand alone. With 60 metrics, glyph 75 takes its
        // advance from record 59 and its bearing from byte 60 * 4 + 15 * 2 = 270.
        const std::uint16_t bearing = at <= last ? U16(hmtx, at * 4 + 2) : U16(hmtx, (last + 1) * 4 + (at - last - 1) * 2);
        Append16(newHmtx, advance);
        Append16(newHmtx, bearing);
    }

    std::map<std::string, std::string> out;  // sorted by tag, as the directory must be
    out["glyf"] = std::move(glyf);
    out["loca"] = std::move(loca);
    out["hmtx"] = std::move(newHmtx);
    out["head"] = std::string(head.substr(0, 54));
    Put32(out["head"], 8, 0);   // checksum adjustment, set below
    Put16(out["head"], 50, 1);  // long offsets
    out["hhea"] = std::string(hhea.substr(0, 36));
    // This count and the one in 'maxp' must match the tables built above: 'hmtx' has a full metric
    // for each glyph and 'loca' one entry more.
    Put16(out["hhea"], 34, static_cast<std::uint16_t>(count));
    out["maxp"] = std::string(maxp);
    Put16(out["maxp"], 4, static_cast<std::uint16_t>(count));
    // Kept glyphs carry their hinting instructions along, and those may rely on these tables, so
    // they are copied whole where the font has them.
    for (const char* tag : kTrueTypeHintTables) {
        if (const std::string_view* t = Table(tables, tag)) out[tag] = std::string(*t);
    }
    if (const std::string_view* os2 = Table(tables, "OS/2")) out["OS/2"] = std::string(*os2);
    if (const std::string_view* post = Table(tables, "post"); post && post->size() >= 32) {
        out["post"] = std::string(post->substr(0, 32));  // version 3: no glyph names
        Put32(out["post"], 0, 0x00030000);
    }
    // A character map of no characters: the document addresses glyphs by number.
    std::string cmap;
    for (const std::uint16_t v : std::initializer_list<std::uint16_t>{0, 1, 3, 1}) Append16(cmap, v);  // version, one subtable, Windows Unicode
    Append32(cmap, 12);
    // A format 4 subtable of 24 bytes with the closing segment alone: 0xFFFF plus a delta of 1
    // wraps to glyph 0.
    for (const std::uint16_t v : std::initializer_list<std::uint16_t>{4, 24, 0, 2, 2, 0, 0, 0xFFFF, 0, 0xFFFF, 1, 0}) Append16(cmap, v);
    out["cmap"] = std::move(cmap);

    const auto tableCount = static_cast<std::uint16_t>(out.size());
    // The directory's search fields rest on the largest power of two within the table count: 11
    // tables give 8 and 3, so the fields are 128, 3 and 176 - 128 = 48.
    std::uint16_t power = 1, log2 = 0;
    while (power * 2 <= tableCount) power = static_cast<std::uint16_t>(power * 2), ++log2;
    std::string file;
    Append32(file, 0x00010000);
    Append16(file, tableCount);
    Append16(file, static_cast<std::uint16_t>(power * 16));
    Append16(file, log2);
    Append16(file, static_cast<std::uint16_t>(tableCount * 16 - power * 16));
    // Data starts after the 12-byte header and 16 bytes for each table. The offsets hold only
    // while the loop that writes the data keeps the same order and padding as this one.
    std::size_t offset = 12 + 16 * out.size();
    std::size_t headOffset = 0;
    for (const auto& [tag, data] : out) {
        file += tag;
        Append32(file, Checksum(data));
        Append32(file, static_cast<std::uint32_t>(offset));
        Append32(file, static_cast<std::uint32_t>(data.size()));
        if (tag == "head") headOffset = offset;
        offset += (data.size() + 3) & ~std::size_t{3};
    }
    for (const auto& [tag, data] : out) {
        file += data;
        file.resize((file.size() + 3) & ~std::size_t{3}, '\0');
    }
    // Summed while the adjustment is still zero, so that the finished file adds up to this
    // constant. It has to be the last change to the file.
    Put32(file, headOffset + 8, 0xB1B0AFBAu - Checksum(file));
    return file;
}

}  // namespace zb
