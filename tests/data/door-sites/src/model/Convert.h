#pragma once

#include <source_location>
#include <string>

namespace zb {

class StoredPath;

std::string ToDisk(const StoredPath& path, std::source_location site = std::source_location::current());
QString Shown(const StoredPath& path,
              std::source_location where = std::source_location::current());
// Takes a place but no stored path: not a conversion.
void Note(const std::string& text, std::source_location site = std::source_location::current());

}  // namespace zb
