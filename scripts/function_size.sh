#!/bin/sh
# Lists the functions in src/ (and apps/) longer than 60 lines, counted from
# the line of the signature to the closing brace, lambdas inside the function
# that holds them; exits 1 when there is any.
#
#   scripts/function_size.sh BUILD_FOLDER
#
# BUILD_FOLDER holds the compile_commands.json of a build configured with
# -DCMAKE_EXPORT_COMPILE_COMMANDS=ON. clang-tidy (readability-function-size)
# parses every file as the compiler does, so macros, raw strings and braces in
# texts cannot mislead the count. It is slow (a few minutes on two cores),
# which is why no ctest runs it. Environment: CLANG_TIDY names the program,
# JOBS the number of clang-tidy processes (2), LIMIT the line limit (60).
# Exit status: 0 none too long, 1 some, 2 misuse, 77 clang-tidy missing.
set -eu

limit=${LIMIT:-60}
jobs=${JOBS:-2}
root=$(cd "$(dirname "$0")/.." && pwd)

if [ $# -ne 1 ] || [ ! -f "$1/compile_commands.json" ]; then
  echo "usage: $0 BUILD_FOLDER (with compile_commands.json;" \
    "configure with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)" >&2
  exit 2
fi
build=$(cd "$1" && pwd)

tidy=${CLANG_TIDY:-}
if [ -z "$tidy" ]; then
  for candidate in clang-tidy clang-tidy-19 clang-tidy-18 clang-tidy-17 \
    clang-tidy-16 clang-tidy-15 clang-tidy-14; do
    if command -v "$candidate" >/dev/null 2>&1; then
      tidy=$candidate
      break
    fi
  done
fi
if [ -z "$tidy" ] || ! command -v "$tidy" >/dev/null 2>&1; then
  echo "function_size: clang-tidy not found, nothing measured (skipped)" >&2
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# The translation units of the program's own folders, one a line.
python3 - "$build/compile_commands.json" "$root" >"$work/files" <<'EOF'
import json, os, sys
root = sys.argv[2]
folders = tuple(os.path.join(root, f) + os.sep for f in ("src", "apps"))
seen = set()
for entry in json.load(open(sys.argv[1])):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith(folders) and path not in seen:
        seen.add(path)
        print(path)
EOF

# clang-tidy counts from the body's opening brace; a signature over several
# lines adds to that, so the threshold here is lower and the exact count is
# made below from the places clang-tidy reports.
config="{Checks: '-*,readability-function-size', CheckOptions: [\
{key: readability-function-size.LineThreshold, value: $((limit - 20))}]}"
filter="^$(printf '%s' "$root" | sed 's/[].[\\*^$()+?{}|]/\\&/g')/(src|apps)/"
# The build's own warnings (and -Werror) are the compiler's business, not the
# count's: clang knows some that GCC does not.
xargs -r -P "$jobs" -n 4 "$tidy" -quiet -p "$build" --config="$config" \
  --extra-arg=-Wno-everything --header-filter="$filter" <"$work/files" >"$work/tidy" 2>"$work/errors" || true
if grep -qE ' error: |^Error while processing' "$work/tidy" "$work/errors"; then
  grep -hE ' error: |^Error while processing' "$work/tidy" "$work/errors" | sort -u >&2
  echo "function_size: clang-tidy could not parse some files" >&2
  exit 2
fi

python3 - "$work/tidy" "$root" "$limit" <<'EOF'
import re, sys

tidy, root, limit = sys.argv[1], sys.argv[2], int(sys.argv[3])
# file:line:col: warning: function 'Name' exceeds ...  then the note with the
# body's extent: lines from the opening to the closing brace.
warning = re.compile(r"^(/.+?):(\d+):(\d+): warning: function '(.+?)' exceeds")
note = re.compile(r"^(/.+?):(\d+):(\d+): note: (\d+) lines including")

def code_chars(text, start):
    """Yields (offset, char) of the code from start, skipping comments,
    string and character literals."""
    i, n = start, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
            continue
        if text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = n if i < 0 else i + 2
            continue
        raw = re.match(r'R"([^(\s]*)\(', text[i:i + 20])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            end = text.find(")" + raw.group(1) + '"', i)
            i = n if end < 0 else end + len(raw.group(1)) + 2
            continue
        if c == '"' or (c == "'" and not (i and text[i - 1].isalnum())):
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        yield i, c
        i += 1

def exact_lines(path, line, col, body):
    """The function's lines from the signature to the closing brace: the
    body is the first braced block after the name whose braces lie `body`
    lines apart (so braced member initialisers are passed over)."""
    text = open(path, encoding="utf-8", errors="replace").read()
    starts = [0] + [m.end() for m in re.finditer("\n", text)]
    line_of = lambda offset: text.count("\n", 0, offset) + 1
    depth, open_at = 0, None
    for offset, c in code_chars(text, starts[line - 1] + col - 1):
        if c == "{":
            if depth == 0:
                open_at = offset
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                close = line_of(offset)
                if close - line_of(open_at) == body:
                    first = line
                    # A template's header belongs to its signature.
                    if line > 1 and re.match(r"\s*template\s*<", text[starts[line - 2]:starts[line - 1]]):
                        first -= 1
                    return close - first + 1
            if depth < 0:
                break
    return body + 1  # not found: at least the body's lines

found = {}
pending = None
for text_line in open(tidy, encoding="utf-8", errors="replace"):
    w = warning.match(text_line)
    if w:
        pending = (w.group(1), int(w.group(2)), int(w.group(3)), w.group(4))
        continue
    m = note.match(text_line)
    if m and pending and (m.group(1), int(m.group(2)), int(m.group(3))) == pending[:3]:
        path, line, col, name = pending
        if (path, line) not in found:
            found[(path, line)] = (exact_lines(path, line, col, int(m.group(4))), name)
        pending = None

long = sorted(((n, p, l, name) for (p, l), (n, name) in found.items() if n > limit),
              key=lambda x: (-x[0], x[1], x[2]))
for n, path, line, name in long:
    print(f"{n:4d}  {path[len(root) + 1:]}:{line}  {name}")
if long:
    print(f"function_size: {len(long)} function(s) over {limit} lines", file=sys.stderr)
    sys.exit(1)
print(f"function_size: no function over {limit} lines", file=sys.stderr)
EOF
