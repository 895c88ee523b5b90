#pragma once
// A stand-in for the system's dialogs: plays the answers a test sets and
// keeps the requests it was given.
#include "ui/dialogs/DialogPlatform.h"

#include <QPrinter>

namespace ktf::test {

class ScriptedDialogs final : public DialogPlatform {
public:
    FileDialogRequest lastFile;
    FileDialogAnswer fileAnswer;
    PrintDialogRequest lastPrint;
    bool printConfirmed = false;
    QString printerName;   // the printer the user picks
    QString printToFile;   // or a PDF file (a printer here is a PDF file too)
    QStringList installed = {QStringLiteral("Testdrucker")};
    int error = 0;         // reported after the next dialog
    int fileDialogs = 0;

    FileDialogAnswer RunFileDialog(const FileDialogRequest &request) override
    {
        ++fileDialogs;
        lastFile = request;
        return fileAnswer;
    }
    PrintDialogAnswer RunPrintDialog(const PrintDialogRequest &request) override
    {
        lastPrint = request;
        PrintDialogAnswer answer;
        answer.Confirmed = printConfirmed;
        if (printConfirmed) {
            answer.Printer = std::make_unique<QPrinter>();
            answer.Printer->setOutputFormat(QPrinter::PdfFormat);
            answer.Printer->setOutputFileName(printToFile);
            answer.DeviceName = printerName;
            answer.ToFile = !printToFile.isEmpty();
        }
        return answer;
    }
    QStringList InstalledPrinters() const override { return installed; }
    int ExtendedError() const override { return error; }
};

} // namespace ktf::test
