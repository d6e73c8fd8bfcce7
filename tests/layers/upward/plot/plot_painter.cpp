// Qt outside the window-system layer.
#include <QWidget>
#include "plot/plot_painter.h"
