// The record fields that name a file or a folder take a path in and give a
// path out, and nothing else: putting back a text field, or a door that
// takes a string, fails the build of this file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "model/Errors.h"
#include "model/FieldKind.h"
#include "model/PathField.h"
#include "model/RecordCodec.h"
#include "model/Records.h"
#include "support/StoredPathBytes.h"

namespace {

using zb::StoredPath;

template <class F>
constexpr bool TakesAndGivesOnlyPaths() {
    return std::is_assignable_v<F&, const StoredPath&> &&                               //
           !std::is_assignable_v<F&, std::string> && !std::is_assignable_v<F&, std::string_view> &&
           !std::is_assignable_v<F&, const char*> && !std::is_constructible_v<F, std::string> &&
           !std::is_constructible_v<F, std::string_view> && !std::is_constructible_v<F, const char*> &&
           !requires(F& f, std::string s) { f.Set(s); } &&
           !requires(F& f, std::string s) { f.SetPath(s); } &&
           std::is_same_v<decltype(std::declval<const F&>().Path()), StoredPath> &&
           !requires(const F& f) { f.Trimmed(); } && !requires(const F& f) { f.RTrimmed(); } &&
           !requires(const F& f) { f.Str(); } && !std::is_convertible_v<const F&, std::string> &&
           !std::is_convertible_v<const F&, std::string_view>;
}

// Bytes become a path as they are only in the readers of what keeps paths:
// no conversion from text, and the record fields' way in, the padded form
// the fields and settings keep and a program line's path are theirs alone.
template <class Bytes>
constexpr bool kBytesBecomePath = std::is_constructible_v<StoredPath, Bytes> ||
                                  requires(const Bytes& b) { zb::RecordPathBytes::PathOf(b); } ||
                                  requires(const Bytes& b) { zb::PathFieldForm::PathOf(b); } ||
                                  requires(const Bytes& b) { zb::ProgramLineField<50>(b).LinePath(); };
static_assert(!kBytesBecomePath<std::string_view>);
static_assert(!kBytesBecomePath<std::string>);

// A path's bytes are no name: they leave only through the conversions or to
// those that take them as bytes, never as a member anyone may call.
template <class P>
constexpr bool kHandsOutBytes = requires(const P& p) { p.Stored(); } || std::is_convertible_v<const P&, std::string> ||
                                std::is_convertible_v<const P&, std::string_view> ||
                                std::is_constructible_v<std::filesystem::path, const P&>;
static_assert(!kHandsOutBytes<StoredPath>);

// Where the bytes are handed out, they are no text to the file system: no
// native path and no string is made of them without asking for them by name.
// The padded form and a path field's record bytes are their keepers' alone.
template <class B>
constexpr bool kIsText = std::is_constructible_v<std::filesystem::path, B> ||
                         std::is_convertible_v<B, std::string> || std::is_convertible_v<B, std::string_view> ||
                         std::is_convertible_v<B, std::filesystem::path>;
static_assert(!kIsText<decltype(zb::PathBytesInText::Of(std::declval<const StoredPath&>()))>);
static_assert(!kIsText<decltype(zb::PathBytesMatched::Of(std::declval<const StoredPath&>()))>);
static_assert(kIsText<std::string> && kIsText<const std::string&>);  // the check sees text
// The bytes are the path's own: a path that goes at the end of the line
// (StoredFromPath(...), a field's Path()) hands out none, so that no use of
// them can outlive it.
template <class Bytes, class P>
constexpr bool kBytesOf = requires(P&& p) { Bytes::Of(std::forward<P>(p)); };
static_assert(kBytesOf<zb::PathBytesInText, const StoredPath&> && kBytesOf<zb::PathBytesMatched, const StoredPath&>);
static_assert(kBytesOf<zb::PathBytesInText, StoredPath&> && kBytesOf<zb::PathBytesMatched, StoredPath&>);
static_assert(!kBytesOf<zb::PathBytesInText, StoredPath> && !kBytesOf<zb::PathBytesMatched, StoredPath>);
static_assert(!kBytesOf<zb::PathBytesInText, const StoredPath> && !kBytesOf<zb::PathBytesMatched, const StoredPath>);
template <class P>
constexpr bool kFieldBytesOut = requires(const P& p) { zb::PathFieldForm::BytesOf(p); } ||
                                requires(P& p) { zb::RecordBytes::Of(p); };
static_assert(!kFieldBytesOut<StoredPath>);
static_assert(!kFieldBytesOut<zb::PathField<100>>);

// The Perl line names its interpreter by path, and only to the reader of the
// pool's own line: any text makes such a field.
template <class F>
constexpr bool kGivesLinePath = requires(const F& f) {
    { f.LinePath() } -> std::same_as<StoredPath>;
};
static_assert(!kGivesLinePath<decltype(zb::SetupRecord::PerlPath)>);
static_assert(!kGivesLinePath<zb::AddressField<50>>);
static_assert(!kGivesLinePath<zb::Text<50>>);
static_assert(requires(zb::SetupRecord& r, const StoredPath& p) { r.PerlPath.SetLinePath(p); });

template <class T>
inline constexpr bool kIsTextField = false;
template <std::size_t N>
inline constexpr bool kIsTextField<zb::Text<N>> = true;

template <class T>
struct ArrayElement {
    using type = void;
};
template <class E, std::size_t K>
struct ArrayElement<std::array<E, K>> {
    using type = E;
};

// A record's fields by what they hold; every path field it meets is checked
// above when the walk is compiled.
struct FieldKinds {
    std::set<std::string> paths, texts;

    template <class T>
    void operator()(const char* name, const T&) {
        if constexpr (zb::kIsPathField<T>) {
            static_assert(TakesAndGivesOnlyPaths<T>());
            static_assert(sizeof(T) == T::size(), "a path field keeps the bytes and layout of its text field");
            paths.insert(name);
        } else if constexpr (kIsTextField<T> || kIsTextField<typename ArrayElement<T>::type>) {
            texts.insert(name);
        }
    }
};

// A field named for a file or a folder.
bool NamesFileOrFolder(std::string_view name) {
    for (std::string_view end : {"Folder", "Dir", "File", "Path", "Image"})
        if (name.ends_with(end)) return true;
    return false;
}

template <class R>
FieldKinds KindsOf() {
    FieldKinds kinds;
    R r;
    R::Fields(r, kinds);
    return kinds;
}

template <class R>
void ExpectPathsWhereNamed(const char* record) {
    const FieldKinds kinds = KindsOf<R>();
    for (const std::string& name : kinds.texts) {
        EXPECT_FALSE(NamesFileOrFolder(name)) << record << "." << name << " names a file or folder but is kept as text";
    }
    for (const std::string& name : kinds.paths)
        EXPECT_TRUE(NamesFileOrFolder(name)) << record << "." << name << " is kept as a path but names none";
}

TEST(PathFieldForms, EveryFieldNamedForAFileOrFolderIsAPathField) {
    ExpectPathsWhereNamed<zb::SetupRecord>("Setup");
    ExpectPathsWhereNamed<zb::ReportRecord>("Report");
    ExpectPathsWhereNamed<zb::PairingsRecord>("Pairings");
    ExpectPathsWhereNamed<zb::PlayerRecord>("Player");
    ExpectPathsWhereNamed<zb::PickFileHeader>("PickFile");
    // The walk does meet the path fields.
    EXPECT_TRUE(KindsOf<zb::SetupRecord>().paths.contains("FtpScriptDir"));
    EXPECT_TRUE(KindsOf<zb::ReportRecord>().paths.contains("BackgroundImage"));
}

// Every text field of a record is classed as the program compiles
// (model/Records.cpp): by the type of its kind or by its name among the
// record's plain text, whatever the name says. A record of a title and one
// more field, "BackupLocation", listed as plain text or not.
template <class Field, bool kListedPlain>
struct RecordWithABackupLocation {
    static constexpr std::string_view kPlainText = kListedPlain ? "Title BackupLocation" : "Title";
    zb::Text<3> Title;
    Field BackupLocation;
    template <class Self, class Visitor>
    static constexpr void Fields(Self& r, Visitor&& v) {
        v("Title", r.Title);
        v("BackupLocation", r.BackupLocation);
    }
};
template <class Field, bool kListedPlain>
constexpr bool kClassed = zb::EveryTextFieldClassed<RecordWithABackupLocation<Field, kListedPlain>>();
// A text field left undecided, in an array too, fails the build.
static_assert(!kClassed<zb::Text<40>, false>);
static_assert(!kClassed<std::array<zb::Text<2>, 3>, false>);
// Decided: plain text, or the type of its kind.
static_assert(kClassed<zb::Text<40>, true>);
static_assert(kClassed<std::array<zb::Text<2>, 3>, true>);
static_assert(kClassed<zb::PathField<40>, false>);
static_assert(kClassed<zb::AddressField<40>, false>);
static_assert(kClassed<std::int16_t, false>);
// A field of another kind listed as plain text fails too.
static_assert(!kClassed<zb::PathField<40>, true>);
static_assert(!kClassed<zb::AddressField<40>, true>);

// A path goes in and comes out as the very bytes of the record, whatever
// they read as: a reference to "&", a closing separator, a byte that is no
// letter, blanks inside it.
TEST(PathFieldForms, APathKeepsItsBytesThroughTheRecord) {
    for (const std::string& bytes : {std::string("/srv/&#38;/caf\xE9/"), std::string("a b/&#1040;&#769;.txt"),
                                     std::string("x\x81y", 3)}) {
        zb::SetupRecord r;
        r.OutputFolder = zbtest::StoredPathOfBytes(bytes);
        const auto encoded = zb::EncodeRecord(r);
        const zb::SetupRecord back = zb::DecodeRecord<zb::SetupRecord>(encoded);
        EXPECT_EQ(zbtest::BytesOf(back.OutputFolder.Path()), bytes);
        EXPECT_EQ(back.OutputFolder, r.OutputFolder);
        EXPECT_EQ(std::string(back.OutputFolder.View()), bytes + std::string(255 - bytes.size(), ' '));
    }
    zb::SetupRecord r;
    r.FtpReportDir = zbtest::StoredPathOfBytes("  /pub  ");
    r.FtpReportDir.Clear();
    EXPECT_TRUE(r.FtpReportDir.IsBlank());
    EXPECT_TRUE(r.FtpReportDir.Path().empty());
}

// A path longer than its field's room is refused where it is set, measured
// in the places it is stored in (a kept blank, a reference whole), and the
// field keeps what it held: it is never cut to a path it did not name.
TEST(PathFieldForms, APathLongerThanItsFieldIsRefusedNeverCut) {
    const std::string held = "/srv/held";
    const struct {
        std::string path;
        bool fits;
        std::string refusal;
    } cases[] = {
        {std::string(100, 'a'), true, ""},
        {std::string(101, 'a'), false, "This path is too long: 101 places, at most 100;"},
        {std::string(94, 'a') + "&#1046;", false, "This path is too long: 101 places, at most 100;"},
        {std::string(96, 'a') + " ", false, "This path is too long: 101 places"},  // the blank is kept as "&#32;"
        {std::string(95, 'a') + " ", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        zb::SetupRecord r;
        r.FtpReportDir = zbtest::StoredPathOfBytes(held);
        if (c.fits) {
            r.FtpReportDir = zbtest::StoredPathOfBytes(c.path);
            EXPECT_EQ(zbtest::BytesOf(r.FtpReportDir.Path()), c.path);
            continue;
        }
        try {
            r.FtpReportDir = zbtest::StoredPathOfBytes(c.path);
            ADD_FAILURE() << "stored";
        } catch (const zb::ZbError& e) {
            EXPECT_EQ(e.Number(), static_cast<int>(zb::ErrorNumber::BadFileName));
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
        }
        EXPECT_EQ(zbtest::BytesOf(r.FtpReportDir.Path()), held);
    }
}

// A blank at either end of a path is the path's, not the field's padding:
// the folder "Pool " is never taken for its look-alike "Pool", and a path
// whose own text reads like the kept blank keeps that text.
TEST(PathFieldForms, ABlankAtEitherEndOfAPathIsKeptApartFromThePadding) {
    const struct {
        std::string path;
        std::string field;  // the field's bytes before the padding
    } cases[] = {
        {"/srv/\xCF\xF3\xEB ", "/srv/\xCF\xF3\xEB&#32;"},
        {"  /pub ", "&#32;&#32;/pub&#32;"},
        {"Pool &#1076;", "Pool &#1076;"},
        {"a&#32;", "a&#38;#32;"},
        {"&#32;b", "&#38;#32;b"},
        {"&#32;", "&#38;#38;#32;"},
        {"&#38;#32; ", "&#38;#38;#38;#32;&#32;"},
        {" &#32;&#32; ", "&#32;&#38;#32;&#38;#32;&#32;"},
        {"x&#38;#38;#32;", "x&#38;#38;#38;#32;"},
        {"   ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        zb::SetupRecord r;
        r.FtpReportDir = zbtest::StoredPathOfBytes(c.path);
        EXPECT_EQ(std::string(zb::TrimRight(r.FtpReportDir.View())), c.field);
        const zb::SetupRecord back = zb::DecodeRecord<zb::SetupRecord>(zb::EncodeRecord(r));
        EXPECT_EQ(zbtest::BytesOf(back.FtpReportDir.Path()), c.field.empty() ? "" : c.path);
        EXPECT_EQ(back.FtpReportDir, r.FtpReportDir);
    }
    // What an older file keeps reads as before: blanks around it are padding.
    for (const auto& [bytes, path] : {std::pair<std::string, std::string>{"  /pub  ", "/pub"},
                                      {"/srv/a b", "/srv/a b"},
                                      {"&#32;&#32;", "&#32;&#32;"},
                                      {"a&#38;b", "a&#38;b"}}) {
        zb::SetupRecord r;
        const std::string padded = bytes + std::string(100 - bytes.size(), ' ');
        std::copy(padded.begin(), padded.end(), zbtest::StoredPathBytes::FieldBytes(r.FtpReportDir).begin());
        EXPECT_EQ(zbtest::BytesOf(r.FtpReportDir.Path()), path) << bytes;
    }
}

}  // namespace
