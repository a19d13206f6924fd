#!/usr/bin/env python3
"""Every text marked for translation in the program's windows has its translation.

lupdate reads the sources into a copy of each .ts file; the copy then must hold no text
without a translation, none left over from texts gone, and each translation must keep its
source's placeholders (%1, %2 ...) and access key. Usage:
translations_complete_test.py LUPDATE SOURCE_DIR... TS... (the arguments ending in .ts are the
translations, the others the folders whose sources mark texts).
"""
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path


def main() -> int:
    lupdate, *rest = sys.argv[1:]
    files = [a for a in rest if a.endswith(".ts")]
    sources = [a for a in rest if not a.endswith(".ts")]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for ts in files:
            copy = Path(folder) / Path(ts).name
            shutil.copyfile(ts, copy)
            subprocess.run([lupdate, *sources, "-ts", str(copy), "-locations", "none", "-silent"],
                           check=True)
            messages = list(ET.parse(copy).getroot().iter("message"))
            if not messages:
                failures.append(f"{ts}: no texts at all")
            for m in messages:
                source = m.findtext("source") or ""
                translation = m.find("translation")
                text = (translation.text or "") if translation is not None else ""
                kind = translation.get("type") if translation is not None else "missing"
                if kind in ("unfinished", "missing") or not text.strip():
                    failures.append(f"{ts}: no translation of {source!r}")
                elif kind in ("obsolete", "vanished"):
                    failures.append(f"{ts}: a translation of a text gone: {source!r}")
                elif sorted(re.findall(r"%\d", source)) != sorted(re.findall(r"%\d", text)):
                    failures.append(f"{ts}: {text!r} lacks the placeholders of {source!r}")
                elif source.count("&") != text.count("&"):
                    failures.append(f"{ts}: {text!r} lacks the access key of {source!r}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
