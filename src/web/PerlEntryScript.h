// The Perl CGI entry script: checks each post of the entry page, appends the
// entry to the pool's data file and answers with the reply page.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "model/Errors.h"
#include "web/EntryScript.h"

namespace zb {

// The script's text, LF line ends (a CR after the interpreter line stops it
// on a Unix server). Fails when the bin path or the data file reference
// holds a control character.
std::optional<Failure> BuildPerlEntryScript(const EntryScriptInputs& in, std::string& script);

// Builds the script and saves it at `scriptPath` through a replacing save:
// a failure leaves an earlier script as it was.
std::optional<Failure> WritePerlEntryScript(const std::filesystem::path& scriptPath, const EntryScriptInputs& in);

}  // namespace zb
