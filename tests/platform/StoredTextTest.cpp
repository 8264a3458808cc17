#include <gtest/gtest.h>

#include <QByteArray>
#include <QClipboard>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QStringDecoder>
#include <QTest>

#include "model/Cp1252.h"
#include "model/Records.h"
#include "platform/StoredText.h"

namespace zb {
namespace {

TEST(StoredText, OwnTableMatchesQtForAllBytes) {
    QStringDecoder dec("windows-1252");
    ASSERT_TRUE(dec.isValid()) << "this Qt cannot convert windows-1252";
    std::string all;
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const QString q = dec(QByteArray(&c, 1));
        ASSERT_EQ(q.size(), 1) << b;
        EXPECT_EQ(static_cast<char32_t>(q.at(0).unicode()), Cp1252ToUnicode(static_cast<std::uint8_t>(b))) << b;
        EXPECT_EQ(UnicodeToCp1252(Cp1252ToUnicode(static_cast<std::uint8_t>(b))), b);
        EXPECT_EQ(Utf8ToCp1252(q.toStdString()), std::string(1, c)) << b;
        all += c;
    }
    // The UI's conversion reads the same table.
    EXPECT_EQ(FromStored(all), dec(QByteArray(all.data(), static_cast<qsizetype>(all.size()))));
    EXPECT_TRUE(FromStored(std::string_view()).isEmpty());
    EXPECT_EQ(UnicodeToCp1252(U'\u4e2d'), -1);
    EXPECT_EQ(Utf8ToCp1252("a\xe4\xb8\xad" "b"), "a?b");
}

TEST(StoredText, TypedTextIsStoredOneBytePerCharacter) {
    QLineEdit box;
    box.setText(QString::fromUtf8("Caf\u00e9 \u20ac5"));
    SetupRecord s;
    s.TourneyName = ToStored(box.text());
    EXPECT_EQ(static_cast<unsigned char>(s.TourneyName.bytes[3]), 0xE9);
    EXPECT_EQ(static_cast<unsigned char>(s.TourneyName.bytes[5]), 0x80);
    EXPECT_EQ(s.TourneyName.bytes[7], ' ');
    QLineEdit again;
    again.setText(FromStoredTrimmed(s.TourneyName));
    EXPECT_EQ(again.text(), box.text());
}

// A letter the code page lacks crosses the boundary as its reference, the
// way a browser posts it; nothing else that merely looks like one does.
TEST(StoredText, LettersOutsideTheCodePageAreStoredAsReferencesAndShownAsLetters) {
    const struct {
        const char* stored;
        QString shown;
    } cases[] = {
        {"&#1040;&#1085;&#1085;&#1072;", QString::fromUtf8("\u0410\u043d\u043d\u0430")},
        {"Nguy&#7877;n", QString::fromUtf8("Nguy\u1ec5n")},
        {"&#128512;!", QString::fromUcs4(U"\U0001F600!")},
        {"Zo\xEB \x80", QString::fromUtf8("Zo\u00eb \u20ac")},
        // Typed text that only looks like a reference stays as typed.
        {"AT&T &amp; &#65; &#x410; &#01040; &#1040 &#;", QStringLiteral("AT&T &amp; &#65; &#x410; &#01040; &#1040 &#;")},
        {"&#338; &#55296; &#9999999;", QStringLiteral("&#338; &#55296; &#9999999;")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(FromStored(c.stored), c.shown);
        EXPECT_EQ(ToStored(c.shown), c.stored);
    }
    // Typed in a box: stored as references, shown again as typed.
    QLineEdit box;
    box.setText(QString::fromUtf8("\u0416\u0443\u043a \u00e9"));
    PlayerRecord r;
    r.PlayerId = ToStored(box.text());
    EXPECT_EQ(r.PlayerId.RTrimmed(), "&#1046;&#1091;&#1082; \xE9");
    EXPECT_EQ(FromStoredTrimmed(r.PlayerId), box.text());
}

// A box's text typed key by key, as a keyboard sends letters that have no
// key code (the box refuses what no key can type, as unassigned code points).
QString TypedKeyByKey(const QString& text) {
    QLineEdit typed;
    for (const char32_t letter : text.toUcs4()) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&letter, 1));
        QApplication::sendEvent(&typed, &key);
    }
    return typed.text();
}

// A box's text pasted into it.
QString PastedIntoABox(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QLineEdit pasted;
    pasted.paste();
    return pasted.text();
}

// Typed or pasted with the accent apart, as some systems enter it, a letter
// is stored as the one letter: the same bytes as the precomposed letter.
TEST(StoredText, AnAccentTypedApartIsStoredWithItsLetter) {
    const struct {
        QString apart;
        const char* stored;
    } cases[] = {
        {QString::fromUtf8("Cafe\u0301 Crew"), "Caf\xE9 Crew"},
        {QString::fromUtf8("\u0418\u0306\u0435\u0308"), "&#1049;&#1105;"},
        {QString::fromUtf8("Nguye\u0302\u0303n"), "Nguy&#7877;n"},
        {QString::fromUtf8("\u0645\u06CC\u200C\u0634\u0648\u062F"), "&#1605;&#1740;&#8204;&#1588;&#1608;&#1583;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ToStored(c.apart), c.stored);
        EXPECT_EQ(ToStored(TypedKeyByKey(c.apart)), c.stored);
        EXPECT_EQ(ToStored(PastedIntoABox(c.apart)), c.stored);
        EXPECT_EQ(ToStored(FromStored(c.stored)), c.stored);
    }
}

// The controls of writing direction and noncharacters, typed or pasted, are
// no letters: the text is kept as it reads without them, never with a "?",
// while typed text that reads as a reference to one stays as typed.
TEST(StoredText, DirectionControlsTypedOrPastedAreDropped) {
    const struct {
        QString typed;
        const char* stored;
    } cases[] = {
        {QString::fromUcs4(U"A\u200Fna"), "Ana"},
        // A Hebrew tournament name pasted from a page that marks its direction.
        {QString::fromUcs4(U"\u200F\u05D2\u05D1\u05D9\u05E2 2024\u200F"), "&#1490;&#1489;&#1497;&#1506; 2024"},
        {QString::fromUcs4(U"\u202BAna\u202C \u2067B\u2069 \u061C\u200E\u202A\u202D\u202E\u2066\u2068"), "Ana B "},
        {QString::fromUcs4(U"a\uFDD0\uFDEF\uFFFE\uFFFF\U0001FFFE\U0010FFFFb"), "ab"},
        // Their neighbours and the invisible letters of words are kept.
        {QString::fromUcs4(U"\u200D\u200C\u2064\u206A\uFDCF\uFDF0"), "&#8205;&#8204;&#8292;&#8298;&#64975;&#65008;"},
        {QStringLiteral("A&#8207;na"), "A&#8207;na"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ToStored(c.typed), c.stored);
        EXPECT_EQ(ToStored(TypedKeyByKey(c.typed)), c.stored);
        EXPECT_EQ(ToStored(PastedIntoABox(c.typed)), c.stored);
    }
}

// A box of one line keeps one line, as typed or pasted: a line break or tab
// pasted at either end is dropped, one inside is a space. The C1 controls
// are no letters: never a "?". A direction control between a letter and its
// accent is dropped before they are composed. A box of several lines keeps
// its lines.
TEST(StoredText, ABoxOfOneLineKeepsOneLineAndNoControl) {
    const struct {
        QString typed;
        const char* line;
        const char* lines;
    } cases[] = {
        {QStringLiteral("Ann Lee\n"), "Ann Lee", "Ann Lee\n"},
        {QStringLiteral("Mia Ng\r\n"), "Mia Ng", "Mia Ng\r\n"},
        {QStringLiteral("Tom Fox\t"), "Tom Fox", "Tom Fox\t"},
        {QStringLiteral("Ann\nLee"), "Ann Lee", "Ann\nLee"},
        {QString::fromUcs4(U"Ann\u00A0Lee\u3000"), "Ann\xA0Lee&#12288;", "Ann\xA0Lee&#12288;"},
        {QString::fromUcs4(U"A\u200F\u0301na"), "\xC1na", "\xC1na"},
        {QString::fromUcs4(U"Ann\u0080\u0081\u008D\u0090\u009F?Lee"), "Ann?Lee", "Ann?Lee"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ToStored(c.typed), c.line);
        EXPECT_EQ(ToStored(PastedIntoABox(c.typed)), c.line);
        EXPECT_EQ(ToStoredLines(c.typed), c.lines);
    }
    for (char32_t c = 0x80; c < 0xA0; ++c)
        EXPECT_EQ(ToStored(QString::fromUcs4(std::u32string{U'a', c, U'b'}.data(), 3)), c == 0x85 ? "a b" : "ab") << static_cast<unsigned>(c);
}

// A stored byte order mark is a letter of its text wherever it stands: shown
// and stored again as it was.
TEST(StoredText, AStoredByteOrderMarkIsKept) {
    for (const std::string stored : {"&#65279;", "a&#65279;b", "&#65279;&#65279;x&#128512;&#65279;"}) {
        SCOPED_TRACE(stored);
        const QString shown = FromStored(stored);
        EXPECT_EQ(shown.count(QChar(0xFEFF)), static_cast<qsizetype>(std::count(stored.begin(), stored.end(), ';') -
                                                                         (stored.find("128512") != std::string::npos)));
        EXPECT_EQ(ToStored(shown), stored);
    }
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

// The one upper-case rule is Qt's upper case of a lower-case or title-case
// letter over all of Unicode, where Qt knows the letter from the Unicode the
// rule was made from (14.0); only the micro sign keeps itself, as on the code
// page.
TEST(StoredText, UpperLetterMatchesQtOverAllOfUnicode) {
    for (char32_t cp = 0; cp < 0x110000; ++cp) {
        if (QChar::unicodeVersion(cp) > QChar::Unicode_14_0) continue;
        const QChar::Category kind = QChar::category(cp);
        const bool cased = kind == QChar::Letter_Lowercase || kind == QChar::Letter_Titlecase;
        const char32_t want = cased && cp != 0xB5 ? QChar::toUpper(cp) : cp;
        EXPECT_EQ(UpperLetter(cp), want) << std::hex << static_cast<std::uint32_t>(cp);
    }
    // Letters an earlier, hand-kept rule left without their capitals: schwa,
    // open e and o, b and d with hook, fullwidth a.
    for (const auto& [lower, upper] : {std::pair<char32_t, char32_t>{0x259, 0x18F}, {0x25B, 0x190}, {0x254, 0x186},
                                       {0x253, 0x181}, {0x257, 0x18A}, {0xFF41, 0xFF21}})
        EXPECT_EQ(UpperLetter(lower), upper);
}

}  // namespace
}  // namespace zb
