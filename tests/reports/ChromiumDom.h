// Loads a page in headless Chromium and returns the DOM it built, for tests
// that check what a browser makes of the generated pages.
#pragma once

#include <filesystem>
#include <string>

namespace zbtest {

struct DomResult {
    bool ok = false;
    std::string dom;    // the serialised DOM after the page loaded
    std::string error;  // why Chromium gave nothing (missing, timed out, failed)
};

DomResult ChromiumDom(const std::filesystem::path& page);

}  // namespace zbtest
