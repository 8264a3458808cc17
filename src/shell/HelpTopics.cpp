/*
 * Maps the numeric help ids to a page and a title, from one table fixed at compile time.
 * FindHelpTopic looks up a single id and HelpTopics hands out the whole table; both give access to
 * the same entries without copying them, so what they return stays valid for the life of the
 * program.
 */
#include "shell/HelpTopics.h"

#include <array>

namespace zb {

namespace {

// Each entry is the id, the page's file name and the title. The array's size is deduced from the
// list, so a new topic needs only its own line. The ids run upward with gaps and each appears
// once; keep them unique, because the lookup stops at the first match and a second entry with the
// same id would never be found.
constexpr std::array kTopics{
    HelpTopic{7, "report-options-general.html", "Report Options: General"},
    HelpTopic{13, "pool-options-general.html", "Pool Options: General"},
    HelpTopic{14, "pool-options-scoring.html", "Pool Options: Scoring"},
    HelpTopic{19, "report-options-web.html", "Report Options: Web"},
    HelpTopic{21, "report-options-paper.html", "Report Options: Paper/PDF"},
    HelpTopic{36, "scoring-examples.html", "Scoring Examples"},
    HelpTopic{40, "pool-options-tiebreakers.html", "Pool Options: Tie Breakers"},
    HelpTopic{45, "pool-options-locations.html", "Pool Options: Locations"},
    HelpTopic{46, "pool-options-matchups.html", "Pool Options: Matchups"},
    HelpTopic{47, "report-options-reports.html", "Report Options: Reports"},
    HelpTopic{48, "pool-options-players.html", "Pool Options: Players"},
    HelpTopic{49, "report-options-header1.html", "Report Options: Header 1"},
    HelpTopic{63, "report-options-header2.html", "Report Options: Header 2"},
    HelpTopic{83, "report-options-body.html", "Report Options: Body"},
    HelpTopic{84, "wizard-general.html", "Setup Wizard: General Information"},
    HelpTopic{85, "wizard-matchups.html", "Setup Wizard: Matchups"},
    HelpTopic{86, "wizard-locations.html", "Setup Wizard: Locations and Dates"},
    HelpTopic{87, "wizard-players.html", "Setup Wizard: Player Information"},
    HelpTopic{88, "wizard-scoring.html", "Setup Wizard: Scoring Options"},
    HelpTopic{89, "wizard-tiebreakers.html", "Setup Wizard: Tie Breakers"},
    HelpTopic{90, "wizard-finish.html", "Setup Wizard: Finish"},
    HelpTopic{94, "pairings.html", "Pairings"},
    HelpTopic{95, "load-pairings.html", "Load Pairings/Results"},
    HelpTopic{96, "game-information.html", "Game Information"},
    HelpTopic{106, "report-options-footer.html", "Report Options: Footer"},
    HelpTopic{122, "current-standings.html", "Current Standings"},
    HelpTopic{127, "projected-standings.html", "Projected Standings"},
    HelpTopic{131, "preferences-display.html", "Preferences: Display"},
    HelpTopic{135, "preferences-confirmation.html", "Preferences: Confirmation"},
    HelpTopic{138, "preferences-tools.html", "Preferences: Tools"},
    HelpTopic{144, "pool-organizer.html", "Pool Organizer"},
    HelpTopic{185, "remote-tools.html", "Remote Tools Overview"},
    HelpTopic{186, "deploy-email.html", "Deploy via E-Mail: Deployment Methods"},
    HelpTopic{197, "technical-support.html", "Technical Support"},
    HelpTopic{216, "print-preview.html", "Print Preview"},
    HelpTopic{257, "deploy-web-entry-style.html", "Deploy via Web: Entry Style"},
    HelpTopic{267, "preferences-connection.html", "Preferences: Connection"},
    HelpTopic{272, "deploy-web-basic.html", "Deploy via Web: the Basic Method"},
    HelpTopic{273, "deploy-web-advanced.html", "Deploy via Web: the Advanced Method"},
    HelpTopic{274, "deploy-web-method.html", "Deploy via Web: Choosing a Method"},
    HelpTopic{275, "deploy-web-overview.html", "Deploy via Web: Receiving Entries"},
    HelpTopic{276, "deploy-web-fields.html", "Deploy via Web: Player Fields"},
    HelpTopic{277, "deploy-web-comments.html", "Deploy via Web: Comments"},
    HelpTopic{278, "deploy-web-script.html", "Deploy via Web: Script"},
    HelpTopic{279, "deploy-web-data-file.html", "Deploy via Web: Data File"},
    HelpTopic{280, "deploy-web-paths.html", "Deploy via Web: Server Paths"},
    HelpTopic{283, "deploy-web-summary.html", "Deploy via Web: Summary"},
    HelpTopic{284, "deploy-web-finish.html", "Deploy via Web: Finish"},
    HelpTopic{285, "load-web-picks.html", "Load Web Picks"},
    HelpTopic{287, "import-text-file.html", "Import Text File"},
    HelpTopic{290, "deploy-web-simple.html", "Deploy via Web: the Simple Method"},
    HelpTopic{300, "tournament-prizes.html", "Tournament Prizes"},
    HelpTopic{301, "tournament-news.html", "Tournament News"},
    HelpTopic{302, "tournament-rules.html", "Tournament Rules"},
};

}  // namespace

// The span carries the table's length and follows its order, which is by id and not by subject:
// the "Report Options" pages, for instance, stand at 7, 19, 21, 47 and further on, with others
// between them.
std::span<const HelpTopic> HelpTopics() { return kTopics; }

// Goes through the table from the top, so the result does not depend on the ids being sorted. For
// 94 it returns the entry of "pairings.html"; for 8, which falls in the gap between 7 and 13, it
// returns null.
const HelpTopic* FindHelpTopic(int id) {
    // Taken by reference because its address is returned: a copy would be gone once the loop moved
    // on.
    for (const HelpTopic& t : kTopics) {
        if (t.id == id) return &t;
    }
    // An unknown id is an ordinary outcome here, so callers test for null before they use the page
    // or title.
    return nullptr;
}

}  // namespace zb
