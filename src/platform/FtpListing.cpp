#include "platform/FtpListing.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace zb {

int ModeOfPermissions(std::string_view p) {
    if (p.size() != 10 || p[0] != '-') return -1;
    int mode = 0;
    for (int who = 0; who < 3; ++who) {
        const std::string_view rwx = p.substr(1 + 3 * who, 3);
        const int shift = 3 * (2 - who);
        if (rwx[0] == 'r') mode |= 4 << shift; else if (rwx[0] != '-') return -1;
        if (rwx[1] == 'w') mode |= 2 << shift; else if (rwx[1] != '-') return -1;
        // "s" and "t" stand for the set-ID and sticky bits over an "x", "S"
        // and "T" over none.
        const char x = rwx[2];
        const char setLower = who == 2 ? 't' : 's', setUpper = who == 2 ? 'T' : 'S';
        if (x == 'x' || x == setLower) mode |= 1 << shift;
        else if (x != '-' && x != setUpper) return -1;
    }
    return mode;
}

std::string_view ListedFileName(std::string_view line, std::int64_t* size, std::string* group) {
    static constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    std::vector<std::pair<std::size_t, std::size_t>> words;  // start, end
    for (std::size_t at = 0; at < line.size() && words.size() < 12;) {
        while (at < line.size() && line[at] == ' ') ++at;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ') ++at;
        if (at > start) words.emplace_back(start, at);
    }
    const auto word = [&](std::size_t i) { return line.substr(words[i].first, words[i].second - words[i].first); };
    const auto digits = [](std::string_view w) {
        return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    };
    // A size, then month, day, and a time or a year, with the name after them.
    const auto dateAt = [&](std::size_t i) {
        if (i < 2 || i + 3 >= words.size() || !digits(word(i - 1))) return false;
        const std::string_view month = word(i), day = word(i + 1), time = word(i + 2);
        const std::size_t m = kMonths.find(month);
        if (month.size() != 3 || m == std::string_view::npos || m % 3 != 0 || !digits(day) || day.size() > 2) {
            return false;
        }
        const bool clock = time.size() == 5 && time[2] == ':' && digits(time.substr(0, 2)) && digits(time.substr(3));
        return clock || (time.size() == 4 && digits(time));
    };
    // The date stands after permissions, links, owner, group and size, or
    // one column earlier where the group (or the links) is left out; only
    // then anywhere else. An owner or a group named like a month and
    // followed by numbers ("Dec 33 8205") is not a date.
    std::size_t at = 0;
    for (const std::size_t i : {std::size_t{5}, std::size_t{4}}) {
        if (dateAt(i)) {
            at = i;
            break;
        }
    }
    for (std::size_t i = 2; at == 0 && i + 3 < words.size(); ++i) {
        if (dateAt(i)) at = i;
    }
    if (at == 0) return {};
    std::string_view name = line.substr(words[at + 2].second + 1);
    if (name.rfind("./", 0) == 0) name.remove_prefix(2);
    if (size && word(at - 1).size() <= 18) *size = std::stoll(std::string(word(at - 1)));
    if (group && at >= 4) *group = std::string(word(at - 2));
    return name;
}

}  // namespace zb
