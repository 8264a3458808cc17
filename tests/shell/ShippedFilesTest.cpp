// The help pages and sounds shipped under data/.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <fstream>
#include <set>

#include "shell/HelpTopics.h"
#include "support/TestEnv.h"
#include "support/Files.h"

using zbtest::ReadFile;
using zbtest::WriteFile;

namespace fs = std::filesystem;

namespace {

// Reads four bytes as a little-endian number; the caller must make sure that at + 3 lies inside s.
// Each char goes through uint8_t first, since a signed char of 0x80 or more would smear its sign
// over the higher bytes. Bytes 22 56 00 00 (hex) give 0x5622, which is 22050.
std::uint32_t U32(const std::string& s, std::size_t at) {
    return static_cast<std::uint8_t>(s[at]) | static_cast<std::uint8_t>(s[at + 1]) << 8 |
           static_cast<std::uint8_t>(s[at + 2]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + 3])) << 24;
}

}  // namespace

TEST(ShippedHelp, EveryTopicHasAPageThatTheIndexLinks) {
    const std::string index = ReadFile(zbtest::ShippedData("help/index.html"));
    ASSERT_FALSE(index.empty());
    std::set<int> ids;
    for (const zb::HelpTopic& t : zb::HelpTopics()) {
        // insert reports false in second when the id is already in the set, so a repeated topic
        // number fails here.
        EXPECT_TRUE(ids.insert(t.id).second) << "topic " << t.id << " listed twice";
        const std::string page = ReadFile(zbtest::ShippedData("help/" + std::string(t.page)));
        ASSERT_FALSE(page.empty()) << t.page;
        // Well-formed enough for an XML reader, titled, and with real text.
        QXmlStreamReader xml(QByteArray::fromStdString(page.substr(page.find("<html"))));
        while (!xml.atEnd()) xml.readNext();
        // atEnd is also true after a parse error, so the loop stops at the first fault and
        // hasError has to be asked afterwards.
        EXPECT_FALSE(xml.hasError()) << t.page << ": " << xml.errorString().toStdString();
        EXPECT_NE(page.find("<h1>"), std::string::npos) << t.page;
        EXPECT_NE(page.find("<p>"), std::string::npos) << t.page;
        EXPECT_NE(index.find("href=\"" + std::string(t.page) + "\""), std::string::npos) << t.page;
    }
    // Topic numbers the dialogs use.
    for (int id : {7, 13, 14, 21, 36, 40, 48, 84, 90, 94, 122, 127, 131, 135, 138, 144, 185, 186, 197, 216, 267, 274,
                   284, 285, 287, 290, 300, 301, 302}) {
        EXPECT_NE(zb::FindHelpTopic(id), nullptr) << id;
    }
    EXPECT_EQ(zb::FindHelpTopic(0), nullptr);
    EXPECT_TRUE(fs::exists(zbtest::ShippedData("help/" + std::string(zb::kHelpOnHelpPage))));
}

TEST(ShippedSounds, AreShortPcmWaveFiles) {
    for (const char* name : {"TADA", "DING"}) {
        const std::string wav = ReadFile(zbtest::ShippedData(std::string("sounds/") + name + ".wav"));
        // The reads below reach byte 43, so a shorter file must stop the test here.
        ASSERT_GE(wav.size(), 44u) << name;
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
        // The RIFF size leaves out its own eight bytes, the tag and the size field.
        EXPECT_EQ(U32(wav, 4), wav.size() - 8) << name;
        EXPECT_EQ(wav[20], 1) << name << " is not PCM";
        const std::uint32_t rate = U32(wav, 24);
        const std::uint32_t bytesPerSecond = U32(wav, 28);
        EXPECT_EQ(rate, 22050u);
        // Offset 40 holds the sample size only when the data chunk directly follows a 16-byte
        // format chunk, so the sounds must keep that plain layout.
        const std::uint32_t dataBytes = U32(wav, 40);
        // The cast keeps fractions: 11025 bytes at 22050 a second make 0.5, where whole-number
        // division would give 0.
        const double seconds = static_cast<double>(dataBytes) / bytesPerSecond;
        EXPECT_GT(seconds, 0.3) << name;
        EXPECT_LT(seconds, 3.0) << name;
    }
}
