// The transfer engine on libcurl against the local peers, run on the test's
// own thread under a recording stand-in for the Internet Status window.
#pragma once

#include <fnmatch.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/CurlInternet.h"
#include "model/Records.h"
#include "remote/InternetEngine.h"
#include "shell/PathFence.h"
#include "support/FakeMessages.h"
#include "support/Files.h"
#include "support/LocalPeers.h"
#include "support/TestEnv.h"
#include "support/StoredPathBytes.h"

namespace zbtest {

// Records what the window would show and runs the request at once; `onStatus`
// and `onValue` may press Cancel on the engine.
class RecordingStatusWindow : public zb::InternetStatusRunner, public zb::InternetStatusView {
public:
    std::string RunUnderStatusWindow(const zb::InternetRequest& request, zb::InternetEngine& engine) override {
        engine_ = &engine;
        engine.SetView(this);
        std::string reply = engine.RunRequest(request);
        engine.SetView(nullptr);
        if (auto e = engine.TakeError()) errors.push_back(*e);
        ++runs;
        return reply;
    }
    void ShowStatus(std::string_view text, std::string_view overall) override {
        statuses.emplace_back(text);
        if (!overall.empty()) overalls.emplace_back(overall);
        if (onStatus) onStatus(std::string(text), *engine_);
    }
    void SetBarRange(zb::TransferBar bar, std::int64_t maximum) override {
        (bar == zb::TransferBar::Current ? currentMax : overallMax) = maximum;
    }
    void SetBarValue(zb::TransferBar bar, std::int64_t value) override {
        if (bar == zb::TransferBar::Overall) overallValues.push_back(value);
        if (bar == zb::TransferBar::Current && onValue) onValue(value, *engine_);
    }
    bool Saw(const std::string& status) const {
        return std::find(statuses.begin(), statuses.end(), status) != statuses.end();
    }

    std::vector<std::string> statuses, overalls;
    std::vector<std::int64_t> overallValues;
    std::int64_t currentMax = 0, overallMax = 0;
    std::vector<zb::InternetError> errors;
    int runs = 0;
    std::function<void(const std::string&, zb::InternetEngine&)> onStatus;
    std::function<void(std::int64_t, zb::InternetEngine&)> onValue;

private:
    zb::InternetEngine* engine_ = nullptr;
};

// Counts the FTP steps that reach the network.
class CountingInternet : public zb::CurlInternet {
public:
    std::optional<zb::NetFailure> FtpSetDir(std::string_view folder) override {
        ++ftpSteps;
        return CurlInternet::FtpSetDir(folder);
    }
    std::optional<zb::NetFailure> FtpPut(std::string_view folder, std::string_view name, std::string_view data,
                                         std::size_t pieceSize, const zb::TransferTick& tick) override {
        ++ftpSteps;
        return CurlInternet::FtpPut(folder, name, data, pieceSize, tick);
    }
    int ftpSteps = 0;
};

struct TransferRig {
    TransferRig() {
        services.makePort = [this] {
            auto port = std::make_unique<CountingInternet>();
            lastPort = port.get();
            return port;
        };
        services.settings.access = zb::InternetAccess::Direct;
        services.settings.timeoutSeconds = 20;
        services.maker.ValidityField = "zbv=k3y9q7";
        services.statusWindow = &window;
    }
    std::string Exec(const zb::InternetRequest& r) { return zb::ExecInternetRequest(r, services).text; }
    // A file of these bytes in the rig's folder.
    std::string File(const std::string& name, const std::string& bytes) {
        WriteFile(folder / name, bytes);
        return (folder / name).string();
    }

    std::filesystem::path folder = MakeTempDir("transfer");
    RecordingStatusWindow window;
    zb::InternetServices services;
    CountingInternet* lastPort = nullptr;
};

// The pool's FTP settings for the local server: its address and login,
// whole files, into `remoteFolder` (made on the server).
inline void UseFtpPeer(zb::SetupRecord& s, const FtpPeer& ftp, const std::string& remoteFolder) {
    s.FtpHost = ftp.Address();
    s.FtpUser = ftp.User();
    s.FtpPassword = ftp.Password();
    s.FtpTransferMode = "A";
    s.FtpReportDir = zbtest::StoredPathOfBytes(remoteFolder);
    std::filesystem::create_directories(ftp.Root() / remoteFolder);
}

// The files of a folder whose names match the pattern after its last "/"
// ("*.htm", or one name), as an upload is handed them: the folder opened and
// every name listed, whatever it is (the upload takes only regular files).
inline zb::UploadFiles FilesMatching(const std::string& pattern) {
    const std::filesystem::path p(pattern);
    zb::UploadFiles files;
    files.folder = zb::FolderHandle::Open(zb::ResolvePath(p.parent_path()), false).folder;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(p.parent_path(), ec)) {
        const std::filesystem::path name = entry.path().filename();
        if (fnmatch(p.filename().c_str(), name.c_str(), FNM_PERIOD) == 0) files.files.push_back({name});
    }
    if (files.files.empty()) files.files.push_back({p.filename()});
    return files;
}

// Bytes that an ASCII transfer or a text reader would change: every byte
// value, bare CR and LF, CR LF, and a PDF's binary marker.
inline std::string BinaryBytes(std::size_t size, unsigned seed = 1) {
    std::string out = "%PDF-1.4\r\n%\xe2\xe3\xcf\xd3\r\n\n\r";
    unsigned x = seed;
    while (out.size() < size) {
        x = x * 1103515245u + 12345u;
        out += static_cast<char>((x >> 16) & 0xff);
    }
    out.resize(size);
    return out;
}

}  // namespace zbtest
