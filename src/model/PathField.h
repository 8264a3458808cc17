// A record field that holds a path: the bytes and layout of Text<N>, but its
// value goes in and comes out only in the stored path form, so that a name
// in the text form (composed, filtered) or a native path cannot be stored
// where a path belongs, nor read from one without being a path.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "model/StoredPath.h"
#include "model/Text.h"

namespace zb {

template <std::size_t N>
class PathField {
public:
    PathField() = default;

    // Stores the path left-aligned, padded with blanks; a path longer than
    // the room is refused where it is typed, before it gets here.
    void SetPath(const StoredPath& path) { text_.Set(path.Stored()); }
    PathField& operator=(const StoredPath& path) {
        SetPath(path);
        return *this;
    }
    void Clear() { text_ = Text<N>(); }

    // The path as its field keeps it, blanks around it not part of it.
    StoredPath Path() const { return StoredPathOfField(Trim(text_.View())); }

    // The field's bytes whole, for generic record code (compare, walk, room).
    std::string_view View() const { return text_.View(); }
    bool IsBlank() const { return text_.IsBlank(); }

    static constexpr std::size_t size() { return N; }
    bool operator==(const PathField&) const = default;

private:
    Text<N> text_;
    friend struct RecordBytes;
};

template <class T>
inline constexpr bool kIsPathField = false;
template <std::size_t N>
inline constexpr bool kIsPathField<PathField<N>> = true;

// A fixed-width field's bytes, for the record reader and writer only: a
// record is read and written whole, byte for byte.
struct RecordBytes {
    template <std::size_t N>
    static std::array<char, N>& Of(Text<N>& t) { return t.bytes; }
    template <std::size_t N>
    static const std::array<char, N>& Of(const Text<N>& t) { return t.bytes; }
    template <std::size_t N>
    static std::array<char, N>& Of(PathField<N>& t) { return t.text_.bytes; }
    template <std::size_t N>
    static const std::array<char, N>& Of(const PathField<N>& t) { return t.text_.bytes; }
};

}  // namespace zb
