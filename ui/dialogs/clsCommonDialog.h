#pragma once
// The standard file-open, file-save and print dialogs behind a set of
// properties and three calls. Every use makes a fresh instance. A dialog that
// fails throws CommonDialogError with the system's error code; a cancel is no
// failure. Callers show a message for it: nothing may end the program.
#include <QString>

#include <QStringList>

#include <memory>
#include <stdexcept>

namespace ktf {

class CurrentPrinter;
class DialogPlatform;

// Error codes the dialogs of this system can report.
inline constexpr int kNoPrinters = 4103;
inline constexpr int kFileNameBufferTooSmall = 12291;

class CommonDialogError : public std::runtime_error {
public:
    CommonDialogError(int number, const QString &description);
    int Number;
    QString Description;
    QString Source;
};

// The German message a window shows for a failed dialog.
QByteArray DialogErrorMessage(const CommonDialogError &error);

class clsCommonDialog {
public:
    // `platform` runs the dialogs (the system's when null); `current` is the
    // program's current printer, which a confirmed print dialog replaces when
    // PrinterDefault is set.
    explicit clsCommonDialog(DialogPlatform *platform = nullptr, CurrentPrinter *current = nullptr);
    ~clsCommonDialog();

    QString Filter;
    qint16 FilterIndex = 0;
    QString Filename;
    QString FileTitle;
    QString DefaultExt;
    QString InitDir;
    QString DialogTitle;
    quint32 Flags = 0;
    qint16 MaxFileSize = 256;
    bool CancelError = true;
    bool PrinterDefault = false;
    QString DeviceName;
    qint16 Orientation = 0; // 1 portrait, 2 landscape once a printer was chosen
    qint16 Copies = 1;
    qint16 FromPage = 1;
    qint16 ToPage = 1;
    qint16 Min = 1;
    qint16 Max = 1;
    // Kept for callers; nothing here uses them.
    qint32 Color = 0;
    QString FontName;
    qint16 FontSize = 10;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderLine = false;
    bool FontStrikeThru = false;
    QString HelpFile;
    qint32 HelpCommand = 0;
    QString Tag;
    // With a concrete pattern chosen ("*.ktf"), a saved name that does not
    // end in its extension gets it, whatever else it ends in. Without it a
    // name that already ends in a dot and three characters ("daten.bak") is
    // left so, and a filter of the extension would then hide the file.
    bool AppendFilterExtension = false;

    bool ShowOpen(const QString &verzeichnis);
    bool ShowSave(const QString &verzeichnis);
    bool ShowPrinter();
    // 1 open, 2 save, 5 printer; anything else does nothing.
    void Action(int cdlPDAction);

    // The filter with every "|" made a NUL, ended by three NULs.
    static QString ConvertFilter(const QString &filter);
    // Piece n (1-based) of a text split at NUL characters; "" for n = 0.
    static QString FilterPiece(const QString &text, int n);
    // The converted filter as Qt's name filters: "Beschreibung (*.html)".
    static QStringList QtNameFilters(const QString &converted);
    // The extension of pattern `filterIndex` (1-based) of a converted filter:
    // ".html" for "*.html"; "" for one without a concrete extension ("*.*").
    static QString FilterExtension(const QString &convertedFilter, int filterIndex);
    // Completes a saved name with the extension of the chosen pattern.
    static QString CompleteName(QString name, const QString &convertedFilter, int filterIndex,
                                QString &defaultExt);

    // Throws CommonDialogError for a non-zero code.
    static void ReportDialogError(int code);
    static QString ErrorDescription(int code);

private:
    bool showFile(bool save, const QString &verzeichnis);

    std::unique_ptr<DialogPlatform> m_ownPlatform;
    DialogPlatform *m_platform;
    CurrentPrinter *m_current;
};

} // namespace ktf
