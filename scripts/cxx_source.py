"""What the source checks (check-colours.py, check-fonts.py, check-file-calls.py) share: one reader
of C++ text that tells code, strings and comments apart, the walk over the sources and the report."""
import pathlib
import re

from script_arguments import command_line


def _digit_separator(text, i):
    """Whether the quote at `i` separates the digits of a number (1'000, 0x7F'FF): the word it
    stands in starts with a digit, where a character literal's prefix (u8'a', L'a') is a letter."""
    start = i
    while start > 0 and (text[start - 1].isalnum() or text[start - 1] in "_.'"):
        start -= 1
    return start < i and text[start].isdigit() and i + 1 < len(text) and text[i + 1].isalnum()


def split_code(text):
    """Yields (line number, kind, piece) for the code and the string literals of a C++ text, its
    comments left out; kind is "code" or "string"."""
    i, line, n = 0, 1, len(text)
    code_start, code_line = 0, 1
    while i < n:
        c = text[i]
        if text.startswith("//", i) or text.startswith("/*", i):
            yield code_line, "code", text[code_start:i]
            end = text.find("\n", i) if text.startswith("//", i) else text.find("*/", i + 2) + 2
            if end < i:
                end = n
            line += text.count("\n", i, end)
            i = code_start = end
            code_line = line
        elif c == "'" and _digit_separator(text, i):
            i += 1
        elif c == '"' or c == "'":
            # The code keeps the quote, so a constructor given a string shows as one.
            yield code_line, "code", text[code_start:i + 1]
            start_line = line
            raw = re.match(r'R"([^(\s]*)\(', text[i - 1:i + 20]) if i > 0 and text[i - 1] == "R" else None
            if raw:
                end = text.find(")" + raw.group(1) + '"', i) + len(raw.group(1)) + 2
            else:
                end = i + 1
                while end < n and text[end] != c and text[end] != "\n":
                    end += 2 if text[end] == "\\" else 1
                end += 1
            piece = text[i + 1:end - 1]
            line += text.count("\n", i, end)
            if c == '"':
                yield start_line, "string", piece
            i = code_start = end
            code_line = line
        else:
            if c == "\n":
                line += 1
            i += 1
    yield code_line, "code", text[code_start:n]


def code_only(text):
    """`text` with its comments and string literals left out and its lines kept, so that a match
    in it has the line of the source."""
    out, line = [], 1
    for first_line, kind, piece in split_code(text):
        if first_line > line:
            out.append("\n" * (first_line - line))
            line = first_line
        if kind == "code":
            out.append(piece)
            line += piece.count("\n")
    return "".join(out)


def source_folder(doc):
    """The source folder a check reads, from its command line: its argument, else the src/ beside the
    scripts' folder. `doc` is the check's description, for `--help`."""
    line = command_line(doc)
    line.add_argument("src", nargs="?", type=pathlib.Path,
                      default=pathlib.Path(__file__).resolve().parent.parent / "src",
                      help="the source folder to check (default: the src/ beside scripts/)")
    return line.parse_args().src


def sources(folder, src, left_out=()):
    """Yields (path relative to src, text) for each C++ file under `folder`, in a steady order, less
    the files named in `left_out`."""
    for path in sorted(folder.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        rel = path.relative_to(src).as_posix()
        if rel in left_out:
            continue
        yield rel, path.read_text(encoding="utf-8", errors="replace")


def window_sources(src, theme_files):
    """The C++ files under src/ui less the theme's own, as `sources` gives them."""
    return sources(src / "ui", src, theme_files)


def report(faults, what):
    """Prints each fault and, when there are any, their count with `what`; the exit code."""
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} {what}")
        return 1
    return 0
