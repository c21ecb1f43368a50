#!/usr/bin/env python3
"""Chromium, as a teacher's browser: it shows each text with its white
halo under it, and prints the figure on one A4 page; printed to PDF by
Chromium and by rsvg-convert, full and blank, on A4 and A5, each text
comes out of the PDF once (pdftotext).

  figure_print_test.py FIGURE
"""
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from figure_common import (SVG, Figure, check, check_halo, finish,  # noqa: E402
                           read_png, run_figure, view_width)


def chromium_command():
    command = [shutil.which("chromium") or "chromium", "--headless",
               "--disable-gpu", "--no-first-run", "--hide-scrollbars",
               "--user-data-dir=" + tempfile.mkdtemp(prefix="figure-chrome-")]
    if os.geteuid() == 0:
        command.append("--no-sandbox")
    return command


def run_chromium(arguments, target):
    """Chromium once, until the file it writes is there or it ends."""
    command = chromium_command()
    try:
        r = subprocess.run(command + arguments, capture_output=True,
                           timeout=120)
    finally:
        shutil.rmtree(command[5].split("=", 1)[1], ignore_errors=True)
    check(os.path.exists(target) and os.path.getsize(target) > 0,
          f"chromium wrote no {os.path.basename(target)}: "
          f"{r.stderr.decode()[-500:]}")
    return os.path.exists(target)


def media_boxes(pdf):
    return [[float(v) for v in box.split()] for box in
            re.findall(rb"/MediaBox\s*\[([^\]]*)\]", pdf)]


def printed(figure):
    """Chromium, as a teacher's browser: it draws each text with its white
    halo under the letters, and prints the figure on one A4 page (at its
    own size, no margins of its own added)."""
    workdir = tempfile.mkdtemp()
    try:
        args = ["elipsa", "10", "6", "30"]
        data = run_figure(figure, ["--papir", "a4"] + args).stdout
        svg = os.path.join(workdir, "figure.svg")
        with open(svg, "wb") as out:
            out.write(data)
        fig = Figure("chromium", data)
        width = view_width(data)
        # One pixel per viewBox unit, as rsvg-convert drew it above.
        page = os.path.join(workdir, "screen.html")
        with open(page, "w") as out:
            out.write('<!DOCTYPE html><html><body style="margin:0">'
                      f'<img src="figure.svg" style="width:{width}px;'
                      'display:block"></body></html>')
        shot = os.path.join(workdir, "screen.png")
        height = round(float(ET.fromstring(data).get("viewBox").split()[3]))
        if run_chromium([f"--screenshot={shot}",
                         f"--window-size={width},{height}",
                         "file://" + page], shot):
            check_halo("chromium", fig, read_png(shot), "Chromium")
        # Printed at A4 with no margins: the page is the paper.
        sheet = os.path.join(workdir, "print.html")
        with open(sheet, "w") as out:
            out.write('<!DOCTYPE html><html><head><style>'
                      '@page { size: A4; margin: 0 }'
                      'body { margin: 0 }</style></head><body>'
                      '<img src="figure.svg"></body></html>')
        pdf = os.path.join(workdir, "figure.pdf")
        if run_chromium([f"--print-to-pdf={pdf}", "--no-pdf-header-footer",
                         "file://" + sheet], pdf):
            with open(pdf, "rb") as f:
                boxes = media_boxes(f.read())
            a4 = [0, 0, 210 / 25.4 * 72, 297 / 25.4 * 72]
            check(len(boxes) == 1 and
                  all(abs(v - w) < 0.5 for v, w in zip(boxes[0], a4)),
                  f"the PDF's pages are {boxes}, not one A4 page {a4}")
    finally:
        shutil.rmtree(workdir)
    printed_once(figure)
    finish("Chromium draws each text with its halo under it and prints one "
           "A4 page; in Chromium's and rsvg's PDFs each text is once")


# What is printed to PDF: two figures, full and blank, on each paper.
PRINTED = [["elipsa", "10", "6", "30"],
           ["--zraci", "9", "hiperbola", "3", "4", "0.5", "1"]]
PAPERS = {"a4": ("A4", 180), "a5": ("A5", 118)}


def letters(text):
    """The characters of a text, spaces aside, with how often each comes."""
    return collections.Counter(c for c in text if not c.isspace())


def pdf_text(pdf, page):
    return subprocess.run(["pdftotext", "-f", str(page), "-l", str(page),
                           pdf, "-"], capture_output=True, text=True,
                          timeout=60).stdout


def printed_once(figure):
    """Each figure's texts, every letter of them, once in the text of the
    PDF page that prints it: a second run of text drawn as an outline (or
    any text twice) comes out twice."""
    workdir = tempfile.mkdtemp()
    try:
        for paper, (size, width) in PAPERS.items():
            pages = []
            for args in PRINTED:
                for blank in ([], ["--prazno"]):
                    data = run_figure(figure,
                                      ["--papir", paper] + blank + args).stdout
                    name = f"{paper}-{len(pages)}.svg"
                    with open(os.path.join(workdir, name), "wb") as out:
                        out.write(data)
                    texts = " ".join("".join(t.itertext()) for t in
                                     ET.fromstring(data).iter(SVG + "text"))
                    pages.append((" ".join(blank + args), name, texts))
            sheet = os.path.join(workdir, f"print-{paper}.html")
            with open(sheet, "w") as out:
                out.write("<!DOCTYPE html><html><head><style>"
                          f"@page {{ size: {size}; margin: 15mm }}"
                          "body { margin: 0 } div { break-after: page }"
                          "</style></head><body>")
                for _, name, _ in pages:
                    out.write(f'<div><img src="{name}" '
                              f'style="width:{width}mm"></div>')
                out.write("</body></html>")
            pdf = os.path.join(workdir, f"chromium-{paper}.pdf")
            if not run_chromium([f"--print-to-pdf={pdf}",
                                 "--no-pdf-header-footer",
                                 "file://" + sheet], pdf):
                continue
            with open(pdf, "rb") as f:
                check(len(media_boxes(f.read())) == len(pages),
                      f"Chromium printed the {len(pages)} {paper} figures "
                      "on another number of pages")
            for page, (what, name, texts) in enumerate(pages, start=1):
                own = os.path.join(workdir, name[:-4] + ".pdf")
                subprocess.run(["rsvg-convert", "-f", "pdf", "-o", own,
                                os.path.join(workdir, name)], check=True,
                               timeout=60)
                for renderer, source, number in (("Chromium", pdf, page),
                                                  ("rsvg-convert", own, 1)):
                    got, want = letters(pdf_text(source, number)), \
                        letters(texts)
                    check(got == want,
                          f"{renderer}, {paper}, {what}: the PDF's text "
                          f"has more {dict(got - want)} and less "
                          f"{dict(want - got)} than the figure's")
    finally:
        shutil.rmtree(workdir)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    printed(sys.argv[1])


if __name__ == "__main__":
    main()
