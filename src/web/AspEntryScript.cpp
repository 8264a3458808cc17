/*
 * Writes the server script, VBScript in an ASP page, that receives a posted pick sheet, checks it,
 * appends it to the pool's data file and answers with the player's bracket. BuildAspEntryScript
 * puts the text together in running order: helper functions, checks, entry line, header, append,
 * pick data block and reply page. The normal script has labels and file path fixed in it; the
 * hosted one reads labels and flags from the post and includes a common file. Keep apart what is
 * decided while building and what the generated code decides for each post.
 */
#include "web/AspEntryScript.h"

#include "shell/HtmlText.h"
#include "model/WholeFile.h"
#include "web/ReplyPage.h"

namespace zb {

namespace {

// The hosted script assigns neither POOLFILE nor ReceiptMode itself; both are expected from this
// include, which therefore has to come before the append.
constexpr std::string_view kHostedInclude = "/cgi-bin/pickentry2002_common.asp";

// Helpers called by ProcessPick. Form values are read in the page's code
// page, Windows-1252, as the entry page posts them.
constexpr std::string_view kHelpers = R"ASP(
Function F(name)
    F = CStr(Request.Form(name))
End Function

' A decimal reference of three digits or more (a letter the page lacks, as
' the browser sent it) stays a reference, so the player sees the letter; no
' such reference can make markup. One the pool does not keep as a letter
' shows as its text, so it cannot turn or hide the rest of the page.
Function Esc(s)
    Dim re, m, v, at
    v = Replace(Replace(Replace(Replace(Replace(s, "&", "&amp;"), "<", "&lt;"), ">", "&gt;"), """", "&quot;"), "'", "&#39;")
    Set re = New RegExp
    re.Pattern = "&amp;#([1-9][0-9]{2,6});"
    re.Global = True
    Esc = ""
    at = 1
    For Each m In re.Execute(v)
        Esc = Esc & Mid(v, at, m.FirstIndex + 1 - at)
        If Unkept(CLng(m.SubMatches(0))) Then
            Esc = Esc & m.Value
        Else
            Esc = Esc & "&#" & m.SubMatches(0) & ";"
        End If
        at = m.FirstIndex + 1 + Len(m.Value)
    Next
    Esc = Esc & Mid(v, at)
End Function

' A posted value as page text.
Function H(name)
    H = Esc(F(name))
End Function

' Inside the pick data comment only & < > are escaped; the import decodes them.
Function Blk(s)
    Blk = Replace(Replace(Replace(s, "&", "&amp;"), "<", "&lt;"), ">", "&gt;")
End Function

' A style rule stays inside the style element.
Function Css(name)
    Css = Replace(Replace(F(name), "<", ""), ">", "")
End Function

' A pairing keeps the line break the entry page puts between its teams.
Function Vs(name)
    Vs = Replace(H(name), "&lt;br&gt;", "<br>", 1, -1, 1)
End Function

' The team picked to win a game; a blank cell for no pick or a value that is
' no team slot.
Function Pk(g)
    Dim p, k
    Pk = "&nbsp;"
    p = F("PICK" & g)
    If Len(p) < 1 Or Len(p) > 2 Then Exit Function
    For k = 1 To Len(p)
        If InStr("0123456789", Mid(p, k, 1)) = 0 Then Exit Function
    Next
    If CInt(p) < 64 Then Pk = Esc(F("TEAM" & (CInt(p) + 1)))
End Function

' A region name down a cell: each character upper case and on a line of its own.
Function Rd(name)
    Dim re, m
    Set re = New RegExp
    ' A reference as the browser sent it is one letter.
    re.Pattern = "&#[1-9][0-9]{2,6};|[\s\S]"
    re.Global = True
    Rd = ""
    For Each m In re.Execute(UCase(F(name)))
        Rd = Rd & Esc(UpRef(m.Value)) & "<br>"
    Next
End Function

' A letter sent as a reference in upper case by the pool's one rule (first,
' last, distance and step of each run of lower-case letters from U+0100 on):
' the letter where the page's code page holds it, else its reference.
Function UpRef(letter)
    Dim r, k, n, moved
    UpRef = letter
    If Len(letter) < 6 Or Left(letter, 2) <> "&#" Then Exit Function
    n = CLng(Mid(letter, 3, Len(letter) - 3))
    If Unkept(n) Then Exit Function
    r = Array(%UPPERRUNS%)
    moved = False
    For k = 0 To UBound(r) Step 4
        If Not moved And n >= r(k) And n <= r(k + 1) Then
            If (n - r(k)) Mod r(k + 3) = 0 Then n = n + r(k + 2)
            moved = True
        End If
    Next
    If n < 256 Or InStr(",%HELDHIGH%,", "," & n & ",") > 0 Then
        UpRef = ChrW(n)
    Else
        UpRef = "&#" & n & ";"
    End If
End Function

' A value's places as the pool stores it. Letters outside the page's
' character set arrive as character references (&#n; or &#xh;): one of a
' printable Windows-1252 character is stored as that one byte, one of any
' other letter as its decimal reference; all else counts byte for byte.
Function Places(s)
    Dim re, m, total
    Set re = New RegExp
    re.Pattern = "&#([0-9]+|[xX][0-9A-Fa-f]+);"
    re.Global = True
    total = Len(s)
    For Each m In re.Execute(s)
        total = total - Len(m.Value) + RefPlaces(m.SubMatches(0), Len(m.Value))
    Next
    Places = total
End Function

' The number a reference's digits give ("x" and hexadecimal ones, or decimal
' ones); -1 for more digits than a code point takes.
Function RefNumber(digits)
    Dim d, base, most, n, k
    RefNumber = -1
    d = digits
    base = 10
    most = 7
    If LCase(Left(d, 1)) = "x" Then
        d = Mid(d, 2)
        base = 16
        most = 6
    End If
    Do While Len(d) > 1 And Left(d, 1) = "0"
        d = Mid(d, 2)
    Loop
    If Len(d) > most Then Exit Function
    n = 0
    For k = 1 To Len(d)
        n = n * base + InStr("0123456789abcdef", LCase(Mid(d, k, 1))) - 1
    Next
    RefNumber = n
End Function

Function RefPlaces(d, whole)
    Dim n
    RefPlaces = whole
    n = RefNumber(d)
    If n < 0 Then Exit Function
    If (n >= 32 And n < 127) Or (n >= 160 And n <= 255) Or InStr(",%HELDHIGH%,", "," & n & ",") > 0 Then
        RefPlaces = 1
    ElseIf n >= 256 And n <= 1114111 And (n < 55296 Or n > 57343) And Not Unkept(n) Then
        RefPlaces = Len(CStr(n)) + 3
    End If
End Function

' The controls of writing direction, noncharacters and C1 controls are never
' kept as letters.
Function Unkept(n)
    Unkept = InRanges(n, Array(%UNKEPT%))
End Function

' Whether n lies in one of the ranges, given by first and last.
Function InRanges(n, r)
    Dim k
    InRanges = False
    For k = 0 To UBound(r) Step 2
        If n >= r(k) And n <= r(k + 1) Then InRanges = True
    Next
End Function

' A value of nothing but spaces, letters that show as nothing and marks: no
' name. A letter the page lacks arrives as its reference; of the page's own
' letters only the soft hyphen shows as nothing, and the spaces are the
' blank, the no-break space, the tab and the line breaks.
Function ShowsNoLetter(s)
    Dim re, m, n
    Set re = New RegExp
    re.Pattern = "&#([0-9]+|[xX][0-9A-Fa-f]+);|[\s\S]"
    re.Global = True
    ShowsNoLetter = False
    For Each m In re.Execute(s)
        If Len(m.Value) = 1 Then
            If m.Value <> " " And m.Value <> ChrW(160) And m.Value <> ChrW(173) And m.Value <> ChrW(9) And m.Value <> ChrW(10) And m.Value <> ChrW(11) And m.Value <> ChrW(12) And m.Value <> ChrW(13) Then Exit Function
        Else
            n = RefNumber(m.SubMatches(0))
            If Not InRanges(n, Array(%SPACES%)) And Not InRanges(n, Array(%INVISIBLE%)) And Not InRanges(n, Array(%MARKS%)) Then Exit Function
        End If
    Next
    ShowsNoLetter = True
End Function

' Each entry stays one line.
Function Ol(s)
    Ol = Replace(Replace(s, vbCr, " "), vbLf, " ")
End Function
)ASP";

// Posts to this application wait for each other around the append.
constexpr std::string_view kAppendSection = R"ASP(Set fso = Server.CreateObject("Scripting.FileSystemObject")
Application.Lock
If fso.FileExists(POOLFILE) Then
    Set ts = fso.GetFile(POOLFILE).OpenAsTextStream(8)
Else
    Set ts = fso.CreateTextFile(POOLFILE)
    ts.Write Join(header, vbCrLf) & vbCrLf
End If
ts.Write entry & vbCrLf
ts.Close
Application.UnLock
)ASP";

// Sends the same header and entry back inside an HTML comment. Blk escapes the greater-than sign,
// so a posted value cannot end the comment early. The section uses header, entry and i of
// ProcessPick and must come after they are filled.
constexpr std::string_view kBlockSection = R"ASP(Response.Write "<!-- WEB PICK DATA" & vbCrLf
For i = 0 To UBound(header)
    Response.Write Blk(header(i)) & vbCrLf
Next
Response.Write Blk(entry) & vbCrLf
Response.Write "END OF PICK DATA -->" & vbCrLf
)ASP";

// Appends lines written with LF ends, each indented and ended with CR LF.
void AppendLines(std::string& s, std::string_view text, const std::string& indent) {
    // A last line without a line feed is still written, and a final line feed adds no extra line.
    // Blank lines get no indent: A, a blank line and B come out as indented A, a bare CR LF and
    // indented B.
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        s += (line.empty() ? std::string() : indent) + std::string(line) + "\r\n";
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    }
}

std::string Vb(std::string_view s) { return VbStringLiteral(s); }

// Turns one part of the reply page into a VBScript expression. Literals are quoted now; posted
// values become helper calls that run for each post, so game 5 gives Pk(5). A ServerValue's text
// is put in as code, not quoted, so it must itself be a valid expression.
std::string AspPart(const ReplyPart& p) {
    switch (p.kind) {
        case ReplyPart::Kind::Literal: return Vb(p.text);
        case ReplyPart::Kind::Field: return "H(" + Vb(p.text) + ")";
        case ReplyPart::Kind::StyleField: return "Css(" + Vb(p.text) + ")";
        case ReplyPart::Kind::Versus: return "Vs(" + Vb(p.text) + ")";
        case ReplyPart::Kind::Pick: return "Pk(" + std::to_string(p.game) + ")";
        case ReplyPart::Kind::RegionDown: return "Rd(" + Vb(p.text) + ")";
        case ReplyPart::Kind::ServerValue: return "Esc(CStr(" + p.text + "))";
    }
    // An empty string literal keeps the joined expression valid if a kind matches no case.
    return "\"\"";
}

// Walks the statements in order and calls itself for both branches of an If, indenting four more
// spaces each time. A test for Y on INCLUDETIES becomes If F("INCLUDETIES") = "Y" Then.
void RenderAsp(const std::vector<ReplyStatement>& statements, const std::string& indent, std::string& out) {
    for (const ReplyStatement& s : statements) {
        if (s.kind == ReplyStatement::Kind::If) {
            out += indent + "If F(" + Vb(s.test.field) + ")" + (s.test.notEmpty ? " <> \"\"" : " = " + Vb(s.test.equals)) +
                   " Then\r\n";
            RenderAsp(s.then, indent + "    ", out);
            if (!s.otherwise.empty()) {
                out += indent + "Else\r\n";
                RenderAsp(s.otherwise, indent + "    ", out);
            }
            out += indent + "End If\r\n";
            continue;
        }
        std::string args;
        for (const ReplyPart& p : s.parts) args += (args.empty() ? "" : " & ") + AspPart(p);
        // A Line with no parts still writes its line end, which gives a blank line in the page
        // source.
        if (s.kind == ReplyStatement::Kind::Line) args += std::string(args.empty() ? "" : " & ") + "vbCrLf";
        out += indent + "Response.Write " + args + "\r\n";
    }
}

// A refusal: its lines without line ends, then "</HTML>", and the end of the work.
std::string Refusal(const std::vector<std::string>& lines, const std::string& indent) {
    // The lines are VBScript expressions, not plain text: callers quote literals with Vb and join
    // labels with an ampersand before they get here.
    std::string out;
    for (const std::string& l : lines) out += indent + "Response.Write " + l + "\r\n";
    out += indent + "Response.Write \"</HTML>\"\r\n";
    // Leaves ProcessPick at once. The refusals come before the append, so a refused post is not
    // recorded.
    out += indent + "Exit Function\r\n";
    return out;
}

}  // namespace

// On failure the reason is returned and the caller's script string is left as it was; it is
// assigned only at the very end.
std::optional<Failure> BuildAspEntryScript(const EntryScriptInputs& in, std::string& script) {
    // The data file is a name on the server: its code points, whatever the
    // code page the server reads the script in.
    const std::string dataFile = DataFileOnServer(in.DataPath, in.DataFile);
    // Checked before any script text is made, because the path goes into the script as a string.
    if (auto f = CheckScriptLiteral(dataFile, "data file path")) return f;
    const bool hosted = IsHostedSendTo(in.SendTo);
    const EntryFormValues& v = in.Form;
    const EntryGames games = EntryGamesOf(v.PoolSize);
    const std::string in1 = "    ", in2 = "        ";
    // A label or flag: fixed in the normal script, posted in the hosted one.
    const auto label = [&](const std::string& field, const std::string& fixed) {
        // Gives an expression, not text. For PLAYERIDLAB with the fixed label Name, the hosted
        // script gets H("PLAYERIDLAB") and the normal one the literal "Name". The fixed label is
        // escaped now, as it goes straight into the page; H escapes the posted one at run time.
        return hosted ? "H(" + Vb(field) + ")" : Vb(EscapeHtml(fixed));
    };

    std::string s = "<%@ Language=VBScript %>\r\n<%\r\n";
    s += "' Entry script of a Zembrook pool: records each entry posted from the\r\n";
    s += "' pool's pick-entry page and answers with the player's bracket.\r\n";
    // The code page is set before ProcessPick is called, since reading a form value decodes it by
    // the code page then in force.
    s += "Response.CodePage = 1252\r\nResponse.Charset = \"windows-1252\"\r\n";
    s += "Dim ret\r\nret = ProcessPick()\r\n";
    std::string helpers(kHelpers);
    // Replaces each occurrence of the key; %HELDHIGH% stands in both UpRef and RefPlaces. The
    // search goes on behind the inserted value, so it ends even if a value contained its own key.
    const auto fill = [&](std::string_view key, const std::string& value) {
        for (std::size_t at = helpers.find(key); at != std::string::npos; at = helpers.find(key, at + value.size()))
            helpers.replace(at, key.size(), value);
    };
    // The separator must be a bare comma: the helpers look for a number with a comma on both
    // sides, and a space would make that search miss. The other lists go into Array(), where
    // spaces do not matter.
    fill("%HELDHIGH%", HeldHighCodePoints(","));
    // InRanges reads this list in pairs of first and last, so it must hold an even count of
    // numbers. The lists for invisible letters, spaces and marks follow the same rule.
    fill("%UNKEPT%", DroppedCodePoints(", "));
    fill("%INVISIBLE%", InvisibleCodePoints(", "));
    fill("%SPACES%", SpaceCodePoints(", "));
    fill("%MARKS%", MarkCodePoints(", "));
    // UpRef reads these in fours: first, last, distance, step. With a run 257, 303, -1, 2 the
    // letter 259 lies two past the first, a multiple of the step, and becomes 258; 258 itself lies
    // one past and stays.
    fill("%UPPERRUNS%", UpperCaseRunNumbers(", "));
    AppendLines(s, helpers, "");

    s += "\r\nFunction ProcessPick()\r\n";
    s += in1 + "Dim stamp, entry, header, fso, ts, i\r\n";
    s += in1 + "Response.Write \"<HTML>\" & vbCrLf\r\n";
    // The size is tested before the first call of F, so an oversized post is refused without its
    // form values being read.
    s += in1 + "If Request.TotalBytes > " + std::to_string(kEntryPostMost) + " Then\r\n";
    s += Refusal({Vb(kPostTooLargeHeading), Vb(kPostTooLargeLine)}, in2);
    s += in1 + "End If\r\n";

    // Writes one test with its refusal. The order of the calls below is the order in which a post
    // is judged, and the player sees only the first failure.
    const auto check = [&](const std::string& condition, const std::vector<std::string>& lines) {
        s += in1 + "If " + condition + " Then\r\n" + Refusal(lines, in2) + in1 + "End If\r\n";
    };
    check("F(\"VALID\") <> " + Vb(kEntryValidityNumber),
          {Vb("<H4>You can only execute this script from a web page generated by Zembrook</H4>")});
    check("F(\"VERSION\") <> " + Vb(kWebPickDataVersion),
          {Vb("<H4>The version of the pick sheet page does not match the program version.</H4>")});
    // The pick numbers read further down are worked out from this pool size, so a page made for
    // another size would have its games read from the wrong fields. The size is fixed in the
    // hosted script too.
    check("F(\"POOLSIZE\") <> " + Vb(std::to_string(v.PoolSize)),
          {Vb("<H4>The pool size of the pick sheet page does not match the pool size of this script.</H4>"),
           Vb("Please contact your pool manager.")});
    // An empty id is refused here as well: the helper's loop finds no character that counts as a
    // letter and returns True.
    check("ShowsNoLetter(F(\"PLAYERID\"))",
          {"\"<H4>\" & " + label("PLAYERIDLAB", v.PlayerIdLabel) + " & \" is required.</H4>\"",
           Vb("Please go back to the previous page and enter this information.")});
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        // The normal script already knows which fields are required and gets no test for the
        // others. The hosted script gets all three, each with a test of the posted REQ flag in
        // front.
        if (!hosted && !v.InfoRequired[i]) continue;
        const std::string name = label("PLAYERINFO" + n + "LAB", v.InfoLabel[i]);
        const std::string required = hosted ? "F(\"PLAYERINFO" + n + "REQ\") = \"Y\" And " : "";
        check(required + "F(\"PLAYERINFO" + n + "\") = \"\"",
              {"\"<H4>\" & " + name + " & \" is required.</H4>\"",
               Vb("The pool manager has specified that this field is required.  Please go back to the previous "
                  "page and enter your ") + " & " + name});
    }
    if (hosted || v.IncludeTies) {
        check(std::string(hosted ? "F(\"INCLUDETIES\") = \"Y\" And " : "") + "F(\"TIEBREAKER\") = \"\"",
              {Vb("<H4>Tie Breaker entry is required.</H4>"),
               Vb("You did not enter your tie breaker points for the championship game.  Please go back to the "
                  "previous page and enter this information.")});
    }
    for (const EntryLengthRule& r : EntryLengthRules(v)) {
        const std::string name = r.labelField.empty() ? Vb(EscapeHtml(r.label)) : label(r.labelField, r.label);
        // Length is counted as the pool will store it, not as sent. The reference &#x10D; is 7
        // characters long but counts as 6, the length of &#269;. A reference to a printable
        // Windows-1252 character counts as 1.
        check("Places(F(" + Vb(r.field) + ")) > " + std::to_string(r.most),
              {"\"<H4>\" & " + name + " & " + Vb(kFieldTooLongEnd),
               Vb(std::string(kFieldTooLongLine) + FieldTooLongTail(r.most))});
    }

    if (hosted) {
        // An include directive is not VBScript, so the script block is closed around it and opened
        // again, still inside ProcessPick.
        s += "%><!--#include virtual=\"" + std::string(kHostedInclude) + "\"--><%\r\n";
    } else {
        s += in1 + "POOLFILE = " + VbUnicodeString(dataFile) + "\r\n";
    }
    // The time is taken once and kept in the entry, so the data file and the pick data block carry
    // the same stamp.
    s += in1 + "stamp = FormatDateTime(Now)\r\n";
    s += in1 + "entry = \"PLAYERID=\" & Ol(F(\"PLAYERID\"))\r\n";
    s += in1 + "For i = 1 To 5\r\n";
    s += in2 + "entry = entry & \",PLAYERINFO\" & i & \"=\" & Ol(F(\"PLAYERINFO\" & i))\r\n";
    s += in1 + "Next\r\n";
    // The games are numbered from G1 whatever the pool's first pick field is. If Count is 31 and
    // FirstPick is 33, the loop adds 32: G1 comes from PICK33 and G31 from PICK63.
    s += in1 + "For i = 1 To " + std::to_string(games.Count) + "\r\n";
    s += in2 + "entry = entry & \",G\" & i & \"=\" & Ol(F(\"PICK\" & (i + " + std::to_string(games.FirstPick - 1) +
         ")))\r\n";
    s += in1 + "Next\r\n";
    s += in1 + "entry = entry & \",TIEBREAKER=\" & Ol(F(\"TIEBREAKER\")) & \",PLAYERCOMMENT=\" & "
               "Ol(F(\"PLAYERCOMMENT\")) & \",TIMESTAMP=\" & stamp\r\n";
    // Builds one Array call over many lines. Each element but the last ends in a comma and an
    // underscore, VBScript's line continuation; the last one closes the bracket.
    s += in1 + "header = Array( _\r\n";
    const std::array<std::string, 28> lines = EntryHeaderLines(v);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string value = Vb(lines[i]);
        // The hosted script serves many pools: from the pool type on, the
        // header holds what the page posted.
        if (hosted && i >= 4 && i <= 26) {
            const std::string& key = EntryHeaderKeys()[i - 1];
            value = Vb(key + "=") + " & Ol(F(" + Vb(key) + "))";
        }
        s += in2 + value + (i + 1 < lines.size() ? ", _\r\n" : ")\r\n");
    }
    std::string indent = in1;
    if (hosted) {
        // The hosted script appends to the file only in mode F. In other modes the entry still
        // goes out in the pick data block of the reply.
        s += in1 + "If ReceiptMode = \"F\" Then\r\n";
        indent = in2;
    }
    AppendLines(s, kAppendSection, indent);
    if (hosted) s += in1 + "End If\r\n";
    AppendLines(s, kBlockSection, in1);
    // The flavour has to agree with the checks above, so both follow from the same hosted flag.
    // The reply is written after the append, as the last work of ProcessPick.
    RenderAsp(BuildReplyPage(v, hosted ? ReplyFlavour::AspHosted : ReplyFlavour::Asp), in1, s);
    s += "End Function\r\n%>\r\n";
    script = std::move(s);
    return std::nullopt;
}

// The whole script is built in memory first. If that fails, the write is not reached and a script
// already at this path stays as it is.
std::optional<Failure> WriteAspEntryScript(const std::filesystem::path& scriptPath, const EntryScriptInputs& in) {
    std::string script;
    if (auto f = BuildAspEntryScript(in, script)) return f;
    return WriteFileReplacing(scriptPath, script);
}

}  // namespace zb
