// What the bracket on the main window shows.
#pragma once

namespace zb {

enum class BracketView {
    Clear,     // nothing: no node chosen
    Picks,     // the current player's picks
    Results,   // the tournament results
    Default,   // the default picks
    WebSites,  // a custom web site node is chosen; the bracket is blank
};

}  // namespace zb
