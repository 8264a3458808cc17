// Whose a value is does not hang on a list kept beside the records: every
// record field whose type says it names a place, an address that receives
// entries or pages, a program line or markup is a setting of the trust
// table, held there as that kind.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/FieldKind.h"
#include "model/RecordCodec.h"
#include "model/Records.h"
#include "shell/PoolTrust.h"

namespace zbtest {
namespace {

using zb::FieldKind;
using zb::PathSetting;
using zb::SettingRecord;

template <class T>
struct Element {
    using type = T;
    static constexpr std::size_t count = 1;
};
template <class E, std::size_t K>
struct Element<std::array<E, K>> {
    using type = E;
    static constexpr std::size_t count = K;
};

// A record's fields by their place in its bytes, with the kind their type gives.
struct FieldsByPlace {
    std::map<std::size_t, std::pair<std::string, FieldKind>> fields;

    template <class T>
    void operator()(const char* name, const T&, zb::EncodedPlace place) {
        const std::size_t each = place.size / Element<T>::count;
        for (std::size_t i = 0; i < Element<T>::count; ++i)
            fields[place.at + i * each] = {name, zb::kFieldKind<typename Element<T>::type>};
    }
};

template <class R>
FieldsByPlace Walk() {
    const R r{};
    FieldsByPlace walk;
    zb::ForEachFieldPlace(r, walk);
    return walk;
}

const char* KindName(FieldKind k) {
    switch (k) {
        case FieldKind::Plain: return "plain text";
        case FieldKind::Path: return "a path";
        case FieldKind::Address: return "an address";
        case FieldKind::ProgramLine: return "a program line";
        case FieldKind::Markup: return "markup";
    }
    return "?";
}

// What the table lacks of a record's fields, and what it holds as another
// kind than the field's type says.
std::vector<std::string> Faults(const FieldsByPlace& walk, const char* record, std::optional<SettingRecord> which) {
    std::vector<std::string> faults;
    std::map<std::size_t, PathSetting> held;
    for (PathSetting s : zb::kAllSettings) {
        const zb::HeldField f = zb::FieldOfSetting(s);
        if (!which || f.record != *which) continue;
        held[f.place.at] = s;
        const auto field = walk.fields.find(f.place.at);
        const FieldKind kind = zb::FieldKindOfSetting(zb::KindOfSetting(s));
        if (field == walk.fields.end()) {
            faults.push_back("setting " + std::to_string(static_cast<int>(s)) + " holds no field of " + record);
        } else if (field->second.second != kind) {
            faults.push_back(std::string(record) + "." + field->second.first + " is " +
                             KindName(field->second.second) + " but the table holds it as " + KindName(kind));
        }
    }
    for (const auto& [offset, field] : walk.fields) {
        if (field.second != FieldKind::Plain && !held.contains(offset))
            faults.push_back(std::string(record) + "." + field.first + " is " + KindName(field.second) +
                             " and no setting of the trust table");
    }
    return faults;
}

TEST(TrustTable, EveryFieldOfAKindThatCanPointAtTheOrganisersThingsIsASettingOfThatKind) {
    EXPECT_EQ(Faults(Walk<zb::SetupRecord>(), "Setup", SettingRecord::Setup), std::vector<std::string>{});
    EXPECT_EQ(Faults(Walk<zb::ReportRecord>(), "Report", SettingRecord::Report), std::vector<std::string>{});
    // The records that hold no setting hold no field of such a kind either.
    EXPECT_EQ(Faults(Walk<zb::PairingsRecord>(), "Pairings", std::nullopt), std::vector<std::string>{});
    EXPECT_EQ(Faults(Walk<zb::PlayerRecord>(), "Player", std::nullopt), std::vector<std::string>{});
    EXPECT_EQ(Faults(Walk<zb::PickFileHeader>(), "PickFile", std::nullopt), std::vector<std::string>{});
    EXPECT_EQ(Faults(Walk<zb::NetworkMessage>(), "NetworkMessage", std::nullopt), std::vector<std::string>{});
    // The walk meets the kinds.
    const FieldsByPlace setup = Walk<zb::SetupRecord>();
    EXPECT_EQ(setup.fields.at(zb::FieldOfSetting(PathSetting::PerlPath).place.at).second, FieldKind::ProgramLine);
    EXPECT_EQ(setup.fields.at(zb::FieldOfSetting(PathSetting::NewsText).place.at).second, FieldKind::Markup);
}

// The setup record with one more field: an address that receives pages.
struct SetupWithANewAddress {
    zb::SetupRecord setup;
    zb::AddressField<80> ReceiptUrl;
    template <class Self, class Visitor>
    static void Fields(Self& r, Visitor&& v) {
        zb::SetupRecord::Fields(r.setup, v);
        v("ReceiptUrl", r.ReceiptUrl);
    }
};

// The setup record with the Perl line read as plain text.
struct SetupWithPerlAsText {
    zb::SetupRecord setup;
    template <class Self, class Visitor>
    static void Fields(Self& r, Visitor&& v) {
        zb::SetupRecord::Fields(r.setup, [&](const char* name, const auto& field) {
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, zb::ProgramLineField<50>>)
                v(name, static_cast<const zb::Text<50>&>(field));
            else
                v(name, field);
        });
    }
};

TEST(TrustTable, TheWalkFindsANewFieldTheTableLacksOrHoldsAsAnotherKind) {
    EXPECT_EQ(Faults(Walk<SetupWithANewAddress>(), "Setup", SettingRecord::Setup),
              std::vector<std::string>{"Setup.ReceiptUrl is an address and no setting of the trust table"});
    EXPECT_EQ(Faults(Walk<SetupWithPerlAsText>(), "Setup", SettingRecord::Setup),
              std::vector<std::string>{"Setup.PerlPath is plain text but the table holds it as a program line"});
}

// A typed text is asked about only for what would show otherwise as
// markup: a letter kept as its reference is a letter either way.
TEST(TrustTable, ATextHoldsMarkupOnlyWhereAPageWouldShowItOtherwise) {
    const struct {
        std::string_view text;
        bool markup;
    } cases[] = {
        {"Pay by Friday.", false},
        {"&#1055;&#1083;&#1072;&#1090;&#1080;&#1090;&#1077; 5 $", false},  // Cyrillic kept as references
        {"<b>Pay</b>", true},
        {"Tom & Ann", true},
        {"Tom &amp; Ann", true},
        {"&#1055; <script>x()</script>", true},
        {"&#1055", true},
    };
    for (const auto& c : cases) EXPECT_EQ(zb::HoldsMarkup(c.text), c.markup) << c.text;
}

}  // namespace
}  // namespace zbtest
