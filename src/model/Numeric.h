// Numbers typed into boxes: what counts as numeric and how a number becomes
// the whole number that is stored.
#pragma once

#include <optional>
#include <string_view>

namespace zb {

// The value of a number as typed: blanks around it, a sign, digits with one
// decimal point and an exponent are allowed; an empty box is not numeric.
std::optional<double> ReadNumber(std::string_view text);

// The whole number a typed number is stored as: halves go to the even
// neighbour, as the stored whole numbers always did.
double WholeNumber(double value);

}  // namespace zb
