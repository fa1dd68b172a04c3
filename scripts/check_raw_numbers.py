#!/usr/bin/env python3
"""Fails on a raw number in the application's screens and widgets.

Sizes, spacings, opacities, durations and colours come from the theme
(app/theme: AppSpacing, AppIconSize, AppOpacity, ...), or from a named constant
beside the drawing that owns them (constexpr int kTile = 52;). Code in
src/app/screens and src/app/widgets writes no other number than 0, 1 and 2
(halves, doubles, first and last); comments and texts may. Each offending line
is named as FILE:LINE with the numbers found on it.

    scripts/check_raw_numbers.py [ROOT]
"""
import pathlib
import re
import sys

FOLDERS = ('src/app/screens', 'src/app/widgets')
NUMBER = re.compile(
    r'(?<![\w.])(0[xX][0-9a-fA-F]+|\d+\.\d*(?:[eE][+-]?\d+)?|\.\d+(?:[eE][+-]?\d+)?|\d+(?:[eE][+-]?\d+)?)'
    r'[fFuUlL]*(?![\w.])')
# A named constant's definition: constexpr or const, a kName, an initializer.
CONSTANT = re.compile(r'\b(constexpr|const)\b[^=;(]*\bk[A-Z]\w*\s*(\[[^\]]*\])?\s*[={]')


def allowed(token):
    if token.lower().startswith('0x'):
        return False
    try:
        return float(token) in (0.0, 1.0, 2.0)
    except ValueError:
        return False


def code_lines(text):
    """The text with comments and string and character literals blanked, by line."""
    out = []
    i, n = 0, len(text)
    while i < n:
        if text.startswith('//', i):
            j = text.find('\n', i)
            i = n if j < 0 else j
            continue
        if text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append('\n' * text.count('\n', i, j))
            i = j
            continue
        raw = re.match(r'R"([^(]*)\(', text[i:]) if text.startswith('R"', i) else None
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            j = text.find(')' + raw.group(1) + '"', i)
            j = n if j < 0 else j + len(raw.group(1)) + 2
            out.append('""' + '\n' * text.count('\n', i, j))
            i = j
            continue
        c = text[i]
        # A quote after a digit is a digit separator (1'000), not a literal.
        if c == '"' or (c == "'" and not (i > 0 and text[i - 1].isdigit())):
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == '\\' else 1
            out.append(c + c)
            i = j + 1
            continue
        out.append(c)
        i += 1
    return ''.join(out).split('\n')


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else '.')
    found = []
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob('*')):
            if path.suffix not in ('.cpp', '.h'):
                continue
            for number, code in enumerate(code_lines(path.read_text(encoding='utf-8')), 1):
                stripped = code.strip()
                if not stripped or stripped.startswith('#') or CONSTANT.search(code):
                    continue
                code = re.sub(r"(?<=[0-9a-fA-F])'(?=[0-9a-fA-F])", '', code)  # 1'000
                raw = [m.group(0) for m in NUMBER.finditer(code) if not allowed(m.group(1))]
                if raw:
                    found.append(f'{path.relative_to(root)}:{number}: {", ".join(raw)}')
    for line in found:
        print(line)
    if found:
        print(f'{len(found)} line(s) with raw numbers in {", ".join(FOLDERS)}: name them in '
              'the theme (app/theme) or as a constant beside the drawing', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
