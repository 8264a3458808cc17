/*
 * Loads the tips file into a list, picks a starting tip with the caller's random source and pages
 * through the list in a circle. The position counts from 1, and 0 means that nothing is loaded. A
 * failed load leaves the list empty and a message in its place.
 */
#include "shell/Tips.h"

#include <chrono>
#include <random>

#include "model/Errors.h"
#include "model/Text.h"
#include "model/WholeFile.h"

namespace zb {

std::vector<std::string> ParseTips(std::string_view bytes) {
    std::vector<std::string> tips;
    for (std::string_view line : SplitLines(bytes)) {
        // Only the test uses the trimmed text; the tip keeps its trailing blanks. Lines that pass
        // are not empty, which line.front() below relies on.
        if (TrimRight(line).empty()) continue;
        if (line.front() == '\'') continue;
        tips.emplace_back(line);
    }
    return tips;
}

int PickRandomTip(int count, const std::function<double()>& random) {
    if (count < 2) return 1;
    // With 5 tips, 0.5 gives 2 + 1 = 3 and 0.99 gives 4 + 1 = 5. A source that returns 1.0 would
    // give 6, which the next line caps at 5.
    const int index = static_cast<int>(count * random()) + 1;
    return index > count ? count : index;
}

int NextTipIndex(int index, int count) { return index >= count ? 1 : index + 1; }

int PreviousTipIndex(int index, int count) { return index <= 1 ? count : index - 1; }

std::string RandomNumberNotValidText(int index) { return "Stop: Random Number Not Valid: " + std::to_string(index); }

bool TipOfTheDay::LoadTips(const std::filesystem::path& programFolder, const std::function<double()>& random,
                           const std::function<void(const std::string&)>& stop) {
    tips_.clear();
    index_ = 0;
    failed_ = false;
    failure_ = {};
    const FileRead read = ReadWholeFile(programFolder / std::string(kTipsFile));
    std::optional<Failure> failure = read.failure;
    if (!failure) {
        tips_ = ParseTips(read.bytes);
        index_ = PickRandomTip(Count(), random);
        // PickRandomTip returns 1 even for a count of 0, so a file without tips is caught here.
        if (index_ < 1 || index_ > Count()) {
            stop(RandomNumberNotValidText(index_));
            failure = Failure{static_cast<int>(ErrorNumber::BadFormat), "The file holds no tip."};
        }
    }
    if (failure) {
        failed_ = true;
        failure_ = FailureText("The tips file (" + std::string(kTipsFile) + ") could not be read.", *failure);
        tips_.clear();
    }
    return !failed_;
}

const std::string& TipOfTheDay::Current() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    if (index_ < 1 || index_ > Count()) return none;
    return tips_[static_cast<std::size_t>(index_ - 1)];
}

double ClockRandom() {
    // Seeded once, on the first call; later calls continue the same sequence.
    static std::mt19937_64 engine(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

}  // namespace zb
