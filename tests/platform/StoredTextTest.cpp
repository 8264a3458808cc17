#include <gtest/gtest.h>

#include <QLineEdit>
#include <QStringDecoder>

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

}  // namespace
}  // namespace zb
