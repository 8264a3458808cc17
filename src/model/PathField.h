// A record field that holds a path: the bytes and layout of Text<N>, but its
// value goes in and comes out only in the stored path form, so that a name
// in the text form (composed, filtered) or a native path cannot be stored
// where a path belongs, nor read from one without being a path.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/StoredPath.h"
#include "model/Text.h"

namespace zb {

namespace detail {
class Writer;
class Reader;
}  // namespace detail

template <std::size_t N>
class PathField;

// A padded field cannot tell a blank at either end of a path from its
// padding, so such a blank is kept as "&#32;", which a path never reads as a
// blank otherwise; a path whose own text begins or ends with "&#32;" gets
// one "#38;" more there ("&#38;#32;"), as a path reference's "&" does. What
// an older field holds reads as before, blanks around it being padding. A
// path of nothing but blanks is no path.
// Only what keeps paths in this form reads and writes it: any bytes read so
// become a path as they are.
class PathFieldForm {
    static std::string BytesOf(const StoredPath& path);
    static StoredPath PathOf(std::string_view field);
    // BytesOf, or ZbError saying that the path does not fit `room` places.
    static std::string FittingBytesOf(const StoredPath& path, std::size_t room);
    template <std::size_t N>
    friend class PathField;
    friend struct SettingsBytes;       // shell/Settings.cpp
    friend struct OrganizerListBytes;  // shell/PoolOrganizer.cpp: the Pool Organizer's list
    friend struct PathBoxBytes;        // platform/StoredBoxes.cpp: what a path box stores
};

// A path typed in a box with a blank at either end is refused there, naming
// the field: a box's blanks at an end read as slips of typing, which a name
// must not silently keep or lose. Nothing for a path without them, or a
// blank one.
std::optional<std::string> PathEdgeBlankRefusal(std::string_view field, const StoredPath& path);

template <std::size_t N>
class PathField {
public:
    PathField() = default;

    // Stores the path left-aligned, padded with blanks. A path longer than
    // the room is refused where it is typed, before it gets here; one that
    // gets here all the same is refused (ZbError), never cut.
    void SetPath(const StoredPath& path) { text_.Set(PathFieldForm::FittingBytesOf(path, N)); }
    PathField& operator=(const StoredPath& path) {
        SetPath(path);
        return *this;
    }
    void Clear() { text_ = Text<N>(); }

    // The path as its field keeps it: the padding is not part of it, a blank
    // at either end of the path is.
    StoredPath Path() const { return PathFieldForm::PathOf(text_.View()); }

    // The field's bytes whole, for generic record code (compare, walk, room).
    std::string_view View() const { return text_.View(); }
    bool IsBlank() const { return text_.IsBlank(); }

    static constexpr std::size_t size() { return N; }
    bool operator==(const PathField&) const = default;

private:
    Text<N> text_;
    friend class RecordBytes;
};

template <class T>
inline constexpr bool kIsPathField = false;
template <std::size_t N>
inline constexpr bool kIsPathField<PathField<N>> = true;

// A fixed-width field's bytes, for the record reader and writer only: a
// record is read and written whole, byte for byte.
class RecordBytes {
    template <std::size_t N>
    static std::array<char, N>& Of(Text<N>& t) { return t.bytes; }
    template <std::size_t N>
    static const std::array<char, N>& Of(const Text<N>& t) { return t.bytes; }
    template <std::size_t N>
    static std::array<char, N>& Of(PathField<N>& t) { return t.text_.bytes; }
    template <std::size_t N>
    static const std::array<char, N>& Of(const PathField<N>& t) { return t.text_.bytes; }
    friend class detail::Writer;
    friend class detail::Reader;
    friend struct ::zbtest::StoredPathBytes;  // tests/support/StoredPathBytes.h
};

}  // namespace zb
