/*
 * Checks how fixed-size records turn into bytes and back, against the kFieldLayouts table and a
 * few hand-picked offsets. The layout check fills a record with patterned values through
 * R::Fields, encodes it, and compares each table row's slice of the result with the bytes the
 * filler noted for that field. The round-trip check starts from random bytes instead, so it also
 * reaches values the filler does not produce. The remaining tests pin down blank defaults, byte
 * order and text padding.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>

#include "FieldLayouts.h"
#include "model/RecordCodec.h"
#include "support/StoredPathBytes.h"

namespace zb {
namespace {

// Fills every element of every field with a value derived from a running
// counter, and records where each field's first element should land.
struct DistinctFiller {
    // Runs on across all fields and array elements, so neighbours of the same type get different
    // values and a swap between them shows.
    int counter = 1;
    std::map<std::string, std::vector<std::uint8_t>> expected;  // name -> bytes of the whole field
    template <std::size_t N>
    void Fill(Text<N>& t, std::vector<std::uint8_t>& bytes) {
        for (std::size_t i = 0; i < N; ++i) t.bytes[i] = static_cast<char>('A' + (counter + i) % 26);
        ++counter;
        bytes.insert(bytes.end(), t.bytes.begin(), t.bytes.end());
    }
    template <std::size_t N>
    void Fill(PathField<N>& p, std::vector<std::uint8_t>& bytes) {
        Text<N> t;
        Fill(t, bytes);
        p = zbtest::StoredPathOfBytes(t.View());
    }
    // The two bytes differ so that a reversed order is noticed: counter 1 gives 0x0111, noted as
    // 11 then 01. The modulo keeps the largest value, 0x7E8E, within int16_t.
    void Fill(std::int16_t& v, std::vector<std::uint8_t>& bytes) {
        v = static_cast<std::int16_t>(0x0101 * (counter % 127) + 0x10);
        ++counter;
        const auto u = static_cast<std::uint16_t>(v);
        bytes.push_back(u & 0xFF);
        bytes.push_back(u >> 8);
    }
    void Fill(std::int32_t& v, std::vector<std::uint8_t>& bytes) {
        v = 0x01020304 * (counter % 31) + 0x0A0B;
        ++counter;
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) bytes.push_back((u >> (8 * i)) & 0xFF);
    }
    // Elements append to the same vector in index order, so the field is expected as one unbroken
    // run of width * count bytes.
    template <class T, std::size_t K>
    void Fill(std::array<T, K>& a, std::vector<std::uint8_t>& bytes) {
        for (auto& e : a) Fill(e, bytes);
    }
    template <class T>
    void operator()(const char* name, T& value) {
        Fill(value, expected[name]);
    }
};

template <class R>
void CheckLayout(const char* recordName) {
    R r;
    DistinctFiller f;
    R::Fields(r, f);
    const auto bytes = EncodeRecord(r);
    ASSERT_EQ(bytes.size(), R::kSize);
    ASSERT_EQ(FieldListSize<R>(), R::kSize);
    int checked = 0;
    for (const auto& l : kFieldLayouts) {
        if (std::strcmp(l.record, recordName) != 0) continue;
        const auto it = f.expected.find(l.name);
        ASSERT_NE(it, f.expected.end()) << recordName << "." << l.name;
        ASSERT_EQ(it->second.size(), l.width * l.count) << l.name;
        // Must hold before the memcmp below, which would otherwise read past the encoded record.
        ASSERT_LE(l.offset + l.width * l.count, R::kSize) << l.name;
        EXPECT_EQ(0, std::memcmp(bytes.data() + l.offset, it->second.data(), it->second.size()))
            << recordName << "." << l.name << " at offset " << l.offset;
        ++checked;
    }
    // Catches a field that has no table row; the lookup above catches a row that has no field.
    EXPECT_EQ(static_cast<std::size_t>(checked), f.expected.size()) << recordName;
}

TEST(Records, EveryFieldAtItsOffsetAndWidth) {
    CheckLayout<SetupRecord>("SetupRecord");
    CheckLayout<PairingsRecord>("PairingsRecord");
    CheckLayout<ReportRecord>("ReportRecord");
    CheckLayout<PlayerRecord>("PlayerRecord");
    CheckLayout<PickFileHeader>("PickFileHeader");
    CheckLayout<NetworkMessage>("NetworkMessage");
}

// The generator comes by reference so that each record type continues the sequence rather than
// repeating the same bytes.
template <class R>
void CheckRoundTrip(std::mt19937& rng) {
    for (int trial = 0; trial < 20; ++trial) {
        std::array<std::uint8_t, R::kSize> in{};
        for (auto& b : in) b = static_cast<std::uint8_t>(rng());
        const R r = DecodeRecord<R>(std::span<const std::uint8_t, R::kSize>(in));
        EXPECT_EQ(EncodeRecord(r), in);
    }
}

TEST(Records, RandomBytesSurviveDecodeAndEncode) {
    std::mt19937 rng(7);
    CheckRoundTrip<SetupRecord>(rng);
    CheckRoundTrip<PairingsRecord>(rng);
    CheckRoundTrip<ReportRecord>(rng);
    CheckRoundTrip<PlayerRecord>(rng);
    CheckRoundTrip<PickFileHeader>(rng);
    CheckRoundTrip<NetworkMessage>(rng);
}

TEST(Records, NewRecordWritesBlanksAndZeros) {
    const auto bytes = EncodeRecord(SetupRecord{});
    EXPECT_EQ(bytes[0], ' ');
    EXPECT_EQ(bytes[1], 0);  // StandardPoints
    EXPECT_EQ(bytes[9999], ' ');
}

// Fields are packed without alignment gaps: a four-byte integer sits at 2795, its lowest byte
// first. The value -2 is 0xFFFE, stored as FE then FF.
TEST(Records, OddOffsetsAndLittleEndian) {
    SetupRecord s;
    s.FtpChunkSize = 0x11223344;
    auto b = EncodeRecord(s);
    EXPECT_EQ(b[2795], 0x44);
    EXPECT_EQ(b[2798], 0x11);
    PairingsRecord p;
    p.Team2Score[0] = "99";
    auto pb = EncodeRecord(p);
    EXPECT_EQ(pb[2045], '9');
    ReportRecord r;
    r.Reserved11 = -2;
    auto rb = EncodeRecord(r);
    EXPECT_EQ(rb[334], 0xFE);
    EXPECT_EQ(rb[335], 0xFF);
}

// The shorter second assignment also shows that no x from the first is left behind the text.
TEST(Records, TextIsCutAndPadded) {
    SetupRecord s;
    s.TourneyName = std::string(31, 'x');
    EXPECT_EQ(s.TourneyName.Str(), std::string(30, 'x'));
    s.TourneyName = "abc";
    EXPECT_EQ(s.TourneyName.Str(), "abc" + std::string(27, ' '));
    EXPECT_EQ(s.TourneyName.Trimmed(), "abc");
}

}  // namespace
}  // namespace zb
