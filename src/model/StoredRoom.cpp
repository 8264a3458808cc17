/*
 * Counts a stored value's bytes without its trailing blanks, so the reference "&#960;" takes 6
 * places, and builds the refusal text from that same count.
 */
#include "model/StoredRoom.h"

#include "model/Text.h"

namespace zb {

std::size_t StoredPlaces(std::string_view stored) { return TrimRight(stored).size(); }

std::optional<std::string> StoredRoomRefusal(std::string_view field, std::string_view stored, std::size_t room) {
    const std::size_t places = StoredPlaces(stored);
    // A value that exactly fills its room passes: with room 30, 30 places are accepted and 31
    // refused.
    if (places <= room) return std::nullopt;
    const std::string_view name = Trim(field).empty() ? std::string_view("This field") : Trim(field);
    return std::string(name) + " is too long: " + std::to_string(places) + " places, at most " + std::to_string(room) +
           "; " + std::string(kReferencePlacesNote);
}

}  // namespace zb
