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

// The file at `p` as it stands, as the program's writer would hold it had
// it written these bytes there.
inline zb::FileIdentity IdentityOf(const std::filesystem::path& p) {
    struct stat st {};
    const std::string bytes = ReadFile(p);
    zb::FileIdentity written;
    if (::stat(p.c_str(), &st) == 0) {
        written.device = static_cast<std::uint64_t>(st.st_dev);
        written.inode = static_cast<std::uint64_t>(st.st_ino);
    }
    written.size = bytes.size();
    written.digest = zb::Sha256Of(bytes);
    return written;
}

// False when the record could not be written.
inline bool RecordAsDeployed(zb::PoolTrust& trust, const std::filesystem::path& folder, const std::string& name) {
    const std::string bytes = ReadFile(folder / name);
    zb::FileIdentity written;
    written.size = bytes.size();
    written.digest = zb::Sha256Of(bytes);
    return trust.RecordDeployedPage(folder, name, written);
}

}  // namespace zbtest
