"""The README's sessions in each language, as their worked transcripts in
tests/expected/sessions/CODE.txt have them, for the Python tests (the web
tests read the same files through web/tests/harness.cjs)."""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
SESSIONS = os.path.join(HERE, "expected", "sessions")
LANGUAGES_DEF = os.path.join(HERE, os.pardir, "src", "texts", "languages.def")


def languages():
    """The codes of the languages, as src/texts/languages.def lists them
    (the first is the programs' own)."""
    with open(LANGUAGES_DEF, encoding="utf-8") as f:
        return re.findall(r'^LANGUAGE\(\w+, *"([^"]+)"', f.read(), re.M)


LANGUAGES = languages()


class Session:
    """One session: its name, the lines typed, the transcript a terminal
    shows, the program's own output (the typed lines taken out) and the
    answers as piped."""

    def __init__(self, name, typed):
        self.name, self.typed, self.transcript = name, typed, ""

    def finish(self, code):
        output, at = self.transcript, 0
        for typed in self.typed:
            at = output.find(typed + "\n", at)
            if at < 0:
                raise ValueError("%s: %s: the transcript lacks %r"
                                 % (code, self.name, typed))
            output = output[:at] + output[at + len(typed) + 1:]
        self.output = output
        self.answers = "".join(line + "\n" for line in self.typed)


def sessions(code):
    """(the sessions, the equation lines' prefix in that language)."""
    found = []
    with open(os.path.join(SESSIONS, code + ".txt"), encoding="utf-8") as f:
        for line in f.read().split("\n"):
            if line.startswith("#"):
                continue
            if line.startswith("== "):
                name, _, typed = line[3:].partition(": ")
                found.append(Session(name, typed.split(" / ")))
            elif line and found:
                found[-1].transcript += line + "\n"
    for s in found:
        s.finish(code)
    last = found[0].transcript.rstrip("\n").split("\n")[-1]
    return found, last[:last.index("--- ") + 4]
