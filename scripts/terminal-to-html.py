#!/usr/bin/env python3
"""Paints a terminal screen, as `tmux capture-pane -e -p` prints it (text with
SGR colour sequences), into an HTML page of coloured cells in the given font,
for a browser to turn into a picture.

Usage: terminal-to-html.py FONT_FILE < screen.ans > screen.html
"""
import html
import re
import sys

# The xterm palette of the eight colours and their bright forms.
PALETTE = ["#000000", "#cd0000", "#00cd00", "#cdcd00", "#0000ee", "#cd00cd", "#00cdcd", "#e5e5e5",
           "#7f7f7f", "#ff0000", "#00ff00", "#ffff00", "#5c5cff", "#ff00ff", "#00ffff", "#ffffff"]
DEFAULT_FG, DEFAULT_BG = "#e5e5e5", "#000000"
SGR = re.compile(r"\x1b\[([0-9;]*)m")


def colour_256(n):
    if n < 16:
        return PALETTE[n]
    if n < 232:
        n -= 16
        steps = [0, 95, 135, 175, 215, 255]
        return "#%02x%02x%02x" % (steps[n // 36], steps[n // 6 % 6], steps[n % 6])
    grey = 8 + 10 * (n - 232)
    return "#%02x%02x%02x" % (grey, grey, grey)


def apply(codes, state):
    """Changes state (fg, bg, bold) by one SGR sequence's numbers."""
    i = 0
    while i < len(codes):
        c = codes[i]
        if c == 0:
            state.update(fg=DEFAULT_FG, bg=DEFAULT_BG, bold=False)
        elif c == 1:
            state["bold"] = True
        elif c == 22:
            state["bold"] = False
        elif 30 <= c <= 37:
            state["fg"] = PALETTE[c - 30]
        elif 90 <= c <= 97:
            state["fg"] = PALETTE[c - 90 + 8]
        elif 40 <= c <= 47:
            state["bg"] = PALETTE[c - 40]
        elif 100 <= c <= 107:
            state["bg"] = PALETTE[c - 100 + 8]
        elif c == 39:
            state["fg"] = DEFAULT_FG
        elif c == 49:
            state["bg"] = DEFAULT_BG
        elif c in (38, 48) and i + 1 < len(codes):
            key = "fg" if c == 38 else "bg"
            if codes[i + 1] == 5 and i + 2 < len(codes):
                state[key] = colour_256(codes[i + 2])
                i += 2
            elif codes[i + 1] == 2 and i + 4 < len(codes):
                state[key] = "#%02x%02x%02x" % tuple(codes[i + 2:i + 5])
                i += 4
        i += 1


def line_html(line, state):
    out, pos = [], 0
    for match in SGR.finditer(line):
        out.append(span(line[pos:match.start()], state))
        apply([int(n) if n else 0 for n in match.group(1).split(";")], state)
        pos = match.end()
    out.append(span(line[pos:], state))
    return "".join(out)


def span(text, state):
    if not text:
        return ""
    weight = "bold" if state["bold"] else "normal"
    return '<span style="color:%s;background:%s;font-weight:%s">%s</span>' % (
        state["fg"], state["bg"], weight, html.escape(text))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    state = {"fg": DEFAULT_FG, "bg": DEFAULT_BG, "bold": False}
    lines = [line_html(line.rstrip("\n"), state) for line in sys.stdin]
    print("""<!DOCTYPE html><html><head><style>
@font-face { font-family: "cells"; src: url("file://%s"); }
body { margin: 0; background: #000; }
pre { margin: 12px; font-family: "cells", "DejaVu Sans Mono", monospace; font-size: 20px; line-height: 1.5; }
</style></head><body><pre>%s</pre></body></html>""" % (html.escape(sys.argv[1]), "\n".join(lines)))


main()
