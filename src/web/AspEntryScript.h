// The Active Server Pages twin of the Perl entry script, with the variant
// served by the maker's hosted entry service.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "model/Errors.h"
#include "web/EntryScript.h"

namespace zb {

// The script's text, CR LF line ends. The send-to address equal to the
// hosted code word gives the hosted variant. Fails when the data file
// reference holds a control character.
std::optional<Failure> BuildAspEntryScript(const EntryScriptInputs& in, std::string& script);

// Builds the script and saves it at `scriptPath` through a replacing save.
std::optional<Failure> WriteAspEntryScript(const std::filesystem::path& scriptPath, const EntryScriptInputs& in);

}  // namespace zb
