// A page put in a folder by hand, recorded as Deploy via Web records the
// entry page it writes, so that it is mailed and copied as that page.
#pragma once

#include <filesystem>
#include <string>

#include "model/PlaceIdentity.h"
#include "model/Sha256.h"
#include "shell/PoolTrust.h"
#include "support/Files.h"

namespace zbtest {

// False when the record could not be written.
inline bool RecordAsDeployed(zb::PoolTrust& trust, const std::filesystem::path& folder, const std::string& name) {
    const std::string bytes = ReadFile(folder / name);
    zb::FileIdentity written;
    written.size = bytes.size();
    written.digest = zb::Sha256Of(bytes);
    return trust.RecordDeployedPage(folder, name, written);
}

}  // namespace zbtest
