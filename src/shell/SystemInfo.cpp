/*
 * Builds the label and value pairs of the system information: the kernel from uname, the
 * distribution and processor parsed out of two text files, the Qt version and folders as the
 * caller passes them. The parsers return an empty string when they find nothing, and Unknown turns
 * that into a word, so no line is left without a value.
 */
#include "shell/SystemInfo.h"

#include <sys/utsname.h>

#include "model/Text.h"
#include "model/WholeFile.h"

namespace zb {
namespace {

// The value of KEY=value or KEY="value" lines.
std::string OsReleaseValue(std::string_view text, std::string_view key) {
    for (std::string_view line : SplitLines(text)) {
        // The size test comes first so that line[key.size()] is in range. The '=' must follow the
        // key directly, so "NAME" matches neither "PRETTY_NAME=" nor a longer key that begins with
        // it.
        if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != '=') continue;
        std::string_view v = Trim(line.substr(key.size() + 1));
        // Quotes are dropped only as a matching pair; the size test keeps a lone quote from
        // counting as both ends.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
            v = v.substr(1, v.size() - 2);
        }
        return std::string(v);
    }
    return {};
}

std::string Unknown(std::string text) { return text.empty() ? std::string("Unknown") : text; }

}  // namespace

std::string DistributionName(std::string_view osRelease) {
    std::string pretty = OsReleaseValue(osRelease, "PRETTY_NAME");
    if (!pretty.empty()) return pretty;
    std::string name = OsReleaseValue(osRelease, "NAME");
    const std::string version = OsReleaseValue(osRelease, "VERSION");
    // NAME "Foo" and VERSION "1.2" give "Foo 1.2"; a version without a name gives "".
    if (!name.empty() && !version.empty()) name += " " + version;
    return name;
}

std::string ProcessorName(std::string_view cpuinfo) {
    std::string model;
    int count = 0;
    for (std::string_view line : SplitLines(cpuinfo)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view key = line.substr(0, colon);
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.remove_suffix(1);
        if (key == "processor") ++count;
        // An empty value leaves model empty, so a later line may still fill it.
        if (model.empty() && (key == "model name" || key == "Model" || key == "cpu model")) {
            model = std::string(Trim(line.substr(colon + 1)));
        }
    }
    if (model.empty()) return {};
    return count > 1 ? model + " (" + std::to_string(count) + " processors)" : model;
}

std::vector<std::pair<std::string, std::string>> SystemInformation(
    std::string_view qtVersion, const std::vector<std::pair<std::string, std::filesystem::path>>& folders,
    const SystemInfoSources& sources) {
    std::string kernel;
    struct utsname u {};
    // If uname fails, kernel stays empty and is listed as "Unknown".
    if (::uname(&u) == 0) kernel = std::string(u.sysname) + " " + u.release + " (" + u.machine + ")";
    const FileRead os = ReadWholeFile(sources.osReleaseFile);
    const FileRead cpu = ReadWholeFile(sources.cpuinfoFile, std::size_t{4} << 20);
    std::vector<std::pair<std::string, std::string>> lines = {
        {"Kernel", Unknown(kernel)},
        {"Distribution", Unknown(DistributionName(os.bytes))},
        {"Processor", Unknown(ProcessorName(cpu.bytes))},
        {"Qt version", Unknown(std::string(qtVersion))},
    };
    for (const auto& [label, folder] : folders) lines.emplace_back(label, Unknown(folder.string()));
    return lines;
}

}  // namespace zb
