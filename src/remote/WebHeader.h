// The header analysis of a web pick source: every line of the source is
// looked at once before anything is imported. The first lines tell the kind
// of source, a processed marker is noticed, each header key is checked
// against the open pool and shown beside the pool's value, and the entry
// lines are counted. A pool type or size that differs refuses the source;
// other differences are put to the organiser, whose No ends the analysis.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/Pool.h"
#include "remote/WebPickData.h"

namespace zb {

class Messages;

// A value label of the header display.
struct HeaderLabel {
    std::string text;
    bool red = false;
};

// The frame "Header Information": the file's values and the pool's regions.
struct WebHeaderDisplay {
    HeaderLabel DataSource;
    HeaderLabel Version;
    HeaderLabel PoolSize;
    std::array<HeaderLabel, 4> Region;
    std::array<HeaderLabel, 4> YourRegion;
    // "Player Info1:" to "Player Info5:" until a file supplies its captions.
    std::array<std::string, 5> PlayerInfoCaption{"Player Info1:", "Player Info2:", "Player Info3:", "Player Info4:",
                                                 "Player Info5:"};
    std::array<HeaderLabel, 5> Included;
    std::array<HeaderLabel, 5> Required;
    HeaderLabel IncludeTies;
    HeaderLabel RequireTies;
};

class WebHeaderAnalysis {
public:
    // `title`: the import's title, also that of its questions.
    // `processedWarn`: PrefWebPickAlreadyProcessedWarn is "Y".
    WebHeaderAnalysis(const Pool& pool, Messages& messages, std::string title, bool processedWarn)
        : pool_(pool), messages_(messages), title_(std::move(title)), processedWarn_(processedWarn) {}

    // Everything back to its state before an analysis; the player captions stay.
    void ResetHeaderDisplay();
    // One non-empty line of the source, in order (a page's lines decoded);
    // false when the analysis ends here with an error.
    bool AnalyzeHeaderLine(std::string_view line);
    // After the whole source: asks about or refuses each header key that
    // never appeared; false at the first No or refusal.
    bool CheckHeaderComplete();

    WebHeaderDisplay Display;
    WebSourceKind SourceKind = WebSourceKind::Undetermined;
    bool FileIncludesTies = false;
    bool AlreadyProcessedSeen = false;
    std::int64_t TotalEntries = 0;
    // Called before each question, so the display shows what was read so far.
    std::function<void()> BeforeQuestion;

private:
    enum Found : std::size_t {
        kVersion, kPoolType, kPoolSize, kTeamSize, kTitle, kQuadrant1, kIncludeTies = kQuadrant1 + 4, kInfoInc1,
        kInfoReq1 = kInfoInc1 + 5, kSectionData = kInfoReq1 + 5, kFoundCount
    };

    bool Ask(const std::string& text);
    bool Refuse(const std::string& text);
    bool CheckYesNoValue(std::string_view line, std::string_view key, std::string_view value, std::string_view item,
                         HeaderLabel& label);
    bool AnalyzeKey(std::string_view line, std::string_view key, std::string_view value);

    const Pool& pool_;
    Messages& messages_;
    std::string title_;
    bool processedWarn_;
    std::int64_t linesSeen_ = 0;
    std::array<bool, kFoundCount> found_{};
};

}  // namespace zb
