// Letters composed the one way (Unicode's canonical composition, NFC): a
// letter and its accent typed or pasted as two code points ("e" and U+0301)
// are the one precomposed letter ("é"), so a name is stored, measured and
// matched the same whichever way it was entered.
#pragma once

#include <string>
#include <string_view>

namespace zb {

std::u32string ComposedLetters(std::u32string_view text);

// Stored text (model/Cp1252.h) with its letters composed: a letter of the
// code page followed by a reference to its accent becomes the code page's
// letter, or the reference of the composed letter where the code page has
// none. Text without a reference is returned as it is.
std::string ComposedStored(std::string_view stored);

}  // namespace zb
