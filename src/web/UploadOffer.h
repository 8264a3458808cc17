// The offer to publish what a report, the package, the web site or the web
// deployment produced to the organiser's FTP site, by the pool's FTP
// settings: never, after a question, or always, for the kinds of output the
// organiser chose.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "model/Records.h"
#include "remote/InternetEngine.h"
#include "reports/framework/Destinations.h"
#include "reports/framework/ReportFolder.h"
#include "model/Messages.h"
#include "model/StoredPath.h"
#include "shell/RunFlags.h"

namespace zb {

// Sends the files into a remote folder; true when all arrived.
using FtpUploader =
    std::function<bool(const UploadFiles& files, std::string_view caption, const StoredPath& remoteFolder)>;

struct UploadOffer {
    int OutputCode = 0;
    bool BuildingWebSite = false;
    std::string Title;  // the report's title, as the question names it
    UploadFiles Files;  // what the output step wrote
};

// Whether the settings let the output of this kind be offered for upload
// at all (asked or sent without asking).
bool UploadMayBeOffered(const SetupRecord& setup, int outputCode, bool buildingWebSite);

// True when the output was uploaded.
bool OfferFtpUpload(const SetupRecord& setup, const UploadOffer& offer, Messages& messages,
                    const FtpUploader& upload);

// The report driver's upload step on the offer: the pages the run wrote,
// through the folder it wrote them to, or the export file.
class FtpUploadDestination : public UploadDestination {
public:
    FtpUploadDestination(const SetupRecord& setup, const RunFlags& flags, Messages& messages, FtpUploader upload)
        : setup_(setup), flags_(flags), messages_(messages), upload_(std::move(upload)) {}
    int OfferFtpUpload(const ReportRun& run) override;
    bool MayOffer(const ReportRun& run) const override;

private:
    const SetupRecord& setup_;
    const RunFlags& flags_;
    Messages& messages_;
    FtpUploader upload_;
};

}  // namespace zb
