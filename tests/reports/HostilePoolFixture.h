// Pools made by someone else: a sender's program saves a pool into a mail
// folder, and the organiser's program opens it through its own loader with
// its own trust record and report driver (`Harness`: the driver wired to
// stand-ins, as the report and site tests wire it).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "model/NewPool.h"
#include "shell/PoolFile.h"
#include "platform/SecretStore.h"
#include "shell/Settings.h"
#include "shell/PoolTrust.h"
#include "support/FakeMessages.h"
#include "support/TestEnv.h"

namespace zbtest {

namespace fs = std::filesystem;

inline std::string HostileRead(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void HostileWrite(const fs::path& p, std::string_view bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

constexpr const char* kTrustTitle = "Settings of This Pool";

template <class Harness>
struct HostilePoolOf : ::testing::Test {
    fs::path senderHome = MakeTempDir("sender");
    fs::path home = MakeTempDir("organiser");  // the organiser's program folder
    fs::path mail = MakeTempDir("mail");       // where the sent pool arrives
    Harness h;
    zb::SecretStore senderKey{senderHome / "secret.key"};
    zb::SecretStore key{home / "secret.key"};
    zb::Settings settings;
    zb::PoolFileFlags fileFlags;
    zb::PoolTrust trust{home, key};
    zb::PoolFiles files{h.pool, fileFlags, {home, h.messages, key, settings}};

    HostilePoolOf() {
        for (const fs::path& dir : {senderHome, home}) fs::copy_file(ShippedData("TEMPLATE.DAT"), dir / "TEMPLATE.DAT");
        h.driver.Trust = &trust;
        h.driver.Run.Fence = {home, {home / "settings.ini", home / "secret.key"}};
    }

    // The sender's pool as mailed: a new pool of the sender's with `edit`
    // applied, saved by the sender's program.
    fs::path Sent(const std::function<void(zb::Pool&)>& edit) {
        zb::Pool sent;
        FakeMessagePort p;
        zb::Messages m{p};
        zb::PoolFileFlags f;
        zb::Settings s;
        zb::NewPool(sent, {senderHome, &m, nullptr, false, 2026});
        sent.Setup.TourneyName = "Office Pool";
        edit(sent);
        sent.PoolPath = mail / "office.zb";
        zb::PoolFiles sender{sent, f, {senderHome, m, senderKey, s}};
        EXPECT_TRUE(sender.SavePoolFile(zb::SaveMode::Normal)) << p.LastText();
        return sent.PoolPath;
    }

    void Open(const fs::path& path) {
        h.pool.PoolPath = path;
        ASSERT_EQ(files.LoadPoolFile(), zb::LoadResult::Loaded) << h.port.LastText();
    }

    // A sent pool whose rules are the text "Be kind.", `edit` applied.
    fs::path SentWithRules(const std::function<void(zb::Pool&)>& edit) {
        return Sent([&](zb::Pool& p) {
            p.Setup.RulesSource = "T";
            p.Setup.RulesText = "Be kind.";
            edit(p);
        });
    }
    // Opens the pool at `path`, its settings confirmed in the one question
    // as it opens, and prints its rules: the question.
    std::string RulesPrintedConfirmed(const fs::path& path) {
        h.port.answers = {zb::kAnswerYes};
        Open(path);
        h.Print(zb::ReportCode::TournamentRules);
        EXPECT_EQ(Questions(), 1) << AllTexts();
        return Question();
    }
    // The text of the first question about the pool's settings.
    std::string Question() const {
        for (const auto& b : h.port.boxes)
            if (b.question && b.title == kTrustTitle) return b.text;
        return {};
    }

    int Questions() const {
        int n = 0;
        for (const auto& b : h.port.boxes) n += b.question && b.title == kTrustTitle;
        return n;
    }
    std::string AllTexts() const {
        std::string all;
        for (const auto& b : h.port.boxes) all += b.text + "\n";
        return all;
    }
    fs::path DefaultOutput() const { return home / "Office Pool"; }
};

}  // namespace zbtest
