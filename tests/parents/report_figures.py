#!/usr/bin/env python3
"""Reads a child's saved report back with a real HTML parser and prints its figures as JSON:
the child's name, the last time played, the scenes' marks by level, the words with their times and
tries, and the minutes of each day of the chart."""
import html.parser
import json
import sys


class Report(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.figures = {"name": "", "lastPlayed": "", "lastPlayedIso": "", "scenes": [], "words": [], "days": []}
        self.table = None      # "scenes" or "words" while inside one
        self.row = None        # the cells of the row being read
        self.cell = None       # the text of the cell being read
        self.text_of = None    # "name" or "lastPlayed" while inside that element

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "h1" and a.get("class") == "child":
            self.text_of = "name"
        elif tag == "time" and a.get("class") == "last-played":
            self.text_of = "lastPlayed"
            self.figures["lastPlayedIso"] = a.get("datetime", "")
        elif tag == "table":
            self.table = a.get("class")
        elif tag == "tr" and self.table:
            self.row = []
        elif tag in ("td", "th") and self.row is not None:
            self.cell = ""
            if self.table == "scenes" and tag == "td":
                self.row.append(("mark", a.get("class")))
        elif tag == "rect" and a.get("class") == "bar":
            self.figures["days"].append([a["data-date"], int(a["data-minutes"])])

    def handle_endtag(self, tag):
        if tag in ("h1", "time"):
            self.text_of = None
        elif tag in ("td", "th") and self.row is not None and self.cell is not None:
            if self.table == "words" and tag == "td":
                self.row.append(("text", self.cell))
            self.cell = None
        elif tag == "tr" and self.row is not None:
            if self.table == "scenes":
                marks = [v for k, v in self.row if k == "mark"]
                if marks:
                    self.figures["scenes"].append(marks)
            elif self.table == "words":
                cells = [v for k, v in self.row if k == "text"]
                if cells:
                    self.figures["words"].append([int(cells[0]), cells[1], int(cells[2]), int(cells[3])])
            self.row = None
        elif tag == "table":
            self.table = None

    def handle_data(self, data):
        if self.text_of:
            self.figures[self.text_of] += data
        if self.cell is not None:
            self.cell += data


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        parser = Report()
        parser.feed(f.read())
        parser.close()
    json.dump(parser.figures, sys.stdout)


if __name__ == "__main__":
    main()
