// What a record field's text is, in its type: a name of a place (PathField),
// an address that receives entries or pages, a program line, or text put on
// pages as markup. A pool from someone else can point each of these at
// something of the organiser's, so every one is answered when a pool opens;
// the trust table is checked against the record definitions by these types.
#pragma once

#include <cstddef>
#include <string_view>

#include "model/PathField.h"
#include "model/Text.h"

namespace zb {

enum class FieldKind { Plain, Path, Address, ProgramLine, Markup };

// The bytes and every use of Text<N>, under a type that says its kind.
template <FieldKind K, std::size_t N>
struct KindText : Text<N> {
    static constexpr FieldKind kKind = K;
    KindText() = default;
    KindText(std::string_view s) : Text<N>(s) {}  // NOLINT: assigning text is the common use
    using Text<N>::operator=;
    bool operator==(const KindText&) const = default;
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
