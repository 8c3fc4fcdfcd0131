#pragma once

#include <QString>

#include <functional>

// Runs action, answering the message box it opens with OK, and hands back
// the box's text; empty where none opened.
QString closeNextMessageBox(const std::function<void()> &action);
