// The program's one upper-case rule (UpperLetter, model/Cp1252.h) where it
// leaves the program's comparisons: names written a letter a line, and the
// entry scripts that apply the same rule.
#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

namespace zb {

// The rule as runs of lower-case letters whose upper case lies `delta`
// away, every `step`th code point from `first` to `last`; sorted by code
// point. Made from Unicode's case mappings (model/CaseTable.cpp).
struct UpperCaseRun {
    char32_t first, last;
    int delta;
    unsigned step;
};
extern const UpperCaseRun kUpperCaseRuns[];
extern const std::size_t kUpperCaseRunCount;
std::span<const UpperCaseRun> UpperCaseRuns();

// The letters that names are matched by another letter than the rule gives
// (KeyLetter, model/Cp1252.h), sorted by code point.
struct KeyCaseLetter {
    char32_t letter, key;
};
extern const KeyCaseLetter kKeyCaseLetters[];
extern const std::size_t kKeyCaseLetterCount;

// One letter of stored text (a byte or a reference) as a name written
// downwards prints it: upper-cased by the rule, held as a byte where the code
// page has the upper case.
std::string UpperVerticalLetter(std::string_view letter);

}  // namespace zb
