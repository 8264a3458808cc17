# Reads the Unicode character database files beside this file, for the
# scripts that make the program's tables.
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def _lines(name):
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                yield [field.strip() for field in line.split(";")]


def version():
    """The version the files are of, as their headers name it."""
    with open(os.path.join(HERE, "DerivedCoreProperties.txt"), encoding="utf-8") as f:
        first = f.readline()
    return first.split("-", 1)[1].rsplit(".txt", 1)[0]


def code_points(text):
    """A field of "XXXX" or "XXXX..YYYY" as a range."""
    first, _, last = text.partition("..")
    return range(int(first, 16), int(last or first, 16) + 1)


def unicode_data():
    """Code point -> the fields of UnicodeData.txt. The ranges the file gives
    by their ends (ideographs, Hangul syllables, private use, surrogates) are
    left out: none has a case, a combining class or a decomposition."""
    table = {}
    for fields in _lines("UnicodeData.txt"):
        if fields[1].endswith(("First>", "Last>")):
            continue
        table[int(fields[0], 16)] = fields
    return table


def special_upper():
    """Code point -> its upper case where SpecialCasing.txt gives one with no
    condition (the language-neutral rule)."""
    upper = {}
    for fields in _lines("SpecialCasing.txt"):
        if len(fields) > 4 and fields[4]:
            continue
        upper[int(fields[0], 16)] = [int(x, 16) for x in fields[3].split()]
    return upper


def composition_exclusions():
    return {int(fields[0], 16) for fields in _lines("CompositionExclusions.txt")}


def with_property(name, prop):
    """The code points the file (DerivedCoreProperties.txt, PropList.txt)
    gives the property."""
    found = set()
    for fields in _lines(name):
        if fields[1] == prop:
            found.update(code_points(fields[0]))
    return found
