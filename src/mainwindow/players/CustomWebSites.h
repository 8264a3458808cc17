// The organiser's custom web sites in memory: adding, updating and deleting
// entries of the table (a delete closes the gap, so site n is always entry
// n), and the address a site opens.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/ProgramLists.h"

namespace zb {

class Messages;
class ShellCommands;

inline constexpr std::string_view kSiteLimitText =
    "You have reached the maximum number of custom web sites (20).  You must delete a site before you can add more.";

// Stores the right-trimmed name and address as a new last entry; its number,
// or 0 when the table is full.
int AddCustomSite(CustomSites& sites, std::string_view name, std::string_view address);
// Stores them as entry n (1..CustomSiteCount); false when there is no such entry.
bool UpdateCustomSite(CustomSites& sites, int n, std::string_view name, std::string_view address);
// Removes entry n; later entries move up one. False when there is no such entry.
bool DeleteCustomSite(CustomSites& sites, int n);

// The address a custom site opens: http and https addresses as they stand,
// an address without a scheme ("www.example.org") as http; nothing for any
// other scheme.
std::optional<std::string> CustomSiteAddress(std::string_view address);

// Opens site n in the browser, or says why its address is not opened.
void OpenCustomWebSite(const CustomSites& sites, int n, ShellCommands& shell, Messages& messages);

}  // namespace zb
