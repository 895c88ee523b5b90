#pragma once
// What the common dialog wrapper asks of the system's file and print
// dialogs, and the errors they report. QtDialogPlatform is the real one;
// tests stand in for it to play a user's answers.
#include <QString>
#include <QStringList>

#include <memory>

class QPrinter;

namespace ktf {

struct FileDialogRequest {
    bool Save = false;
    QString Title;
    QString InitialDirectory;
    QString FileName;
    QStringList NameFilters; // Qt's form: "Beschreibung (*.html)"
    int FilterIndex = 0;     // 0-based entry of NameFilters shown first
    quint32 Flags = 0;
};

struct FileDialogAnswer {
    bool Confirmed = false;
    QString FileName;
    int FilterIndex = 0; // 0-based entry of NameFilters chosen
};

struct PrintDialogRequest {
    quint32 Flags = 0;
    int Copies = 1;
    int FromPage = 1;
    int ToPage = 1;
    int MinPage = 1;
    int MaxPage = 1;
};

struct PrintDialogAnswer {
    bool Confirmed = false;
    std::unique_ptr<QPrinter> Printer; // as the user set it up, when confirmed
    QString DeviceName;                // the chosen printer's name
    bool ToFile = false;               // the dialog's own print to a file
};

class DialogPlatform {
public:
    virtual ~DialogPlatform() = default;
    virtual FileDialogAnswer RunFileDialog(const FileDialogRequest &request) = 0;
    virtual PrintDialogAnswer RunPrintDialog(const PrintDialogRequest &request) = 0;
    // The names of the printers installed on this system.
    virtual QStringList InstalledPrinters() const = 0;
    // The error code of the last dialog, 0 when it had none (a cancel is none).
    virtual int ExtendedError() const = 0;
};

} // namespace ktf
