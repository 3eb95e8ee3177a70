#!/usr/bin/env python3
"""What a checking engineer reads on the pages of a report PDF, from the words and their places
(pdftotext -bbox):

  - no numbered heading (a title of the table of contents) is the last text of a page's body;
  - no word is cut short ("..", "...." or "..." at its end);
  - the margins are those asked for: the left edge of the text and the right edge of the
    header's right part (the body's right edge, 5 mm inside the right margin);
  - an element whose optimal dimensions the report names passes every check printed for it.

    check-report-pages.py <report.pdf> [--margins LEFT RIGHT] [--text report.txt]

With --text the plain-text report of the same project is checked too: no word cut short, no
heading alone at the end of a page, and every page number of its table of contents the page
(form feed counted) that holds the section's title. Prints one line per fault; exit code 1 when
there is any.
"""
import html
import os
import re
import subprocess
import sys
import tempfile

PAGE_WORDS = ("Page", "Pagina")
FAILED = ("FAILED", "NIET")
CUT = re.compile(r"(\.\.|\u2026)$")
NUMBER = re.compile(r"^\d+(\.\d+)*$")
MM = 72.0 / 25.4


def pdf_pages(pdf):
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], check=True, capture_output=True).stdout.decode("utf-8")
    pages = []
    for page in re.finditer(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', out, re.S):
        words = [(float(m.group(1)), float(m.group(2)), float(m.group(3)), float(m.group(4)), html.unescape(m.group(5)))
                 for m in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>',
                                      page.group(3))]
        pages.append((float(page.group(1)), float(page.group(2)), words))
    return pages


def pdf_pictures(pdf):
    """The tops of the pictures on each page (points from the page's top), by page number."""
    with tempfile.TemporaryDirectory() as work:
        out = subprocess.run(["pdftohtml", "-xml", "-stdout", os.path.abspath(pdf), "pictures"], check=True,
                             capture_output=True, cwd=work).stdout.decode("utf-8", "replace")
    tops = {}
    for page in re.finditer(r'<page number="(\d+)"[^>]*width="([\d.]+)"[^>]*>(.*?)</page>', out, re.S):
        number = int(page.group(1))
        tops[number] = [float(m.group(1)) for m in re.finditer(r'<image top="([\d.-]+)"', page.group(3))]
        tops[number] = [(t, float(page.group(2))) for t in tops[number]]
    return tops


def lines_of(words):
    """The words of a page as lines (by the middle of their height), top to bottom."""
    lines = []
    for w in sorted(words, key=lambda w: ((w[1] + w[3]) / 2, w[0])):
        mid = (w[1] + w[3]) / 2
        if lines and abs(lines[-1][0] - mid) < 2.0:
            lines[-1][1].append(w)
        else:
            lines.append([mid, [w]])
    return [(mid, sorted(ws, key=lambda w: w[0])) for mid, ws in lines]


def text_of(line_words):
    return " ".join(w[4] for w in line_words)


def toc_headings(page_lines):
    """Number and title of every entry of the table of contents ("3.6 Title ... 13"), read from
    its heading to the first title of the report that stands alone (the chapter after it)."""
    headings = {}
    inside = False
    pending = None
    for lines in page_lines:
        for text in lines:
            if not inside:
                inside = text.endswith("Table of Contents") or text.endswith("Inhoudsopgave")
                continue
            if text in headings:
                return headings  # the report's own heading: the contents have ended
            words = text.split()
            if not words:
                continue
            if pending is None and not NUMBER.match(words[0]):
                continue
            if pending is not None and NUMBER.match(words[0]) and len(words) > 1:
                pending = None
            current = (pending + " " if pending else "") + text
            parts = current.split()
            if parts[-1].isdigit() and len(parts) > 2:
                headings[" ".join(parts[:-1])] = int(parts[-1])
                pending = None
            else:
                pending = current
    return headings


def heading_ends(body, headings):
    for k in (1, 2, 3):
        if len(body) >= k and " ".join(body[-k:]) in headings:
            return " ".join(body[-k:])
    return None


def check_pdf(pdf, margins, faults):
    pages = pdf_pages(pdf)
    pictures = pdf_pictures(pdf)
    all_lines = [[text_of(ws) for _, ws in lines_of(words)] for _, _, words in pages]
    headings = toc_headings(all_lines)
    if not headings:
        faults.append(f"{pdf}: no table of contents found")
    for number, (width, height, words) in enumerate(pages, 1):
        lines = lines_of(words)
        # The footer: the lowest line with the page text and a number; the notice below it.
        footer = None
        for i, (mid, ws) in enumerate(lines):
            t = [w[4] for w in ws]
            if mid > 0.8 * height and any(a in PAGE_WORDS and b.isdigit() for a, b in zip(t, t[1:])):
                footer = i
        if footer is None:
            continue  # the front page
        body = [text_of(ws) for _, ws in lines[:footer]]
        alone = heading_ends(body, headings)
        # A picture below the last line of text ends the page instead.
        last = lines[footer - 1][0] if footer > 0 else 0.0
        if any(top * width / html_width > last for top, html_width in pictures.get(number, [])):
            alone = None
        if alone:
            faults.append(f"{pdf}: page {number}: the heading \"{alone}\" is the last text of the page")
        for _, ws in lines:
            for w in ws:
                if CUT.search(w[4]):
                    faults.append(f"{pdf}: page {number}: \"{w[4]}\" is cut short")
        if margins:
            left, right = margins
            decorated = [w for _, ws in lines[:footer + 1] for w in ws]
            x0 = min(w[0] for w in decorated)
            x1 = max(w[2] for w in lines[0][1])  # the header's right part ends at the body's right edge
            if abs(x0 - left * MM) > 1.5:
                faults.append(f"{pdf}: page {number}: text starts {x0 / MM:.1f} mm from the left, the margin is {left} mm")
            if abs(width - x1 - (right + 5.0) * MM) > 1.5:
                faults.append(f"{pdf}: page {number}: the header ends {(width - x1) / MM:.1f} mm from the right, "
                              f"expected {right} + 5 mm")
    check_optimum(pdf, [t for lines in all_lines for t in lines], faults)


def check_optimum(name, lines, faults):
    """Elements with an optimum named pass every check printed in their rows."""
    optimal = set()
    element = None
    for text in lines:
        m = re.match(r"^(Results for foundation element|Resultaten voor element)\s*:?\s*(.+)$", text)
        if m:
            element = m.group(2).strip()
            continue
        if element and re.search(r"(optimal|optimale) .*(found is|bedraagt)\s*:", text):
            optimal.add(element)
    for text in lines:
        words = text.split()
        if words and words[0] in optimal and any(f in words for f in FAILED):
            faults.append(f"{name}: element {words[0]} has an optimum but a check of it fails: \"{text}\"")


def check_text(txt, faults):
    raw = open(txt, "rb").read()
    text = raw.decode("utf-8-sig") if raw.startswith(b"\xef\xbb\xbf") else raw.decode("cp1252")
    pages = [[" ".join(l.split()) for l in p.split("\r\n")] for p in text.split("\f")]
    headings = toc_headings(pages)
    if not headings:
        faults.append(f"{txt}: no table of contents found")
    for number, lines in enumerate(pages, 1):
        body = [l for l in lines if l]
        alone = heading_ends(body, headings)
        if alone and number < len(pages):
            faults.append(f"{txt}: page {number}: the heading \"{alone}\" is the last text of the page")
        for l in lines:
            for w in l.split():
                if CUT.search(w):
                    faults.append(f"{txt}: page {number}: \"{w}\" is cut short")
    # A title wider than the page goes on over lines of its own: each page's text as one.
    joined = [" ".join(l for l in p if l) for p in pages]
    for heading, page in headings.items():
        if page < 1 or page > len(pages) or heading not in joined[page - 1]:
            where = [n for n, p in enumerate(joined, 1) if heading in p]
            faults.append(f"{txt}: the contents give page {page} for \"{heading}\", it stands on page(s) {where}")
    check_optimum(txt, [l for p in pages for l in p], faults)


def main(argv):
    pdf = argv[1]
    margins = None
    txt = None
    i = 2
    while i < len(argv):
        if argv[i] == "--margins":
            margins = (float(argv[i + 1]), float(argv[i + 2]))
            i += 3
        elif argv[i] == "--text":
            txt = argv[i + 1]
            i += 2
        else:
            raise SystemExit(f"unknown argument {argv[i]}")
    faults = []
    if pdf != "-":
        check_pdf(pdf, margins, faults)
    if txt:
        check_text(txt, faults)
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
