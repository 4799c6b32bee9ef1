#pragma once

#include <string>

class QObject;

// The class name of a control without its leading letter ("QLabel" gives
// "Label"); the form printer sorts controls by it.
std::string ClassNameText(const QObject& object);
