// The per-round rows of the setup dialogs: a field that skips n leading
// rounds shows rounds n + 1 .. 6 as rows 1 .. 6 - n, while the pool stores
// every round-dependent value under its absolute round. Also the number
// boxes' reading of a text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/Records.h"

namespace zb {

// Names of absolute rounds 1..6 and the champion label, at [0]..[6], trimmed
// on the right; a round the field skips has a blank name.
using RoundNames = std::array<std::string, 7>;

// A skipped count outside 0..5 (no bracket size) is taken as 0.
int ClampSkipped(int skipped);

// Rows the field shows: 6 - skipped.
int PlayedRows(int skipped);

RoundNames RoundNamesOf(const SetupRecord& setup);

// From the dialogs' round-name boxes, which hold the played rounds from box 1
// on, and the champion box (the champion's name follows the final's box when
// rounds are skipped).
RoundNames RoundNamesFromBoxes(const std::array<std::string, 6>& boxes, std::string_view champion, int skipped);

// The caption of each of the six rows: the round's name and ":" for a shown
// row, blank for a hidden one.
std::array<std::string, 6> RowCaptions(const RoundNames& names, int skipped);

// "Numeric": an optional sign, digits and at most one decimal point, with at
// least one digit; blanks around it are allowed, an empty text is not numeric.
std::optional<double> ReadNumeric(std::string_view text);

// A numeric text as a stored 16-bit whole number, a half rounded to the even
// neighbour; nothing when it is not numeric or does not fit.
std::optional<std::int16_t> ReadWhole16(std::string_view text);

}  // namespace zb
