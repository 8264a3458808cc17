/*
 * Keeps a table of named web addresses and opens one of them in the browser. The entries are
 * numbered from 1 and stay gapless, so CustomSiteCount is also the number of the last entry.
 * Adding and updating store whatever text they are given; whether it can be opened is decided by
 * CustomSiteAddress when the site is opened.
 */
#include "mainwindow/players/CustomWebSites.h"

#include <cctype>

#include "model/Text.h"
#include "model/Messages.h"
#include "shell/ShellCommands.h"

namespace zb {

namespace {

// Tests the table limit besides the count, so a count above the limit does not let n index past
// the last entry.
bool Exists(const CustomSites& sites, int n) { return n >= 1 && n <= sites.CustomSiteCount && n <= kMaxCustomSites; }

// The scheme before ":" in lower case, or "" when the text has none.
std::string SchemeOf(std::string_view a) {
    // A character that no scheme can hold ends the search with "": in "myhost/a:b" the slash comes
    // before the colon, so the text counts as having no scheme.
    const auto colon = a.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (char ch : a.substr(0, colon)) {
        const auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c) && ch != '+' && ch != '-' && ch != '.') return {};
        scheme.push_back(AsciiLowerChar(ch));
    }
    return scheme;
}

}  // namespace

int AddCustomSite(CustomSites& sites, std::string_view name, std::string_view address) {
    if (sites.CustomSiteCount >= kMaxCustomSites) return 0;
    // The count goes up first because UpdateCustomSite refuses a number above it.
    const int n = ++sites.CustomSiteCount;
    UpdateCustomSite(sites, n, name, address);
    return n;
}

bool UpdateCustomSite(CustomSites& sites, int n, std::string_view name, std::string_view address) {
    if (!Exists(sites, n)) return false;
    sites.CustomSiteNames[static_cast<std::size_t>(n)] = TrimRight(name);
    sites.CustomSiteUrls[static_cast<std::size_t>(n)] = TrimRight(address);
    return true;
}

bool DeleteCustomSite(CustomSites& sites, int n) {
    if (!Exists(sites, n)) return false;
    // With 4 sites and n = 2, entry 3 moves to 2 and 4 to 3, then entry 4 is blanked and the count
    // becomes 3. Deleting the last site skips the loop.
    for (int i = n; i < sites.CustomSiteCount; ++i) {
        sites.CustomSiteNames[static_cast<std::size_t>(i)] = sites.CustomSiteNames[static_cast<std::size_t>(i + 1)];
        sites.CustomSiteUrls[static_cast<std::size_t>(i)] = sites.CustomSiteUrls[static_cast<std::size_t>(i + 1)];
    }
    const auto last = static_cast<std::size_t>(sites.CustomSiteCount);
    sites.CustomSiteNames[last] = "";
    sites.CustomSiteUrls[last] = "";
    --sites.CustomSiteCount;
    return true;
}

std::optional<std::string> CustomSiteAddress(std::string_view address) {
    const std::string_view a = Trim(address);
    if (a.empty()) return std::nullopt;
    const std::string scheme = SchemeOf(a);
    if (scheme == "http" || scheme == "https") return std::string(a);
    if (scheme.empty()) return "http://" + std::string(a);
    // "host:port/..." reads like a scheme; a port number after the colon tells it apart.
    const std::string_view after = a.substr(scheme.size() + 1);
    // "myhost:8080/pool" has '8' after the colon and becomes an http address; "mailto:x" has a
    // letter there and gives nothing.
    if (after.empty() || !std::isdigit(static_cast<unsigned char>(after.front()))) return std::nullopt;
    return "http://" + std::string(a);
}

void OpenCustomWebSite(const CustomSites& sites, int n, ShellCommands& shell, Messages& messages) {
    if (!Exists(sites, n)) return;
    const std::string stored = sites.CustomSiteUrls[static_cast<std::size_t>(n)].RTrimmed();
    if (const std::optional<std::string> address = CustomSiteAddress(stored)) {
        shell.OpenInBrowser(*address);
        return;
    }
    messages.ShowInfoMessage("The address of the web site " + sites.CustomSiteNames[static_cast<std::size_t>(n)].RTrimmed() +
                             " (" + stored + ") cannot be opened.  Only web addresses that begin with http:// or "
                             "https:// are opened.");
}

}  // namespace zb
