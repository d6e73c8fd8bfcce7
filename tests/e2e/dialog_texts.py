"""The dialogs' texts that the accessibility tests expect, in one place: as the program shows
them, blanks included. (The C++ tests take them from the program's resource table.)"""

# The label line as words: its runs of underscores draw a line.
LABEL_LINE = "Mutqagreq F(x)-@ Mashtab"

# HELP's static texts in the order of its template, each with the top of its line (dialog
# units), so that their reading order is the order of the tops.
HELP_LABELS = [
    (25, "Karox eq ogtvel hetevyal functianeric."),
    (74, "     4)  log(x,y)   lgx   lnx"),
    (37, "     1)  +   -   *   /   ^"),
    (87, "     5)  sgnx"),
    (48, "     2)  (arc) sinx   (arc) cosx   (arc) tgx   (arc) ctgx"),
    (102, "Karox   eq,   vorpes  pakagcer   ev   modul   ogtagorcel  "),
    (130, 'Karox   eq   ogtvel    "e"   ev   "pi"   hastatunneric.'),
    (114, 'hamapatasxanabar   ays   simvolner@    "( )",  "| |".'),
    (11, "HELP"),
    (61, "     3)  shx   chx   thx   cthx"),
]

# HELP's texts top to bottom, its caption line first.
HELP_READING_ORDER = [text for _, text in sorted(HELP_LABELS)]
