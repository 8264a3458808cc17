// The lines of an FTP listing ("ls -l" form, as STAT and LIST give them):
// a file's mode, size, group and name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zb {

// The mode an "ls -l" column of permissions gives ("-rw-r--r--") for a
// regular file: the permission bits alone (0777), as a page is written with
// none of the set-ID and sticky bits; -1 for anything else.
int ModeOfPermissions(std::string_view permissions);

// The name an "ls -l" line ends with: what follows its date ("Dec 17 05:00"
// or "Dec 17  2025"), so a name with blanks in it is read whole. Empty when
// the line has no such date. `size` takes the number before the date, and
// `group` the word before that.
std::string_view ListedFileName(std::string_view line, std::int64_t* size = nullptr, std::string* group = nullptr);

}  // namespace zb
