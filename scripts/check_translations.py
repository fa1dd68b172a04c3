#!/usr/bin/env python3
"""Fails when a text of the app is not in the English translation.

Three checks over src/app and src/toolkit:
  - every string literal with an Arabic letter is the source text of a
    translation call (QCoreApplication::translate, tr, QT_TRANSLATE_NOOP,
    QT_TR_NOOP), not a text shown as it is; comments may hold any text;
  - every such source text is in translations/zarvel_en.ts under its context
    (lupdate skips a call it cannot read, which would leave it in Arabic);
  - lupdate over the sources changes nothing in translations/zarvel_en.ts, and
    no entry there is unfinished.
Each fault is named as FILE:LINE or by its context and text.

    scripts/check_translations.py [ROOT]
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

FOLDERS = ('src/app', 'src/toolkit')
TS = 'translations/zarvel_en.ts'
ARABIC = re.compile('[\u0600-\u06FF]')
LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"')
# A call whose string arguments are source texts, up to its first literal.
CALL = re.compile(r'\b(?:QCoreApplication::translate|translate|tr|QT_TRANSLATE_NOOP|QT_TR_NOOP)'
                  r'\s*\(\s*(?:"(?:[^"\\\n]|\\.)*"\s*,\s*)?$')
# A context and source text pair as the calls write them.
PAIR = re.compile(r'\b(?:QCoreApplication::translate|QT_TRANSLATE_NOOP)\s*\(\s*"(\w+)"\s*,\s*'
                  r'((?:"(?:[^"\\\n]|\\.)*"\s*)+)')


def without_comments(text):
    """The text with comments blanked (newlines kept), string literals intact."""
    out, i, n = [], 0, len(text)
    while i < n:
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            out.append(' ' * (j - i))
            i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i) + 2
            out.append(re.sub(r'[^\n]', ' ', text[i:j]))
            i = j
        elif text[i] in '"\'':
            j = i + 1
            while j < n and text[j] != text[i]:
                j += 2 if text[j] == '\\' else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(text[i])
            i += 1
    return ''.join(out)


def joined(literals):
    # The texts here escape nothing but quotes and backslashes.
    return ''.join(p[1:-1].replace('\\"', '"').replace('\\\\', '\\')
                   for p in LITERAL.findall(literals))


def lupdate():
    for name in ('lupdate', '/usr/lib/qt6/bin/lupdate'):
        found = shutil.which(name)
        if found:
            return found
    sys.exit('check_translations: lupdate not found (Debian package qt6-l10n-tools)')


def main(root):
    root = pathlib.Path(root)
    faults = []
    pairs = set()
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob('*')):
            if path.suffix not in ('.cpp', '.h'):
                continue
            code = without_comments(path.read_text(encoding='utf-8'))
            for match in LITERAL.finditer(code):
                if not ARABIC.search(match.group()):
                    continue
                before = code[:match.start()]
                # A literal that continues the one before it belongs to the same call.
                while True:
                    prev = re.search(r'"(?:[^"\\\n]|\\.)*"\s*$', before)
                    if not prev or CALL.search(before):
                        break
                    before = before[:prev.start()]
                if not CALL.search(before):
                    line = code.count('\n', 0, match.start()) + 1
                    faults.append(f'{path.relative_to(root)}:{line}: text not translated: '
                                  f'{match.group()}')
            for match in PAIR.finditer(code):
                if ARABIC.search(match.group(2)):
                    pairs.add((match.group(1), joined(match.group(2))))

    ts = root / TS
    known = set()
    unfinished = []
    for context in ET.parse(ts).getroot().iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            source = message.findtext('source')
            known.add((name, source))
            translation = message.find('translation')
            if translation is None or translation.get('type') in ('unfinished', 'obsolete', 'vanished'):
                unfinished.append(f'{TS}: unfinished: {name}: {source}')
    faults += unfinished
    faults += [f'{TS}: missing (lupdate did not read the call): {c}: {s}'
               for c, s in sorted(pairs - known)]

    with tempfile.TemporaryDirectory() as scratch:
        copy = pathlib.Path(scratch) / 'zarvel_en.ts'
        shutil.copy(ts, copy)
        run = subprocess.run([lupdate(), '-silent', '-locations', 'none', '-no-obsolete',
                              '-source-language', 'ar_EG', '-target-language', 'en_US',
                              *[str(root / f) for f in FOLDERS], '-ts', str(copy)],
                             capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit(f'check_translations: lupdate failed:\n{run.stderr}')
        if copy.read_bytes() != ts.read_bytes():
            faults.append(f'{TS}: not in step with the sources; run lupdate and translate '
                          'what it adds (see translations/README.md)')

    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(
        os.path.abspath(__file__)))))
