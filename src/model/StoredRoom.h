// The room of a stored text field: a typed value is measured in the places
// the pool stores it in, where a letter outside the code page takes its whole
// reference. A value that does not fit is refused where it is typed, never
// cut.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zb {

// Why a value takes more places than its letters; ends every refusal.
inline constexpr std::string_view kReferencePlacesNote =
    "a letter outside the Western European alphabet takes 6 to 10.";

// Places a typed value takes as stored; blanks at its end are not kept.
std::size_t StoredPlaces(std::string_view stored);

// "<field> is too long: <n> places, at most <room>; ..." when the stored
// value does not fit its room, else nothing.
std::optional<std::string> StoredRoomRefusal(std::string_view field, std::string_view stored, std::size_t room);

}  // namespace zb
