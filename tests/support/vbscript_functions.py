#!/usr/bin/env python3
"""Runs functions of a generated VBScript (ASP) file, so that tests execute
the script's own rules where no VBScript engine exists.

    vbscript_functions.py SCRIPT FUNCTION < values

Each line of standard input (UTF-8, its line feed removed) is passed to
FUNCTION; each result is printed on a line of its own. The script's bytes are
read as Windows-1252, as the page and the server read it.

Only the language the script's plain functions use is understood: Function,
Dim, Set x = New RegExp, assignments, If/ElseIf/Else/End If (and the one-line
If), For/To/Step/Next, For Each/In/Next, Do While/Loop, Exit Function; the
operators Or, And, Not, comparisons, &, + - * / \\ Mod and unary minus; and
Len, Left, Right, Mid, LCase, UCase, InStr, CStr, ChrW, CInt, CLng, Array, UBound,
Replace and RegExp (Pattern, Global, IgnoreCase, Execute; a match's Value,
FirstIndex and SubMatches). Anything else stops
with an error naming the line, never a guess.
"""
import re
import sys


class VbError(Exception):
    pass


class ExitFunction(Exception):
    pass


class Match:
    def __init__(self, m):
        self.Value = m.group(0)
        self.FirstIndex = m.start()
        self._groups = m.groups()

    def SubMatches(self, i):
        g = self._groups[int(i)]
        return "" if g is None else g


class RegExp:
    def __init__(self):
        self.Pattern = ""
        self.Global = False
        self.IgnoreCase = False

    def Execute(self, s):
        flags = re.IGNORECASE if self.IgnoreCase else 0
        found = [Match(m) for m in re.finditer(self.Pattern, vstr(s), flags)]
        return found if self.Global else found[:1]


def vstr(v):
    if isinstance(v, bool):
        return "True" if v else "False"
    return str(v)


def vnum(v):
    if isinstance(v, bool):
        return -1 if v else 0
    if isinstance(v, (int, float)):
        return v
    s = str(v).strip()
    try:
        return int(s)
    except ValueError:
        return float(s)


def compare(a, b):
    # Numbers compare as numbers; strings byte for byte (binary compare).
    if isinstance(a, str) and isinstance(b, str):
        return (a > b) - (a < b)
    a, b = vnum(a), vnum(b)
    return (a > b) - (a < b)


def mid(s, start, length=None):
    s = vstr(s)
    start = int(vnum(start))
    if start < 1:
        raise VbError("Mid start below 1")
    return s[start - 1:] if length is None else s[start - 1:start - 1 + int(vnum(length))]


def instr(*args):
    if len(args) == 2:
        start, s1, s2 = 1, args[0], args[1]
    else:
        start, s1, s2 = args
    return vstr(s1).find(vstr(s2), int(vnum(start)) - 1) + 1


BUILTINS = {
    "len": lambda s: len(vstr(s)),
    "left": lambda s, n: vstr(s)[:int(vnum(n))],
    "right": lambda s, n: vstr(s)[len(vstr(s)) - int(vnum(n)):] if int(vnum(n)) else "",
    "mid": mid,
    "lcase": lambda s: vstr(s).lower(),
    "ucase": lambda s: vstr(s).upper(),
    "instr": instr,
    "cstr": vstr,
    "chrw": lambda n: chr(int(vnum(n))),
    "cint": lambda v: int(round(vnum(v))),
    "clng": lambda v: int(round(vnum(v))),
    "array": lambda *a: list(a),
    "ubound": lambda a: len(a) - 1,
    "replace": lambda s, a, b: vstr(s).replace(vstr(a), vstr(b)),
}

def code_of(line):
    """The line without its comment: from an apostrophe outside a string on."""
    quoted = False
    for i, ch in enumerate(line):
        if ch == '"':
            quoted = not quoted
        elif ch == "'" and not quoted:
            return line[:i].strip()
    return line.strip()


TOKEN = re.compile(r'\s*(?:(?P<num>\d+)|(?P<str>"(?:[^"]|"")*")|(?P<id>[A-Za-z_][A-Za-z0-9_]*)'
                   r'|(?P<op><>|<=|>=|[-+*/\\&=<>(),.]))')


def tokenize(text, where):
    out, i = [], 0
    text = text.rstrip()
    while i < len(text):
        m = TOKEN.match(text, i)
        if not m or m.end() == i:
            raise VbError(f"{where}: cannot read {text[i:]!r}")
        i = m.end()
        if m.group("num"):
            out.append(("num", int(m.group("num"))))
        elif m.group("str"):
            out.append(("str", m.group("str")[1:-1].replace('""', '"')))
        elif m.group("id"):
            out.append(("id", m.group("id")))
        else:
            out.append(("op", m.group("op")))
    return out


class Expr:
    """Recursive descent over VBScript's operator precedence."""

    def __init__(self, tokens, where):
        self.t, self.i, self.where = tokens, 0, where

    def peek(self, kind=None, value=None):
        if self.i >= len(self.t):
            return False
        k, v = self.t[self.i]
        if kind and k != kind:
            return False
        if value is not None and (v.lower() if k == "id" else v) != value:
            return False
        return True

    def take(self, kind=None, value=None):
        if not self.peek(kind, value):
            raise VbError(f"{self.where}: expected {value or kind}")
        tok = self.t[self.i]
        self.i += 1
        return tok

    def done(self):
        return self.i >= len(self.t)

    def parse(self):
        return self.orx()

    def binary(self, sub, ops):
        left = sub()
        while True:
            for kind, value in ops:
                if self.peek(kind, value):
                    self.i += 1
                    right = sub()
                    left = (value, left, right)
                    break
            else:
                return left

    def orx(self):
        return self.binary(self.andx, [("id", "or")])

    def andx(self):
        return self.binary(self.notx, [("id", "and")])

    def notx(self):
        if self.peek("id", "not"):
            self.i += 1
            return ("not", self.notx())
        return self.cmp()

    def cmp(self):
        return self.binary(self.cat, [("op", o) for o in ("=", "<>", "<=", ">=", "<", ">")])

    def cat(self):
        return self.binary(self.add, [("op", "&")])

    def add(self):
        return self.binary(self.mod, [("op", "+"), ("op", "-")])

    def mod(self):
        return self.binary(self.idiv, [("id", "mod")])

    def idiv(self):
        return self.binary(self.mul, [("op", "\\")])

    def mul(self):
        return self.binary(self.unary, [("op", "*"), ("op", "/")])

    def unary(self):
        if self.peek("op", "-"):
            self.i += 1
            return ("neg", self.unary())
        return self.postfix()

    def args(self):
        self.take("op", "(")
        out = []
        if not self.peek("op", ")"):
            out.append(self.parse())
            while self.peek("op", ","):
                self.i += 1
                out.append(self.parse())
        self.take("op", ")")
        return out

    def postfix(self):
        k, v = self.take()
        if k == "num":
            node = ("lit", v)
        elif k == "str":
            node = ("lit", v)
        elif k == "op" and v == "(":
            node = self.parse()
            self.take("op", ")")
        elif k == "id" and v.lower() in ("true", "false"):
            node = ("lit", v.lower() == "true")
        elif k == "id":
            node = ("name", v.lower())
            if self.peek("op", "("):
                node = ("call", v.lower(), self.args())
        else:
            raise VbError(f"{self.where}: unexpected {v!r}")
        while self.peek("op", "."):
            self.i += 1
            member = self.take("id")[1]
            node = ("member", node, member, self.args() if self.peek("op", "(") else None)
        return node


class Script:
    def __init__(self, text):
        self.functions = {}
        lines = text.replace("\r\n", "\n").split("\n")
        i = 0
        while i < len(lines):
            m = re.match(r"\s*Function\s+(\w+)\s*\((.*)\)\s*$", lines[i])
            if not m:
                i += 1
                continue
            name, params = m.group(1).lower(), [p.strip().lower() for p in m.group(2).split(",") if p.strip()]
            body, i = [], i + 1
            while not re.match(r"\s*End\s+Function\s*$", lines[i]):
                body.append((i + 1, lines[i]))
                i += 1
            self.functions[name] = (params, body)
            i += 1
        self.parsed = {}

    # Statements into a tree: (kind, ...) with nested lists for blocks.
    def block(self, body, start, stop, enders=()):
        out, i = [], start
        while i < stop:
            number, raw = body[i]
            line = code_of(raw)
            where = f"line {number}"
            word = line.split(" ", 1)[0].lower() if line else ""
            low = line.lower()
            if not line:
                i += 1
                continue
            if any(re.match(e, low) for e in enders):
                return out, i
            if word == "dim":
                i += 1
                continue
            if low.startswith("exit function"):
                out.append(("exit",))
                i += 1
                continue
            m = re.match(r"if\s+(.*)\s+then\s*(.*)$", line, re.IGNORECASE)
            if m and word == "if":
                if m.group(2):
                    inner = self.block([(number, m.group(2))], 0, 1)[0]
                    out.append(("if", [(self.expr(m.group(1), where), inner)], []))
                    i += 1
                    continue
                arms, otherwise, cond = [], [], self.expr(m.group(1), where)
                i += 1
                while True:
                    part, i = self.block(body, i, stop, (r"elseif\b", r"else$", r"end\s+if$"))
                    arms.append((cond, part))
                    _, ender = body[i]
                    ender = ender.strip()
                    if ender.lower().startswith("elseif"):
                        cond = self.expr(re.match(r"elseif\s+(.*)\s+then\s*$", ender, re.IGNORECASE).group(1), where)
                        i += 1
                        continue
                    if ender.lower() == "else":
                        otherwise, i = self.block(body, i + 1, stop, (r"end\s+if$",))
                    i += 1
                    break
                out.append(("if", arms, otherwise))
                continue
            m = re.match(r"for\s+each\s+(\w+)\s+in\s+(.*)$", line, re.IGNORECASE)
            if m:
                inner, i = self.block(body, i + 1, stop, (r"next$",))
                out.append(("foreach", m.group(1).lower(), self.expr(m.group(2), where), inner))
                i += 1
                continue
            m = re.match(r"for\s+(\w+)\s*=\s*(.*?)\s+to\s+(.*?)(?:\s+step\s+(.*))?$", line, re.IGNORECASE)
            if m:
                inner, i = self.block(body, i + 1, stop, (r"next$",))
                step = self.expr(m.group(4), where) if m.group(4) else ("lit", 1)
                out.append(("for", m.group(1).lower(), self.expr(m.group(2), where), self.expr(m.group(3), where),
                            step, inner))
                i += 1
                continue
            m = re.match(r"do\s+while\s+(.*)$", line, re.IGNORECASE)
            if m:
                inner, i = self.block(body, i + 1, stop, (r"loop$",))
                out.append(("while", self.expr(m.group(1), where), inner))
                i += 1
                continue
            m = re.match(r"set\s+(\w+)\s*=\s*new\s+regexp$", line, re.IGNORECASE)
            if m:
                out.append(("new", m.group(1).lower()))
                i += 1
                continue
            m = re.match(r"(\w+)\.(\w+)\s*=\s*(.*)$", line)
            if m:
                out.append(("setprop", m.group(1).lower(), m.group(2), self.expr(m.group(3), where)))
                i += 1
                continue
            m = re.match(r"(\w+)\s*=\s*(.*)$", line)
            if m:
                out.append(("let", m.group(1).lower(), self.expr(m.group(2), where)))
                i += 1
                continue
            raise VbError(f"{where}: statement not understood: {line!r}")
        if enders:
            raise VbError(f"block from line {body[start][0] if start < len(body) else '?'} not closed")
        return out, i

    @staticmethod
    def expr(text, where):
        e = Expr(tokenize(text, where), where)
        node = e.parse()
        if not e.done():
            raise VbError(f"{where}: more after the expression in {text!r}")
        return node

    def call(self, name, args):
        if name in BUILTINS:
            return BUILTINS[name](*args)
        if name not in self.functions:
            raise VbError(f"no function {name}")
        # Only the functions that run are read: the rest of the page may use
        # what this reader does not know.
        params, lines = self.functions[name]
        if name not in self.parsed:
            self.parsed[name] = self.block(lines, 0, len(lines))[0]
        body = self.parsed[name]
        env = dict(zip(params, args))
        env[name] = ""
        try:
            self.run(body, env, name)
        except ExitFunction:
            pass
        return env[name]

    def run(self, statements, env, fname):
        for s in statements:
            kind = s[0]
            if kind == "exit":
                raise ExitFunction()
            if kind == "let":
                env[s[1]] = self.eval(s[2], env)
            elif kind == "new":
                env[s[1]] = RegExp()
            elif kind == "setprop":
                setattr(env[s[1]], s[2], self.eval(s[3], env))
            elif kind == "if":
                for cond, part in s[1]:
                    if self.truth(self.eval(cond, env)):
                        self.run(part, env, fname)
                        break
                else:
                    self.run(s[2], env, fname)
            elif kind == "for":
                v, last, step = vnum(self.eval(s[2], env)), vnum(self.eval(s[3], env)), vnum(self.eval(s[4], env))
                while (step > 0 and v <= last) or (step < 0 and v >= last):
                    env[s[1]] = v
                    self.run(s[5], env, fname)
                    v = env[s[1]] + step
            elif kind == "foreach":
                for item in self.eval(s[2], env):
                    env[s[1]] = item
                    self.run(s[3], env, fname)
            elif kind == "while":
                while self.truth(self.eval(s[1], env)):
                    self.run(s[2], env, fname)

    @staticmethod
    def truth(v):
        return bool(vnum(v)) if not isinstance(v, bool) else v

    def eval(self, node, env):
        kind = node[0]
        if kind == "lit":
            return node[1]
        if kind == "name":
            if node[1] in env:
                return env[node[1]]
            if node[1] in self.functions:
                return self.call(node[1], [])
            raise VbError(f"unknown name {node[1]}")
        if kind == "call":
            args = [self.eval(a, env) for a in node[2]]
            if node[1] in env and isinstance(env[node[1]], list):
                return env[node[1]][int(vnum(args[0]))]
            return self.call(node[1], args)
        if kind == "member":
            obj = self.eval(node[1], env)
            attr = getattr(obj, node[2])
            if node[3] is None:
                return attr
            return attr(*[self.eval(a, env) for a in node[3]])
        if kind == "neg":
            return -vnum(self.eval(node[1], env))
        if kind == "not":
            v = self.eval(node[1], env)
            return (not v) if isinstance(v, bool) else ~int(vnum(v))
        a, b = self.eval(node[1], env), self.eval(node[2], env)
        if kind in ("and", "or"):
            if isinstance(a, bool) and isinstance(b, bool):
                return (a and b) if kind == "and" else (a or b)
            a, b = int(vnum(a)), int(vnum(b))
            return (a & b) if kind == "and" else (a | b)
        if kind == "&":
            return vstr(a) + vstr(b)
        if kind == "+":
            if isinstance(a, str) and isinstance(b, str):
                return a + b
            return vnum(a) + vnum(b)
        if kind == "-":
            return vnum(a) - vnum(b)
        if kind == "*":
            return vnum(a) * vnum(b)
        if kind == "/":
            return vnum(a) / vnum(b)
        if kind == "\\":
            return int(vnum(a)) // int(vnum(b))
        if kind == "mod":
            return int(vnum(a)) % int(vnum(b))
        c = compare(a, b)
        return {"=": c == 0, "<>": c != 0, "<": c < 0, ">": c > 0, "<=": c <= 0, ">=": c >= 0}[kind]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as f:
        script = Script(f.read().decode("cp1252", errors="replace"))
    name = sys.argv[2].lower()
    for line in sys.stdin.buffer.read().decode("utf-8").split("\n")[:-1]:
        # A VBScript string is UTF-16: a pair of ChrW halves is one character.
        print(vstr(script.call(name, [line])).encode("utf-16", "surrogatepass").decode("utf-16"))


if __name__ == "__main__":
    try:
        main()
    except VbError as e:
        sys.exit(f"vbscript_functions.py: {e}")
