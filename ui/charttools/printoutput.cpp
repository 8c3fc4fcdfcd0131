/*
 * Hands a print job to the dialog function of the separately loaded print module.
 */
#include "printoutput.h"

#include "programmodule.h"

bool PrintOutput::run(QWidget *parent, const PrintJob &job, const std::function<void(QPagedPaintDevice &)> &paint,
                      QString *failure)
{
    // Static as well, since the lookup runs once and later calls still need its reason.
    static QString loadFailure;
    static const auto runDialog = reinterpret_cast<RunPrintDialog>(
        ProgramModule::resolve(TAVELIN_PRINT_MODULE, TAVELIN_RUN_PRINT_DIALOG, &loadFailure));
    if (!runDialog) {
        *failure = loadFailure;
        return false;
    }
    runDialog(parent, job, paint);
    // True also when the user cancels the dialog.
    return true;
}
