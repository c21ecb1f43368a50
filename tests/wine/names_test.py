#!/usr/bin/env python3
"""conics-figure.exe under Wine with file names in both Serbian scripts:
-o слика.svg and -o čaša.svg are written under exactly those names and
read back as the Linux program's figure; a message quotes a Cyrillic
argument as it was typed (the Linux program's message, byte for byte); a
read-only file, a folder, a missing folder and a name Windows does not
allow each get their own message, status 1, and nothing changes.

  names_test.py EXE LINUX_FIGURE PREFIX_FILE
"""
import os
import stat
import sys
import tempfile

from figure_wine import command_line, exe_folder, linux, report, wine

ARGS = ["elipsa", "10", "6", "30"]
OLD = b"old\n"

# -o names that must be written, and read back under the same name.
WRITTEN = ["слика.svg", "čaša.svg", "Ćirilica i latinica — ђ ž.svg"]

# Refused targets: the name, how the folder is set up for it, the reason
# the message must give.
REFUSED = [
    ("samo-citanje.svg", "read-only", "datoteka je samo za citanje"),
    ("slike", "folder", "to je folder, a ne datoteka"),
    ("nema/слика.svg", None, "nema foldera 'nema'"),
    ("a*b.svg", None, "ime nije ispravno"),
    ("čaša?.svg", None, "ime nije ispravno"),
]


def message(result):
    return result.stderr.decode("utf-8", errors="replace").replace("\r\n",
                                                                   "\n")


def main(argv):
    given = command_line(argv, __doc__)
    if given is None:
        return 2
    exe, figure, prefix = given
    svg = linux(figure, ARGS).stdout
    failures, shown = [], []
    with exe_folder(exe, "conics-names-wine-") as (work, local):
        for name in WRITTEN:
            w = wine(local, ["-o", name] + ARGS, prefix, work)
            path = os.path.join(work, name)
            data = open(path, "rb").read() if os.path.exists(path) else None
            shown.append("-o %s: status %d, %s" % (
                name, w.returncode, "read back whole" if data == svg else
                "folder holds %s" % sorted(os.listdir(work))))
            if w.returncode != 0 or data != svg or message(w):
                failures.append(shown[-1] + ", said %r" % message(w))
        # Cyrillic in a message, and in a message about a file.
        for args in (["круг"], ["elipsa", "10", "6", "ž"]):
            w, l = wine(local, args, prefix, work), linux(figure, args)
            shown.append("%s: status %d, said %r" % (" ".join(args),
                                                     w.returncode, message(w)))
            if w.returncode != 2 or message(w) != message(l):
                failures.append(shown[-1] + ", the Linux program %r"
                                % message(l))
        for name, setup, reason in REFUSED:
            folder = tempfile.mkdtemp(dir=work)
            if setup == "read-only":
                with open(os.path.join(folder, name), "wb") as old:
                    old.write(OLD)
                # what Windows shows as the read-only attribute
                os.chmod(os.path.join(folder, name), 0o444)
            elif setup == "folder":
                os.mkdir(os.path.join(folder, name))
            before = sorted(os.listdir(folder))
            w = wine(local, ["-o", name] + ARGS, prefix, folder)
            said = message(w)
            shown.append("-o %s: status %d, said %r" % (name, w.returncode,
                                                         said))
            untouched = sorted(os.listdir(folder)) == before
            if setup == "read-only":
                path = os.path.join(folder, name)
                untouched = untouched and open(path, "rb").read() == OLD and \
                    not os.stat(path).st_mode & stat.S_IWUSR
            if (w.returncode != 1 or not untouched or said.count("\n") != 1
                    or reason not in said or
                    not said.startswith("conics-figure: ne mogu da upisem '"
                                        + name + "': ")):
                failures.append(shown[-1] + (", changed the folder" if not
                                             untouched else ""))
    for line in shown:
        print(line)
    return report(failures, "conics-figure.exe writes and names Serbian file "
                  "names: %d names, %d refusals" % (len(WRITTEN),
                                                    len(REFUSED)))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
