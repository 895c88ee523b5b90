#pragma once
// The system's dialogs as Qt offers them: QFileDialog and QPrintDialog, over
// the active window. The file dialogs are Qt's own, so that they look and
// behave the same on every desktop.
#include "DialogPlatform.h"

namespace ktf {

class QtDialogPlatform final : public DialogPlatform {
public:
    FileDialogAnswer RunFileDialog(const FileDialogRequest &request) override;
    PrintDialogAnswer RunPrintDialog(const PrintDialogRequest &request) override;
    QStringList InstalledPrinters() const override;
    int ExtendedError() const override { return m_error; }

    // Flag of the save dialog: ask before an existing file is replaced.
    static constexpr quint32 kOverwritePrompt = 0x2;
    // Flag of the print dialog: start on the page range FromPage..ToPage.
    static constexpr quint32 kPageNumbers = 0x2;

private:
    int m_error = 0;
};

} // namespace ktf
