// What a record field's text is, in its type: a name of a place (PathField),
// an address that receives entries or pages, a program line, or text put on
// pages as markup. A pool from someone else can point each of these at
// something of the organiser's, so every one is answered when a pool opens;
// the trust table is checked against the record definitions by these types.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/PathField.h"
#include "model/Text.h"

namespace zb {

enum class FieldKind { Plain, Path, Address, ProgramLine, Markup };

template <FieldKind K, std::size_t N>
struct KindText;

// A record field's bytes taken as a path as they are (every byte string reads
// back as one name and is written again as the same bytes): for the fields
// that keep a path, and nothing else.
class RecordPathBytes {
    static StoredPath PathOf(std::string_view bytes) { return StoredPath(std::string(bytes)); }
    static const std::string& BytesOf(const StoredPath& path) { return path.Stored(); }
    friend class PathFieldForm;
    friend std::optional<std::string> PathEdgeBlankRefusal(std::string_view field, const StoredPath& path);
    template <FieldKind K, std::size_t N>
    friend struct KindText;
};

// The bytes and every use of Text<N>, under a type that says its kind.
template <FieldKind K, std::size_t N>
struct KindText : Text<N> {
    static constexpr FieldKind kKind = K;
    KindText() = default;
    KindText(std::string_view s) : Text<N>(s) {}  // NOLINT: assigning text is the common use
    using Text<N>::operator=;
    bool operator==(const KindText&) const = default;

    void SetLinePath(const StoredPath& path)
        requires(K == FieldKind::ProgramLine)
    {
        this->Set(RecordPathBytes::BytesOf(path));
    }

private:
    // A program line names the program it runs by its path: its bytes, the
    // padding left off, as they are. Any text makes such a field, so only the
    // reader of the record's own line takes a path from it.
    StoredPath LinePath() const
        requires(K == FieldKind::ProgramLine)
    {
        return RecordPathBytes::PathOf(this->RTrimmed());
    }
    friend struct ProgramLinePath;  // web/DeployWeb.cpp: the Perl line of the pool's setup
};

// A URL, a host or an e-mail address that receives entries or pages.
template <std::size_t N>
using AddressField = KindText<FieldKind::Address, N>;
// A line that runs a program (a script's "#!" line).
template <std::size_t N>
using ProgramLineField = KindText<FieldKind::ProgramLine, N>;
// Text the pages take as markup when its answer allows.
template <std::size_t N>
using MarkupField = KindText<FieldKind::Markup, N>;

template <class T>
inline constexpr FieldKind kFieldKind = FieldKind::Plain;
template <FieldKind K, std::size_t N>
inline constexpr FieldKind kFieldKind<KindText<K, N>> = K;
template <std::size_t N>
inline constexpr FieldKind kFieldKind<PathField<N>> = FieldKind::Path;

}  // namespace zb
