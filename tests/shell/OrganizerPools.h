// Pool files as the pool organiser reads them: a setup record with the
// fields it shows, followed by whole player records.
#pragma once

#include <filesystem>
#include <string>

#include "shell/PoolFile.h"
#include "model/RecordCodec.h"
#include "model/Records.h"
#include "support/Files.h"

namespace zbtest {

struct OrganizerPoolShape {
    std::string tourney = "Office Pool";
    std::string contact = "Pat";
    std::string year = "2026";
    std::string version = "7";
    long players = 0;
    long extraBytes = 0;  // past the last whole player record
};

inline void WriteOrganizerPool(const std::filesystem::path& path, const OrganizerPoolShape& shape = {}) {
    zb::SetupRecord setup;
    setup.FormatTag = zb::kPoolFormatTag;
    setup.TourneyName = shape.tourney;
    setup.ContactName = shape.contact;
    setup.Year = shape.year;
    setup.DataVersion = shape.version;
    const auto bytes = zb::EncodeRecord(setup);
    std::string out(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    out.resize(static_cast<std::size_t>(35000 + shape.players * 500 + shape.extraBytes), ' ');
    WriteFile(path, out);
}

}  // namespace zbtest
