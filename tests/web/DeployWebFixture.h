// Deploy via Web choices for the tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "EntryPageFixture.h"

#include "platform/SecretStore.h"
#include "shell/PoolTrust.h"
#include "support/TestEnv.h"
#include "web/DeployWeb.h"
#include "support/StoredPathBytes.h"

namespace zbtest {

// Advanced with Perl, every box filled as a careful organiser would, the
// components going to `folder`.
inline zb::DeployWebChoices DeployAdvancedPerl(const std::filesystem::path& folder) {
    zb::DeployWebChoices c;
    c.Method = zb::DeployMethod::Advanced;
    c.SendTo = "pools@example.org";
    c.Include = {true, true, false, false, false};
    c.Required = {true, false, false, false, false};
    c.ScriptPerl = true;
    c.PerlBinPath = zbtest::StoredPathOfBytes("#!/usr/bin/perl");
    c.ScriptFile = zbtest::StoredPathOfBytes("pickentry.pl");
    c.DataFile = zbtest::StoredPathOfBytes("picks.zbw");
    c.ScriptPath = zbtest::StoredPathOfBytes("/cgi-bin/");
    c.DataPath = zbtest::StoredPathOfBytes("/srv/private/");
    c.WebFolder = zb::StoredFromPath(folder);
    return c;
}

// A report driver over `pool` with the generation's ports recorded.
struct DeployRig {
    explicit DeployRig(zb::Pool p) {
        h.pool = std::move(p);
        h.pool.Report.WebExtension = ".htm";
    }
    zb::DeployWebRun Run() {
        zb::DeployWebRun run{h.pool, h.flags, h.driver, h.writers.entryPage, h.messages};
        run.makerWebHost = makerWebHost;
        run.trust = &trust;
        run.upload = [this](const zb::UploadFiles& files, std::string_view, const zb::StoredPath& folder) {
            for (const zb::SentFile& file : files.files)
                uploads.push_back((files.folder ? (files.folder->Path() / file.name).string() : file.name.string()) + " -> " +
                                  zbtest::BytesOf(folder));
            return uploadAnswer;
        };
        run.openFolder = [this](const std::filesystem::path& f) { opened.push_back("folder " + f.string()); };
        run.openInBrowser = [this](const std::string& a) { opened.push_back("browser " + a); };
        return run;
    }
    DriverHarness h;
    // This user's record: what the deploy wrote is mailed from it.
    std::filesystem::path home = MakeTempDir("deploy-home");
    zb::SecretStore key{home / "secret.key"};
    zb::PoolTrust trust{home, key};
    std::vector<std::string> uploads, opened;
    bool uploadAnswer = true;
    std::string makerWebHost = "entries.example";  // "Maker Web Host"
};

}  // namespace zbtest
