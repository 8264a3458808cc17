/*
 * Brings text to one canonical spelling, so that equal letters have equal code points. The text is
 * taken fully apart, its letters are optionally mapped, its marks are sorted, and then pairs are
 * joined again from left to right. That order matters: joining looks only at the last starter and
 * the class of the mark before, which works only on sorted marks. Stored text is first turned into
 * code points and afterwards written back as bytes or references.
 */
#include "model/Compose.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "model/ComposeTable.h"
#include "model/Cp1252.h"

namespace zb {

namespace {

// Hangul syllables decompose and compose by arithmetic, not by table.
constexpr char32_t kSBase = 0xAC00, kLBase = 0x1100, kVBase = 0x1161, kTBase = 0x11A7;
constexpr char32_t kLCount = 19, kVCount = 21, kTCount = 28, kNCount = kVCount * kTCount, kSCount = kLCount * kNCount;

// Below U+0300 every letter is composed already and none combines.
constexpr char32_t kFirstCombining = 0x300;

// Finds the first run that ends at or after cp, then checks that it also starts by then; the runs
// must be sorted and not overlap. A code point in no run has class 0, a starter.
unsigned CombiningClass(char32_t cp) {
    if (cp < kFirstCombining) return 0;
    const CombiningClassRun* end = kCombiningClassRuns + kCombiningClassRunCount;
    const CombiningClassRun* run = std::lower_bound(kCombiningClassRuns, end, cp,
                                                    [](const CombiningClassRun& r, char32_t c) { return r.last < c; });
    return run != end && cp >= run->first ? run->combiningClass : 0;
}

const CanonicalDecomposition* DecompositionOf(char32_t cp) {
    const CanonicalDecomposition* end = kCanonicalDecompositions + kCanonicalDecompositionCount;
    const CanonicalDecomposition* d = std::lower_bound(
        kCanonicalDecompositions, end, cp, [](const CanonicalDecomposition& x, char32_t c) { return x.letter < c; });
    return d != end && d->letter == cp ? d : nullptr;
}

void Decompose(char32_t cp, std::u32string& out) {
    if (cp >= kSBase && cp < kSBase + kSCount) {
        const char32_t s = cp - kSBase;
        out += kLBase + s / kNCount;
        out += kVBase + (s % kNCount) / kTCount;
        // Remainder 0 means a syllable without a final consonant. U+AC00 gives two letters; U+AC01
        // gives U+1100, U+1161 and U+11A8.
        if (s % kTCount != 0) out += kTBase + s % kTCount;
        return;
    }
    if (const CanonicalDecomposition* d = DecompositionOf(cp)) {
        // The parts can decompose further, so both are taken apart in turn: U+01D5 becomes U+00DC
        // and U+0304, and U+00DC becomes "U" and U+0308.
        Decompose(d->first, out);
        if (d->second != 0) Decompose(d->second, out);
        return;
    }
    out += cp;
}

// The letter that `first` and `second` compose to, or 0.
char32_t ComposedPair(char32_t first, char32_t second) {
    // U+1112 and U+1161 give (18 * 21 + 0) * 28 = 10584 above U+AC00, which is U+D558. A final
    // consonant is added by the next case: U+11AB is 4 above kTBase, so U+D558 becomes U+D55C.
    if (first >= kLBase && first < kLBase + kLCount && second >= kVBase && second < kVBase + kVCount)
        return kSBase + ((first - kLBase) * kVCount + (second - kVBase)) * kTCount;
    if (first >= kSBase && first < kSBase + kSCount && (first - kSBase) % kTCount == 0 && second > kTBase &&
        second < kTBase + kTCount)
        return first + (second - kTBase);
    static const std::unordered_map<char32_t, std::unordered_map<char32_t, char32_t>> pairs = [] {
        std::unordered_map<char32_t, std::unordered_map<char32_t, char32_t>> p;
        for (std::size_t i = 0; i < kCanonicalDecompositionCount; ++i) {
            const CanonicalDecomposition& d = kCanonicalDecompositions[i];
            // Pairs excluded from composition are left out, or letters that must stay apart would
            // be joined again.
            if (d.composes) p[d.first][d.second] = d.letter;
        }
        return p;
    }();
    const auto byFirst = pairs.find(first);
    if (byFirst == pairs.end()) return 0;
    const auto bySecond = byFirst->second.find(second);
    return bySecond == byFirst->second.end() ? 0 : bySecond->second;
}

}  // namespace

namespace {

// Decomposed, each letter that no mark is mapped by `letter` when given,
// marks in their order, composed again.
std::u32string Composed(std::u32string_view text, char32_t (*letter)(char32_t)) {
    std::u32string d;
    d.reserve(text.size());
    for (const char32_t cp : text) Decompose(cp, d);
    if (letter)
        for (char32_t& cp : d)
            if (CombiningClass(cp) == 0) cp = letter(cp);

    // Marks in a row in the canonical order: by combining class, stable.
    for (std::size_t i = 1; i < d.size(); ++i) {
        const unsigned c = CombiningClass(d[i]);
        if (c == 0) continue;
        // An insertion sort that stops at a starter, so no mark moves to another letter, and at an
        // equal class, whose order carries meaning. "a", U+0301 (class 230), U+0323 (class 220)
        // becomes "a", U+0323, U+0301.
        for (std::size_t j = i; j > 0; --j) {
            const unsigned before = CombiningClass(d[j - 1]);
            if (before == 0 || before <= c) break;
            std::swap(d[j - 1], d[j]);
        }
    }

    // Each mark joins the last starter unless a mark of its class or a
    // starter stands between them.
    std::u32string out;
    out.reserve(d.size());
    std::size_t starter = std::u32string::npos;
    unsigned lastClass = 0;
    for (const char32_t cp : d) {
        const unsigned c = CombiningClass(cp);
        if (starter != std::u32string::npos) {
            const bool adjacent = starter + 1 == out.size();
            // A mark left standing does not block one of a higher class: "a", U+0327 (202), U+0301
            // (230) gives U+00E1, U+0327. A joined mark leaves lastClass alone, as it no longer
            // stands between. Another starter can join only when adjacent.
            if (adjacent || (lastClass != 0 && lastClass < c)) {
                if (const char32_t composed = ComposedPair(out[starter], cp)) {
                    out[starter] = composed;
                    continue;
                }
            }
        }
        if (c == 0) starter = out.size();
        lastClass = c;
        out += cp;
    }
    return out;
}

}  // namespace

std::u32string ComposedLetters(std::u32string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char32_t c) { return c < kFirstCombining; }))
        return std::u32string(text);
    return Composed(text, nullptr);
}

// Takes no shortcut for text below U+0300, because its letters still have to be mapped.
std::u32string ComposedWithEachLetter(std::u32string_view text, char32_t (*letter)(char32_t)) {
    return Composed(text, letter);
}

std::string ComposedStored(std::string_view stored) {
    // No single byte of the code page is a combining mark, so without a reference there is nothing
    // to join. "e&#769;" becomes the one byte 0xE9, while "x&#769;" comes back unchanged, having
    // no composed letter.
    if (stored.find('&') == std::string_view::npos) return std::string(stored);
    const std::u32string letters = ComposedLetters(StoredToUnicode(stored));
    std::string out;
    out.reserve(stored.size());
    for (const char32_t cp : letters) {
        const int byte = UnicodeToCp1252(cp);
        if (byte >= 0) out += static_cast<char>(byte);
        else out += StoredReferenceOf(cp);
    }
    return out;
}

}  // namespace zb
