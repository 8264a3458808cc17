// Letters composed the one way (Unicode's canonical composition, NFC): a
// letter and its accent typed or pasted as two code points ("e" and U+0301)
// are the one precomposed letter ("é"), so a name is stored, measured and
// matched the same whichever way it was entered.
#pragma once

#include <string>
#include <string_view>

namespace zb {

std::u32string ComposedLetters(std::u32string_view text);
// The same with each letter of the decomposed text but the marks replaced by
// `letter` of it before composing again: a letter is mapped as its base
// letter, its marks kept ("\u01F0", j with caron, upper-cased is "J" and the
// caron, for want of one letter).
std::u32string ComposedWithEachLetter(std::u32string_view text, char32_t (*letter)(char32_t));

// Stored text (model/Cp1252.h) with its letters composed: a letter of the
// code page followed by a reference to its accent becomes the code page's
// letter, or the reference of the composed letter where the code page has
// none. Text without a reference is returned as it is.
std::string ComposedStored(std::string_view stored);

}  // namespace zb
