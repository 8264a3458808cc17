// The page an entry script answers an accepted entry with, after its pick
// data block: head, heading table, bracket table in both styles, footer.
// The page is described once as statements over the post; the Perl and ASP
// writers turn the statements into code of their language.
#pragma once

#include <string>
#include <vector>

#include "web/EntryScript.h"

namespace zb {

enum class ReplyFlavour { Perl, Asp, AspHosted };

// One piece of a printed line.
struct ReplyPart {
    enum class Kind {
        Literal,     // markup fixed at generation, printed as it is
        Field,       // a posted field, HTML-escaped
        StyleField,  // a posted style rule: < and > left out, so it stays inside the style element
        Versus,      // a posted pairing: HTML-escaped, its "<br>" separator kept
        Pick,        // the escaped team name of the pick of game `Game`; "&nbsp;" for none
        RegionDown,  // a posted region name written down a cell, upper case, one character a line
        ServerValue  // hosted ASP: a value the maker's include defines, HTML-escaped
    };
    Kind kind = Kind::Literal;
    std::string text;  // the literal, or the field's or value's name
    int game = 0;
};

// A posted field compared with a text: equal, or (with `notEmpty`) not empty.
struct ReplyTest {
    std::string field, equals;
    bool notEmpty = false;
};

struct ReplyStatement {
    enum class Kind { Line, Write, If };  // Line ends with CR LF, Write does not
    Kind kind = Kind::Line;
    std::vector<ReplyPart> parts;
    ReplyTest test;
    std::vector<ReplyStatement> then, otherwise;
};

// The page from its head to "</html>". The normal scripts take labels,
// include flags and the tie-breaker question from `v`; the hosted one takes
// them from the post.
std::vector<ReplyStatement> BuildReplyPage(const EntryFormValues& v, ReplyFlavour flavour);

}  // namespace zb
