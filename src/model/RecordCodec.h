// Encodes and decodes the stored records through their Fields() lists:
// little-endian integers, fixed-width text, no gaps or alignment.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>

#include "model/PathField.h"
#include "model/Records.h"

namespace zb {

namespace detail {

// Lets EncodedSize and the array overloads treat a std::array as a row of elements; text types are
// no std::array and report their own size().
template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t K>
struct IsStdArray<std::array<T, K>> : std::true_type {};

template <class T>
constexpr std::size_t EncodedSize() {
    // Integers have fixed widths and an array multiplies its element's: 40 entries of Text<6> take
    // 240 bytes.
    if constexpr (std::is_same_v<T, std::int16_t>) {
        return 2;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return 4;
    } else if constexpr (IsStdArray<T>::value) {
        return std::tuple_size_v<T> * EncodedSize<typename T::value_type>();
    } else {
        return T::size();  // Text<N>, PathField<N>
    }
}

// Appends each visited field at n_. Nothing here checks for the end of the buffer, so the field
// list must not encode to more bytes than the caller provides.
class Writer {
public:
    explicit Writer(std::uint8_t* out) : p_(out) {}
    template <class T>
    void operator()(const char*, const T& value) { Put(value); }
    std::size_t Written() const { return n_; }

private:
    void Put(std::int16_t v) {
        // Goes through unsigned so that the shift is the same for negative values: -2 becomes
        // 0xFFFE and is stored as FE FF.
        const auto u = static_cast<std::uint16_t>(v);
        p_[n_++] = static_cast<std::uint8_t>(u & 0xFF);
        p_[n_++] = static_cast<std::uint8_t>(u >> 8);
    }
    void Put(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        // Lowest byte first on every machine: 100000 is 0x000186A0 and is stored as A0 86 01 00.
        for (int i = 0; i < 4; ++i) p_[n_++] = static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF);
    }
    template <std::size_t N>
    void Put(const Text<N>& t) { PutBytes(RecordBytes::Of(t)); }
    template <std::size_t N>
    void Put(const PathField<N>& t) { PutBytes(RecordBytes::Of(t)); }
    template <std::size_t N>
    void PutBytes(const std::array<char, N>& bytes) {
        std::memcpy(p_ + n_, bytes.data(), N);
        n_ += N;
    }
    template <class T, std::size_t K>
    void Put(const std::array<T, K>& a) {
        // Elements follow one another with no count before them; the length is part of the type.
        for (const auto& e : a) Put(e);
    }
    std::uint8_t* p_;
    std::size_t n_ = 0;
};

// The mirror of Writer: it must visit the same fields in the same order, or each later field is
// read from the wrong place.
class Reader {
public:
    explicit Reader(const std::uint8_t* in) : p_(in) {}
    template <class T>
    void operator()(const char*, T& value) { Get(value); }
    std::size_t Read() const { return n_; }

private:
    void Get(std::int16_t& v) {
        v = static_cast<std::int16_t>(static_cast<std::uint16_t>(p_[n_] | (p_[n_ + 1] << 8)));
        n_ += 2;
    }
    void Get(std::int32_t& v) {
        std::uint32_t u = 0;
        // Each byte is widened to 32 unsigned bits before the shift, as a top byte of 0x80 or more
        // would reach the sign bit of an int.
        for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(p_[n_ + i]) << (8 * i);
        v = static_cast<std::int32_t>(u);
        n_ += 4;
    }
    template <std::size_t N>
    void Get(Text<N>& t) { GetBytes(RecordBytes::Of(t)); }
    template <std::size_t N>
    void Get(PathField<N>& t) { GetBytes(RecordBytes::Of(t)); }
    template <std::size_t N>
    void GetBytes(std::array<char, N>& bytes) {
        std::memcpy(bytes.data(), p_ + n_, N);
        n_ += N;
    }
    template <class T, std::size_t K>
    void Get(std::array<T, K>& a) {
        for (auto& e : a) Get(e);
    }
    const std::uint8_t* p_;
    std::size_t n_ = 0;
};

// Adds up widths by type alone and never reads a value.
struct SizeCounter {
    std::size_t n = 0;
    template <class T>
    void operator()(const char*, const T&) { n += EncodedSize<T>(); }
};

}  // namespace detail

// Where a field sits in its record's encoded bytes, and how many it takes.
struct EncodedPlace {
    std::size_t at = 0;
    std::size_t size = 0;
    friend bool operator==(const EncodedPlace&, const EncodedPlace&) = default;
};

// Walks a record's fields as its field list gives them, each with its place.
template <class R, class Visitor>
void ForEachFieldPlace(const R& r, Visitor&& visit) {
    // For PlayerRecord the places run PlayerId {0, 50}, PlayerInfo1 {50, 50}, PlayerInfo2 {100,
    // 50}, Picks {150, 126}.
    std::size_t at = 0;
    R::Fields(r, [&](const char* name, const auto& field) {
        const std::size_t size = detail::EncodedSize<std::remove_cvref_t<decltype(field)>>();
        visit(name, field, EncodedPlace{at, size});
        at += size;
    });
}

// The place of one member of a record; nothing for a member its field list
// leaves out.
template <class R, class F>
std::optional<EncodedPlace> EncodedPlaceOf(F R::*member) {
    // The member is recognised by its address in a probe record, so Fields() must hand over the
    // member itself and not a copy. &PlayerRecord::TieBreaker gives {276, 2}.
    const R probe{};
    const void* const wanted = &(probe.*member);
    std::optional<EncodedPlace> found;
    ForEachFieldPlace(probe, [&](const char*, const auto& field, EncodedPlace place) {
        if (!found && static_cast<const void*>(&field) == wanted) found = place;
    });
    return found;
}

// The encoded size of a record as its field list gives it.
template <class R>
std::size_t FieldListSize() {
    // A named counter is passed, so the list works on this very object and the sum can be read
    // afterwards.
    detail::SizeCounter c;
    R r;
    R::Fields(r, c);
    return c.n;
}

// The span's fixed extent ties the buffer to kSize; bytes the field list does not reach keep what
// they held.
template <class R>
void EncodeRecord(const R& r, std::span<std::uint8_t, R::kSize> out) {
    detail::Writer w(out.data());
    R::Fields(r, w);
}

template <class R>
std::array<std::uint8_t, R::kSize> EncodeRecord(const R& r) {
    // Zeroed first, so a byte that no field covers is stored as 0.
    std::array<std::uint8_t, R::kSize> out{};
    EncodeRecord(r, std::span<std::uint8_t, R::kSize>(out));
    return out;
}

// Overwrites the listed fields of r with what the bytes say; no value is checked for range here.
template <class R>
void DecodeRecord(std::span<const std::uint8_t, R::kSize> in, R& r) {
    detail::Reader rd(in.data());
    R::Fields(r, rd);
}

template <class R>
R DecodeRecord(std::span<const std::uint8_t, R::kSize> in) {
    R r;
    DecodeRecord(in, r);
    return r;
}

}  // namespace zb
