// Creation of the toolkit's application object with the layer's fixed look. Layer-internal.
#pragma once

#include <QApplication>
#include <memory>

// Whole-number scale factors are set before the object exists, as the toolkit requires. Only the
// program's name is passed on: the program takes no command line.
std::unique_ptr<QApplication> CreateApplication(const char* programName);
