// The module that prints with Qt PrintSupport's printer and dialog; the
// program loads it when the user first prints (printoutput.h).

#include "printoutput.h"

#include <QPrintDialog>
#include <QPrinter>

// Named as TAVELIN_RUN_PRINT_DIALOG says, of the type RunPrintDialog.
extern "C" Q_DECL_EXPORT void tavelinRunPrintDialog(QWidget *parent, const PrintJob &job,
                                                    const std::function<void(QPagedPaintDevice &)> &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    job.setUp(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(job.dialogTitle);
    if (dialog.exec() == QDialog::Accepted)
        paint(printer);
}
