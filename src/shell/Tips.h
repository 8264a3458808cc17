// The tip of the day: the tips of TIPS.DAT in the program folder, the one on
// show and paging through them.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/MessageText.h"

namespace zb {

inline constexpr std::string_view kTipsFile = "TIPS.DAT";

// The tips of the file's text in order: blank lines and lines that begin
// with "'" (comments) are skipped; every other line is one tip, as read.
std::vector<std::string> ParseTips(std::string_view bytes);

// 1 with fewer than two tips, else a tip from 1 to count, each as likely.
// `random` gives a number from 0 up to but not including 1.
int PickRandomTip(int count, const std::function<double()>& random);
int NextTipIndex(int index, int count);
int PreviousTipIndex(int index, int count);

// The "Stop: ..." box shown when the chosen index names no tip.
std::string RandomNumberNotValidText(int index);

class TipOfTheDay {
public:
    // Reads the tips and picks one. `stop` receives the box text when the
    // pick names no tip (an empty file); the load then fails as well.
    // False after a failure, whose text is FailureMessage().
    bool LoadTips(const std::filesystem::path& programFolder, const std::function<double()>& random,
                  const std::function<void(const std::string&)>& stop);

    bool Failed() const { return failed_; }
    const MessageText& FailureMessage() const { return failure_; }
    int Index() const { return index_; }
    int Count() const { return static_cast<int>(tips_.size()); }
    // The tip on show, as written in the file.
    const std::string& Current() const;
    void Next() { index_ = NextTipIndex(index_, Count()); }
    void Previous() { index_ = PreviousTipIndex(index_, Count()); }

private:
    std::vector<std::string> tips_;
    int index_ = 0;
    bool failed_ = false;
    MessageText failure_;
};

// A clock-seeded number from 0 up to but not including 1.
double ClockRandom();

}  // namespace zb
