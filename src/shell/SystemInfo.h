// The system information the about box shows: the running kernel, the
// distribution, the processor, the Qt version and the program's folders.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zb {

// The PRETTY_NAME of an os-release file's text, else NAME and VERSION; "" when neither.
std::string DistributionName(std::string_view osRelease);
// The first "model name" of a cpuinfo text and the number of processors it lists.
std::string ProcessorName(std::string_view cpuinfo);

struct SystemInfoSources {
    std::filesystem::path osReleaseFile = "/etc/os-release";
    std::filesystem::path cpuinfoFile = "/proc/cpuinfo";
};

// Label and value, one per line of the about box's system information.
std::vector<std::pair<std::string, std::string>> SystemInformation(
    std::string_view qtVersion, const std::vector<std::pair<std::string, std::filesystem::path>>& folders,
    const SystemInfoSources& sources = {});

}  // namespace zb
