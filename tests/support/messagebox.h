#pragma once

#include <QString>
#include <Qt>

#include <functional>

class CheckDialog;
class TForm1;

// Runs action, answering the message box it opens with OK, and hands back
// the box's text; empty where none opened. format, where given, gets the
// format the box showed its text in.
QString closeNextMessageBox(const std::function<void()> &action, Qt::TextFormat *format = nullptr);

// Opens the answer check as a student does, with Ctrl+E in form, hands the
// dialog to use and closes it again without a check.
void useAnswerCheck(TForm1 &form, const std::function<void(CheckDialog *)> &use);
