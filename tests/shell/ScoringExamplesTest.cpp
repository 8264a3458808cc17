// The underdog review question and the scoring-examples help page it opens.
#include <gtest/gtest.h>

#include <fstream>

#include "shell/ScoringExamples.h"
#include "support/FakeMessages.h"
#include "support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

// Keeps what it is asked to open in one list, whether it came as an address or as a path, so the
// test need not care which way the help page goes. Returning true tells the caller that the page
// opened.
class OpenedPages : public zb::ShellPort {
public:
    bool OpenAddress(std::string_view address) override {
        opened.emplace_back(address);
        return true;
    }
    bool OpenPath(const fs::path& path) override {
        opened.push_back(path.string());
        return true;
    }
    bool StartProgram(const fs::path&, const std::vector<std::string>&) override { return false; }
    bool OpenInWebBrowser(std::string_view address) override { return OpenAddress(address); }
    bool OpenInTextEditor(const std::filesystem::path&) override { return false; }
    int ActiveWindowHelpTopic() override { return 0; }
    std::vector<std::string> opened;
};

class NoWarnings : public zb::WarningService {
public:
    void ShowWarning(zb::WarningKind) override {}
};

TEST(ScoringExamples, UnderdogQuestionOpensTheExamplesOnYes) {
    zbtest::FakeMessagePort port;
    zb::Messages messages{port};
    OpenedPages pages;
    NoWarnings warnings;
    const fs::path home = zbtest::MakeTempDir("help");
    fs::create_directories(home / "help");
    // The shipped pages are copied below the temporary home because that folder is what the shell
    // object is given to find its help in.
    for (const char* page : {"index.html", "scoring-examples.html"}) {
        fs::copy_file(zbtest::ShippedData(std::string("help/") + page), home / "help" / page);
    }
    zb::ShellServices shell{messages, pages, warnings, [] { return zb::ShellPrefs{"D", {}, "N", ""}; }, home};

    // Answers are used up in order: the first call below gets No, the second Yes.
    port.answers = {zb::kAnswerNo, zb::kAnswerYes};
    zb::WarnUnderdogScoring(messages, shell);
    ASSERT_EQ(port.boxes.size(), 1U);
    EXPECT_TRUE(port.boxes[0].question);
    EXPECT_EQ(port.boxes[0].title, "Underdog Scoring");
    EXPECT_EQ(port.boxes[0].icon, zb::MessageIcon::Exclamation);
    EXPECT_EQ(port.boxes[0].text, zb::kUnderdogScoringQuestion);
    EXPECT_EQ(messages.MsgBoxAnswer, zb::kAnswerNo);
    // After No the question has been shown but nothing may be opened.
    EXPECT_TRUE(pages.opened.empty());

    zb::WarnUnderdogScoring(messages, shell);
    EXPECT_EQ(messages.MsgBoxAnswer, zb::kAnswerYes);
    EXPECT_EQ(shell.HelpContextId, 36);
    // Exactly one page over both calls, so it belongs to the Yes.
    ASSERT_EQ(pages.opened.size(), 1U);
    EXPECT_NE(pages.opened[0].find("scoring-examples.html"), std::string::npos) << pages.opened[0];

    // The page explains what an underdog pick is.
    std::ifstream in(home / "help" / "scoring-examples.html");
    // The extra parentheses around the first argument are needed: without them C++ reads this line
    // as the declaration of a function.
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(page.find("An underdog pick is"), std::string::npos);
}

}  // namespace
