#include "QtDialogPlatform.h"

#include "clsCommonDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace ktf {

FileDialogAnswer QtDialogPlatform::RunFileDialog(const FileDialogRequest &request)
{
    m_error = 0;
    QFileDialog dialog(QApplication::activeWindow(), request.Title, request.InitialDirectory);
    dialog.setObjectName(QStringLiteral("CommonFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The descriptions are shown as the program wrote them; the patterns
    // after them are only for matching.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.Flags & kOverwritePrompt));
    dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The program speaks German, whatever language Qt's own texts are in.
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog.setLabelText(QFileDialog::Accept, request.Save ? QStringLiteral("Speichern")
                                                          : QString::fromUtf8("Öffnen"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    if (request.Title.isEmpty())
        dialog.setWindowTitle(request.Save ? QStringLiteral("Speichern unter")
                                           : QString::fromUtf8("Öffnen"));
    dialog.setFileMode(request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.NameFilters.isEmpty()) {
        dialog.setNameFilters(request.NameFilters);
        dialog.selectNameFilter(
            request.NameFilters.value(qBound(0, request.FilterIndex, int(request.NameFilters.size()) - 1)));
    }
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);

    FileDialogAnswer answer;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return answer;
    answer.Confirmed = true;
    answer.FileName = dialog.selectedFiles().constFirst();
    // The dialog names the chosen filter as it shows it: without the patterns.
    const QString chosen = dialog.selectedNameFilter();
    for (int i = 0; i < request.NameFilters.size(); ++i) {
        const QString &filter = request.NameFilters[i];
        if (filter == chosen || filter.left(filter.lastIndexOf(QLatin1String(" ("))) == chosen) {
            answer.FilterIndex = i;
            break;
        }
    }
    return answer;
}

QStringList QtDialogPlatform::InstalledPrinters() const
{
    return QPrinterInfo::availablePrinterNames();
}

PrintDialogAnswer QtDialogPlatform::RunPrintDialog(const PrintDialogRequest &request)
{
    m_error = 0;
    PrintDialogAnswer answer;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Without a print queue the dialog still prints into a PDF file: it opens
    // on that printer.
    if (InstalledPrinters().isEmpty())
        printer->setOutputFileName(QDir::home().filePath(QStringLiteral("ktf-druck.pdf")));
    if (!printer->isValid()) { // neither a queue nor a PDF printer
        m_error = kNoPrinters;
        return answer;
    }
    printer->setCopyCount(request.Copies);
    // The page range is preset only when the caller asks for page numbers;
    // otherwise the dialog starts on all pages.
    if ((request.Flags & kPageNumbers) && request.FromPage >= 1 &&
        request.FromPage <= request.ToPage) {
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(request.FromPage, request.ToPage);
    }
    QPrintDialog dialog(printer.get(), QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("CommonPrintDialog"));
    dialog.setMinMax(request.MinPage, request.MaxPage);
    if (dialog.exec() != QDialog::Accepted)
        return answer;
    answer.Confirmed = true;
    answer.DeviceName = printer->printerName();
    answer.ToFile = printer->outputFormat() == QPrinter::PdfFormat &&
                    !printer->outputFileName().isEmpty();
    answer.Printer = std::move(printer);
    return answer;
}

} // namespace ktf
