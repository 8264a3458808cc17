/*
 * Generates the Perl script that takes an entry posted from the pick-entry page, appends it to the
 * pool's data file and answers with the player's bracket. BuildPerlEntryScript joins the text in
 * the order it runs: interpreter line, fixed values, helpers that also read and decode the post,
 * checks, append, reply. RenderPerl and PerlPart turn the statements of BuildReplyPage into print
 * lines that call those helpers. The order is binding: under "use strict" the values must be
 * declared before the helpers name them, and the checks must end a refused post before the append
 * opens the data file.
 */
#include "web/PerlEntryScript.h"

#include "shell/HtmlText.h"
#include "model/WholeFile.h"
#include "web/ReplyPage.h"

namespace zb {

namespace {

// The script's fixed part, after its values. Values are bytes as posted
// (Windows-1252, as the entry page sends them); nothing is decoded further.
constexpr std::string_view kHelpers = R"PERL(
sub f {
    my $v = $form{$_[0]};
    return defined $v ? $v : '';
}

# The controls of writing direction and noncharacters, first and last of each range:
# the pool never keeps them as letters.
my @UNKEPT = (%UNKEPT%);
# The letters that show as nothing between others, the spaces of every kind
# and the marks, the same way.
my @INVISIBLE = (%INVISIBLE%);
my @SPACES = (%SPACES%);
my @MARKS = (%MARKS%);

sub in_ranges {
    my ($n, $ranges) = @_;
    for (my $k = 0; $k < @$ranges; $k += 2) {
        return 1 if $n >= $ranges->[$k] && $n <= $ranges->[$k + 1];
    }
    return 0;
}

sub unkept { return in_ranges($_[0], \@UNKEPT); }

# A decimal reference of three digits or more (a letter the page lacks, as
# the browser sent it) stays a reference, so the player sees the letter; no
# such reference can make markup. One the pool does not keep as a letter
# shows as its text, so it cannot turn or hide the rest of the page.
sub esc {
    my $v = shift;
    $v =~ s/&/&amp;/g;
    $v =~ s/</&lt;/g;
    $v =~ s/>/&gt;/g;
    $v =~ s/"/&quot;/g;
    $v =~ s/'/&#39;/g;
    $v =~ s/&amp;#([1-9][0-9]{2,6});/unkept($1) ? "&amp;#$1;" : "&#$1;"/ge;
    return $v;
}

# A posted value as page text.
sub h { return esc(f($_[0])); }

# Inside the pick data comment only & < > are escaped; the import decodes them.
sub blk {
    my $v = shift;
    $v =~ s/&/&amp;/g;
    $v =~ s/</&lt;/g;
    $v =~ s/>/&gt;/g;
    return $v;
}

# A style rule stays inside the style element.
sub css {
    my $v = f($_[0]);
    $v =~ tr/<>//d;
    return $v;
}

# A pairing keeps the line break the entry page puts between its teams.
sub vs {
    my $v = h($_[0]);
    $v =~ s/&lt;br&gt;/<br>/gi;
    return $v;
}

# The team picked to win a game; a blank cell for no pick or a value that is
# no team slot.
sub pk {
    my $p = f('PICK' . $_[0]);
    return '&nbsp;' unless $p =~ /^[0-9]{1,2}\z/ && $p < 64;
    return esc(f('TEAM' . ($p + 1)));
}

# A region name down a cell: each character upper case and on a line of its own.
sub rd {
    my $v = f($_[0]);
    $v =~ tr/a-z\x9a\x9c\x9e\xe0-\xf6\xf8-\xfe\xff/A-Z\x8a\x8c\x8e\xc0-\xd6\xd8-\xde\x9f/;
    # A reference as the browser sent it is one letter.
    return join('', map { esc(/^&#([0-9]+);\z/ && !unkept($1) ? upref($1) : upbyte($_)) . '<br>' } ($v =~ /&#[1-9][0-9]{2,6};|./gs));
}

# Each entry stays one line.
sub ol {
    my $v = shift;
    $v =~ tr/\r\n/  /;
    return $v;
}

# A value's places as the pool stores it. Letters outside the page's
# character set arrive as character references (&#n; or &#xh;): one of a
# printable Windows-1252 character is stored as that one byte, one of any
# other letter as its decimal reference; all else counts byte for byte.
my %HELD = map { $_ => 1 } (%HELDHIGH%);

# The code point of a reference's digits when the pool stores it as a
# character; undef when it keeps the reference's text.
sub refcode {
    my $d = shift;
    my $n;
    if ($d =~ /^[xX]0*([0-9A-Fa-f]{1,6})\z/) {
        $n = hex($1);
    } elsif ($d =~ /^0*([0-9]{1,7})\z/) {
        $n = $1 + 0;
    } else {
        return undef;
    }
    return $n if ($n >= 0x20 && $n < 0x7f) || ($n >= 0xa0 && $n <= 0xff) || $HELD{$n};
    return undef if $n < 0x100 || $n > 0x10ffff || ($n >= 0xd800 && $n <= 0xdfff) || unkept($n);
    return $n;
}

sub refplaces {
    my ($d, $whole) = @_;
    my $n = refcode($d);
    return $whole unless defined $n;
    return 1 if $n < 0x100 || $HELD{$n};
    return length('&#' . $n . ';');
}

# Bytes 0x80-0x9F as Unicode; the rest of the code page is Latin-1.
my @HIGH = (%HIGHBYTES%);
my %BYTEOF = map { $HIGH[$_] => 0x80 + $_ } 0 .. $#HIGH;

# A letter and its accent posted apart ("e" then &#769;) are the one letter,
# as the pool stores all text: a value is composed, and written again in
# bytes and decimal references only where that changed it.
sub composed {
    my $v = shift;
    return $v unless $v =~ /&#/;
    my $u = '';
    foreach my $t ($v =~ /&#(?:[0-9]+|[xX][0-9A-Fa-f]+);|./gs) {
        my $n = length($t) > 1 ? refcode(substr($t, 2, -1)) : undef;
        if (defined $n) {
            $u .= chr($n);
            next;
        }
        $u .= join('', map { my $o = ord($_); chr($o >= 0x80 && $o < 0xa0 ? $HIGH[$o - 0x80] : $o) } split(//, $t));
    }
    my $c = Unicode::Normalize::NFC($u);
    return $v if $c eq $u;
    return join('', map {
        my $n = ord($_);
        ($n < 0x80 || ($n >= 0xa0 && $n <= 0xff)) ? chr($n) : defined $BYTEOF{$n} ? chr($BYTEOF{$n}) : '&#' . $n . ';'
    } split(//, $c));
}

# The upper case of a letter from U+0100 on by the pool's one rule (first,
# last, distance and step of each run of lower-case letters), as the page
# holds it: a byte of the code page, else a reference.
my @UPPER = (%UPPERRUNS%);

sub upref {
    my $n = shift;
    for (my $k = 0; $k < @UPPER; $k += 4) {
        next if $n > $UPPER[$k + 1];
        $n += $UPPER[$k + 2] if $n >= $UPPER[$k] && ($n - $UPPER[$k]) % $UPPER[$k + 3] == 0;
        last;
    }
    return chr($n) if $n < 0x80 || ($n >= 0xa0 && $n <= 0xff);
    return chr($BYTEOF{$n}) if defined $BYTEOF{$n};
    return '&#' . $n . ';';
}

# A letter of the code page from 0x80 to 0x9F upper-cased by the same rule
# (f with hook has its capital only as a reference).
sub upbyte {
    my $o = ord($_[0]);
    return ($o >= 0x80 && $o < 0xa0) ? upref($HIGH[$o - 0x80]) : $_[0];
}

# A value of nothing but spaces, letters that show as nothing and marks: no
# name.
sub shows_no_letter {
    foreach my $t ($_[0] =~ /&#(?:[0-9]+|[xX][0-9A-Fa-f]+);|./gs) {
        my $n = length($t) > 1 ? refcode(substr($t, 2, -1)) : ord($t);
        return 0 unless defined $n;
        $n = $HIGH[$n - 0x80] if length($t) == 1 && $n >= 0x80 && $n < 0xa0;
        return 0 unless in_ranges($n, \@SPACES) || in_ranges($n, \@INVISIBLE) || in_ranges($n, \@MARKS);
    }
    return 1;
}

# The code point a reference's digits name, decimal or hexadecimal.
sub refnumber {
    my $d = shift;
    return $d =~ /^[xX]0*([0-9A-Fa-f]{1,6})\z/ ? hex($1) : $d =~ /^0*([0-9]{1,7})\z/ ? $1 + 0 : -1;
}

# A value as the pool keeps it, of one line: the C1 controls (the page's
# unassigned bytes, or references from U+0080 to U+009F but the next line)
# dropped; a line break or tab, or a reference to one, at either end
# dropped, one inside a space.
sub oneline {
    my $v = shift;
    $v =~ s/[\x81\x8d\x8f\x90\x9d]//g;
    $v =~ s/&#([0-9]+|[xX][0-9A-Fa-f]+);/my $n = refnumber($1); ($n >= 0x80 && $n < 0xa0 && $n != 0x85) ? '' : (($n >= 0x09 && $n <= 0x0d) || $n == 0x85 || $n == 0x2028 || $n == 0x2029) ? "\n" : $&/ge;
    $v =~ s/^[\t\n\x0b\x0c\r]+//;
    $v =~ s/[\t\n\x0b\x0c\r]+\z//;
    $v =~ s/\r\n/ /g;
    $v =~ tr/\t\n\x0b\x0c\r/     /;
    return $v;
}

sub places {
    my $v = shift;
    $v =~ s/(&#([0-9]+|[xX][0-9A-Fa-f]+);)/'x' x refplaces($2, length($1))/ge;
    return length($v);
}

sub refuse {
    print map({ $_ . $CRLF } @_), '</HTML>', $CRLF;
    exit 1;
}

sub too_long {
    refuse('<H4>' . $_[0] . '%TOOLONGEND%', '%TOOLONGLINE%' . $_[1]);
}

binmode STDOUT;
print "Content-type: text/html; charset=windows-1252\n\n";
if (!defined $ENV{'CONTENT_TYPE'} || $ENV{'CONTENT_TYPE'} ne 'application/x-www-form-urlencoded') {
    print "<HTML><H1>This is an invalid content-type</H1>\n</HTML>\n";
    exit 1;
}

my $length = $ENV{'CONTENT_LENGTH'};
$length = 0 unless defined $length && $length =~ /^[0-9]{1,12}\z/;
if ($length > $MAXBODY) {
    print '<HTML>', $CRLF;
    refuse('%TOOLARGE%', '%TOOLARGELINE%');
}
binmode STDIN;
my $body = '';
while (length($body) < $length) {
    my $got = read(STDIN, $body, $length - length($body), length($body));
    last unless $got;
}

foreach my $piece (split(/&/, $body)) {
    $piece =~ tr/+/ /;
    $piece =~ s/%([0-9A-Fa-f]{2})/chr(hex($1))/ge;
    my ($name, $value) = split(/=/, $piece, 2);
    $name = '' unless defined $name;
    $value = defined $value ? composed(oneline($value)) : '';
    if (defined $form{$name} && $form{$name} ne '') {
        $form{$name} .= ', ' . $value;
    } else {
        $form{$name} = $value;
    }
}

print '<HTML>', $CRLF;
refuse('<H4>You can only execute this script from a web page generated by Zembrook.</H4>') if f('VALID') ne $VALID;
refuse('<H4>The version of the pick sheet page does not match the program version.</H4>') if f('VERSION') ne $VERSION;
refuse('<H4>The pool size of the pick sheet page does not match the pool size of this script.</H4>',
       'Please contact your pool manager.') if f('POOLSIZE') ne $POOLSIZE;
)PERL";

// Runs once the checks have passed. G1 takes the pick numbered $FIRSTPICK, so in a pool of 16 G1
// to G15 come from PICK49 to PICK63. The size is read only after the lock is held; read earlier,
// two first posts could both find the file empty and both write the header. After a short write
// the file is cut back to that size, so a failed first entry leaves it empty and the next post
// writes the header again. In the reply's comment block, blk turns ">" into "&gt;", so a typed
// "-->" cannot end the block early.
constexpr std::string_view kAppend = R"PERL(
my $stamp = scalar localtime;
my $entry = 'PLAYERID=' . ol(f('PLAYERID'));
$entry .= ',PLAYERINFO' . $_ . '=' . ol(f('PLAYERINFO' . $_)) foreach 1 .. 5;
$entry .= ',G' . $_ . '=' . ol(f('PICK' . ($FIRSTPICK + $_ - 1))) foreach 1 .. $GAMES;
$entry .= ',TIEBREAKER=' . ol(f('TIEBREAKER')) . ',PLAYERCOMMENT=' . ol(f('PLAYERCOMMENT'))
        . ',TIMESTAMP=' . $stamp;

# The lock makes concurrent posts wait for each other: the header is written
# once, by whoever finds the file empty, and every entry goes in whole.
my @unable = ('<H4>Unable to open pool data file at this time.</H4>', 'Please go back and try again.');
my $fh;
refuse(@unable) unless open($fh, '>>', $POOLFILE);
binmode $fh;
if (!flock($fh, LOCK_EX)) {
    close($fh);
    refuse(@unable);
}
my $size = (stat($fh))[7];
my $text = ($size ? '' : join('', map { $_ . $CRLF } @header)) . $entry . $CRLF;
my $written = syswrite($fh, $text);
if (!defined $written || $written != length($text)) {
    truncate($fh, $size) if defined $size;
    close($fh);
    refuse(@unable);
}
close($fh);

print '<!-- WEB PICK DATA', $CRLF;
print blk($_), $CRLF foreach @header;
print blk($entry), $CRLF;
print 'END OF PICK DATA -->', $CRLF;
)PERL";

// Replaces each occurrence of the key and goes on searching behind the inserted value, so a value
// that holds the key is not expanded again. The key must not be empty: an empty one is found at
// every position and the loop would not end.
std::string Replace(std::string text, std::string_view key, std::string_view value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// Gives one part of a reply line as a Perl expression. Literal text goes in as it stands, while
// posted values go through a helper that fits their place: h escapes, css drops "<" and ">", vs
// escapes but restores the line break between teams. For a pick, pk reads a slot counted from 0,
// so a posted 4 shows TEAM5.
std::string PerlPart(const ReplyPart& p) {
    switch (p.kind) {
        case ReplyPart::Kind::Literal: return PerlSingleQuoted(p.text);
        case ReplyPart::Kind::Field: return "h(" + PerlSingleQuoted(p.text) + ")";
        case ReplyPart::Kind::StyleField: return "css(" + PerlSingleQuoted(p.text) + ")";
        case ReplyPart::Kind::Versus: return "vs(" + PerlSingleQuoted(p.text) + ")";
        case ReplyPart::Kind::Pick: return "pk(" + std::to_string(p.game) + ")";
        case ReplyPart::Kind::RegionDown: return "rd(" + PerlSingleQuoted(p.text) + ")";
        case ReplyPart::Kind::ServerValue: break;  // the Perl script has no hosted variant
    }
    // The empty literal keeps the print list valid Perl. A kind added to ReplyPart without a case
    // above would also end here and show nothing.
    return "''";
}

// Appends one print line for each plain statement and calls itself for the two branches of an If,
// four blanks deeper each time. Only a Line gets $CRLF at its end, and a Line without parts prints
// just that. Other plain statements need at least one part, because a bare print in Perl prints
// $_.
void RenderPerl(const std::vector<ReplyStatement>& statements, const std::string& indent, std::string& out) {
    for (const ReplyStatement& s : statements) {
        if (s.kind == ReplyStatement::Kind::If) {
            const std::string field = "f(" + PerlSingleQuoted(s.test.field) + ")";
            // notEmpty takes precedence over the text in equals. The test reads the value through
            // f, unescaped, and f gives '' for a field that was not posted, so a missing field
            // counts as empty.
            out += indent + "if (" + field + (s.test.notEmpty ? " ne ''" : " eq " + PerlSingleQuoted(s.test.equals)) +
                   ") {\n";
            RenderPerl(s.then, indent + "    ", out);
            if (!s.otherwise.empty()) {
                out += indent + "} else {\n";
                RenderPerl(s.otherwise, indent + "    ", out);
            }
            out += indent + "}\n";
            continue;
        }
        std::string args;
        for (const ReplyPart& p : s.parts) args += (args.empty() ? "" : ", ") + PerlPart(p);
        if (s.kind == ReplyStatement::Kind::Line) args += std::string(args.empty() ? "" : ", ") + "$CRLF";
        out += indent + "print " + args + ";\n";
    }
}

}  // namespace

std::optional<Failure> BuildPerlEntryScript(const EntryScriptInputs& in, std::string& script) {
    // The interpreter line names a file on the server: its path in UTF-8. It
    // is a program line, not a name: blanks around it are no part of it.
    const std::string bin(Trim(StoredPathToUtf8(in.PerlBinPath)));
    const std::string dataFile = DataFileOnServer(in.DataPath, in.DataFile);
    // The interpreter line is written without quotes, so a line break inside it would start a
    // program line of its own. Both checks come before any text is joined.
    if (auto f = CheckScriptLiteral(bin, "Perl bin path")) return f;
    if (auto f = CheckScriptLiteral(dataFile, "data file path")) return f;
    const EntryFormValues& v = in.Form;
    const EntryGames games = EntryGamesOf(v.PoolSize);
    const auto lit = [](std::string_view s) { return PerlSingleQuoted(s); };

    std::string s = bin + "\n\n";
    s += "# Entry script of a Zembrook pool: records each entry posted from the\n";
    s += "# pool's pick-entry page and answers with the player's bracket.\n";
    s += "use strict;\nuse warnings;\nuse Fcntl qw(:flock);\nuse Unicode::Normalize ();\n\n";
    s += "my $VALID = " + lit(kEntryValidityNumber) + ";\n";
    s += "my $VERSION = " + lit(kWebPickDataVersion) + ";\n";
    // Written as a quoted string because the script compares it with the posted POOLSIZE by "ne",
    // as text: "064" does not match "64".
    s += "my $POOLSIZE = " + lit(std::to_string(v.PoolSize)) + ";\n";
    // The script has no "use utf8", so Perl takes the literal byte for byte and opens the file
    // under its UTF-8 name. Adding that line would also change how the Windows-1252 labels in
    // @header are read.
    s += "my $POOLFILE = " + lit(dataFile) + ";\n";
    s += "my $GAMES = " + std::to_string(games.Count) + ";\n";
    s += "my $FIRSTPICK = " + std::to_string(games.FirstPick) + ";\n";
    // Compared with CONTENT_LENGTH before the body is read: 65536 bytes are accepted, 65537
    // refused.
    s += "my $MAXBODY = " + std::to_string(kEntryPostMost) + ";\n";
    s += "my $CRLF = \"\\r\\n\";\n";
    s += "my @header = (\n";
    // One list serves twice: it opens an empty data file and is repeated in the reply's data
    // block, so the two headers agree.
    for (const std::string& line : EntryHeaderLines(v)) s += "    " + lit(line) + ",\n";
    s += ");\nmy %form;\n";

    // The placeholders are filled in this copy before it joins the script. Replacing in s instead
    // would also change an organiser's label or path that happened to hold a placeholder's text.
    std::string helpers(kHelpers);
    // The key includes the quotes around the placeholder because lit brings its own; without them
    // the text would be quoted twice.
    helpers = Replace(helpers, "'%TOOLONGEND%'", lit(kFieldTooLongEnd));
    helpers = Replace(helpers, "'%TOOLONGLINE%'", lit(kFieldTooLongLine));
    // Decides how many places a reference takes. &#8364; is in this list and counts as one, while
    // &#321; is not and counts as the six characters of its text.
    helpers = Replace(helpers, "(%HELDHIGH%)", "(" + HeldHighCodePoints(", ") + ")");
    // Loaded as @HIGH and turned round into %BYTEOF, which takes a letter back to its byte. With
    // both, "e" followed by &#769; is composed to U+00E9 and written as the single byte 0xE9.
    helpers = Replace(helpers, "(%HIGHBYTES%)", "(" + HighByteCodePoints(", ") + ")");
    // Read by upref as first, last, distance and step. With a run of 257, 303, -1, 2, letter 259
    // lies on the step and becomes 258, while 258 does not and stays as it is.
    helpers = Replace(helpers, "(%UPPERRUNS%)", "(" + UpperCaseRunNumbers(", ") + ")");
    helpers = Replace(helpers, "(%UNKEPT%)", "(" + UnkeptCodePoints(", ") + ")");
    // This list, the spaces and the marks are used together by shows_no_letter, which answers "no
    // name" only when every letter of the value is in one of the three.
    helpers = Replace(helpers, "(%INVISIBLE%)", "(" + InvisibleCodePoints(", ") + ")");
    helpers = Replace(helpers, "(%SPACES%)", "(" + SpaceCodePoints(", ") + ")");
    helpers = Replace(helpers, "(%MARKS%)", "(" + MarkCodePoints(", ") + ")");
    helpers = Replace(helpers, "'%TOOLARGE%'", lit(kPostTooLargeHeading));
    helpers = Replace(helpers, "'%TOOLARGELINE%'", lit(kPostTooLargeLine));
    s += helpers;

    // The label is escaped for HTML first and quoted for Perl afterwards. The other way round, the
    // escaping would reach the quotes that delimit the literal.
    const std::string idLabel = EscapeHtml(v.PlayerIdLabel);
    // shows_no_letter also returns 1 for an empty value, since its loop then has nothing to look
    // at, so one test covers a missing ID and a blank one.
    s += "refuse(" + lit("<H4>" + idLabel + " is required.</H4>") +
         ", 'Please go back to the previous page and enter this information.')\n"
         "    if shows_no_letter(f('PLAYERID'));\n";
    // Only the text fields 1 to 3 are tested. Fields 4 and 5 are flags for which an empty value is
    // a valid answer, so their InfoRequired shows in the header lines alone.
    for (std::size_t i = 0; i < 3; ++i) {
        if (!v.InfoRequired[i]) continue;
        const std::string label = EscapeHtml(v.InfoLabel[i]);
        s += "refuse(" + lit("<H4>" + label + " is required.</H4>") + ",\n       " +
             lit("The pool manager has specified that this field is required.  Please go back to the previous page "
                 "and enter your " + label + ".") +
             ") if f(" + lit("PLAYERINFO" + std::to_string(i + 1)) + ") eq '';\n";
    }
    if (v.IncludeTies) {
        s += "refuse('<H4>Tie Breaker entry is required.</H4>',\n       'You did not enter your tie breaker points "
             "for the championship game.  Please go back to the previous page and enter this information.')\n"
             "    if f('TIEBREAKER') eq '';\n";
    }
    // The length is measured by places, not by bytes posted. An ID of 44 plain letters and one
    // &#321; comes to 50 and passes; with 45 letters it is 51 and is refused. The first rule
    // broken ends the script, so the player hears of one field at a time.
    for (const EntryLengthRule& r : EntryLengthRules(v))
        s += "too_long(" + lit(EscapeHtml(r.label)) + ", " + lit(FieldTooLongTail(r.most)) + ") if places(f(" + lit(r.field) +
             ")) > " + std::to_string(r.most) + ";\n";
    // Refusals that depend on the posted values have to stay above this point, because from here
    // on the entry goes into the data file.
    s += kAppend;
    s += "\n";
    // The bracket is printed only after the entry has been written, as a failed write ends in
    // refuse.
    RenderPerl(BuildReplyPage(v, ReplyFlavour::Perl), "", s);
    s += "exit 0;\n";
    // The caller's string is set only here, so after a failure it still holds what it held before.
    script = std::move(s);
    return std::nullopt;
}

std::optional<Failure> WritePerlEntryScript(const std::filesystem::path& scriptPath, const EntryScriptInputs& in) {
    std::string script;
    // The text is built whole in memory first, so a refused path leaves the file at scriptPath as
    // it was.
    if (auto f = BuildPerlEntryScript(in, script)) return f;
    return WriteFileReplacing(scriptPath, script);
}

}  // namespace zb
