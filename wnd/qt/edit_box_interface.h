// How the layer's edit box appears on the accessibility bus. The toolkit's own description of a
// line edit reports its text attributes as empty runs (0,0), (1,1), ..., from which a screen
// reader rebuilds the line without its last character; this one reports one run over the whole
// text. Layer-internal (includes Qt).
#pragma once

class QAccessibleInterface;
class QWidget;

// The interface for an edit box of the layer, or null for any other widget.
QAccessibleInterface* EditBoxInterface(QWidget* widget);
