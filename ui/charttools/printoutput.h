#pragma once

#include <QPageLayout>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

// What a print job is given before its dialog: its title, which print queues
// show, and the page offered first. Set up alike by the print module and by
// the tests that print to a file.
struct PrintJob
{
    QString documentName;
    QPageLayout pageLayout;
    QString dialogTitle;

    template<typename Printer>
    void setUp(Printer &printer) const
    {
        printer.setDocName(documentName);
        printer.setPageLayout(pageLayout);
    }
};

// Printing, with the desktop's print dialog. Qt PrintSupport, which does it,
// takes 0.3 MB once loaded: it lives in a module of its own (printdialog.cpp,
// tavelin_print.so), loaded when the user first prints, so that a lesson
// without printing never has it in memory.
namespace PrintOutput {

// Shows the print dialog for job over parent; once the user confirms it,
// paint draws the pages on the printer. False, with the reason in *failure,
// where the module cannot be loaded.
bool run(QWidget *parent, const PrintJob &job, const std::function<void(QPagedPaintDevice &)> &paint, QString *failure);

} // namespace PrintOutput

// What the module exports, found by this name when it is loaded.
using RunPrintDialog
    = void (*)(QWidget *parent, const PrintJob &job, const std::function<void(QPagedPaintDevice &)> &paint);
#define TAVELIN_RUN_PRINT_DIALOG "tavelinRunPrintDialog"
