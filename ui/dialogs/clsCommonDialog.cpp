/*
 * Wraps the system's file-open, file-save and print dialogs behind public properties, passing each
 * call to a DialogPlatform and copying the answer back into those properties. The filter passes
 * through three forms: "|"-separated as callers write it, NUL-separated once showFile converts it
 * in place, and Qt name filters built from the converted form. ShowSave relies on that conversion
 * having happened before it completes the name. Any non-zero platform error, or a confirmed name
 * too long for MaxFileSize, throws CommonDialogError before the properties change. A cancel throws
 * nothing and shows only in the return value and in Filename.
 */
#include "clsCommonDialog.h"

#include "DialogPlatform.h"
#include "QtDialogPlatform.h"
#include "core/cp1252.h"
#include "output/current_printer.h"

#include <QDir>
#include <QPrinter>

namespace ktf {
namespace {

const QChar kNul(u'\0');

// Takes what follows the last "/" or "\", so "C:\daten\liga.ktf" gives "liga.ktf". A path with
// neither separator gives cut = -1 and comes back whole.
QString titleOf(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

} // namespace

// The description also becomes what(), as a standard string, so a handler catching
// std::runtime_error still gets the text.
CommonDialogError::CommonDialogError(int number, const QString &description)
    : std::runtime_error(description.toStdString()), Number(number), Description(description),
      Source(QStringLiteral("KTF.clsCommonDialog"))
{
}

// The no-printer code gets its own message. Every other code gets the general message with its
// number and description, and the description is converted to Windows-1252 like the rest.
QByteArray DialogErrorMessage(const CommonDialogError &error)
{
    if (error.Number == kNoPrinters)
        return cp(u8"Es ist kein Drucker eingerichtet. Bitte richten Sie zuerst einen Drucker ein.");
    return cp(u8"Der Dialog konnte nicht ausgeführt werden (Fehler ") +
           QByteArray::number(error.Number) + ": " + toCp1252(error.Description) + ").";
}

// m_ownPlatform is declared before m_platform, so it is already built when m_platform takes its
// pointer. With a platform passed in, nothing is owned and the caller keeps it alive.
clsCommonDialog::clsCommonDialog(DialogPlatform *platform, CurrentPrinter *current)
    : m_ownPlatform(platform ? nullptr : std::make_unique<QtDialogPlatform>()),
      m_platform(platform ? platform : m_ownPlatform.get()), m_current(current)
{
}

clsCommonDialog::~clsCommonDialog() = default;

// "Liga|*.ktf" becomes "Liga\0*.ktf\0\0\0". A trailing "|" is not doubled, so "Liga|*.ktf|" gives
// the same result.
QString clsCommonDialog::ConvertFilter(const QString &filter)
{
    QString converted = filter.endsWith(u'|') ? filter : filter + u'|';
    converted.replace(u'|', kNul);
    return converted + kNul + kNul;
}

QString clsCommonDialog::FilterPiece(const QString &text, int n)
{
    if (n <= 0)
        return QString();
    // value() returns an empty string for an index past the end, so asking beyond the last piece
    // is harmless and ends the loop in QtNameFilters.
    return text.split(kNul).value(n - 1);
}

QStringList clsCommonDialog::QtNameFilters(const QString &converted)
{
    QStringList filters;
    // Pair k is made of pieces 2k-1 (description) and 2k (pattern). The loop stops at the first
    // pair where both are empty, which the trailing NULs of a converted filter guarantee.
    for (int pair = 1;; ++pair) {
        const QString description = FilterPiece(converted, 2 * pair - 1);
        const QString pattern = FilterPiece(converted, 2 * pair);
        if (description.isEmpty() && pattern.isEmpty())
            break;
        // The system's patterns are separated by ";"; "*.*" means every file
        // there, while Qt would take it for names with a dot.
        QStringList patterns;
        for (const QString &p : pattern.split(u';', Qt::SkipEmptyParts))
            patterns << (p.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : p.trimmed());
        // "Alle Dateien (*.*)" with pattern "*.*" becomes "Alle Dateien (*.*) (*)": the
        // description is kept as written and the Qt patterns are appended in parentheses, joined
        // by spaces.
        filters << description + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters;
}

QString clsCommonDialog::FilterExtension(const QString &convertedFilter, int filterIndex)
{
    // filterIndex is 1-based, so its pattern is piece 2·filterIndex. Index 1 of
    // "KTF|*.ktf|Alle|*.*" gives "*.ktf", giving ".ktf". Index 0 gives piece 0, which is empty.
    QString e = FilterPiece(convertedFilter, 2 * filterIndex).trimmed();
    const qsizetype dot = e.lastIndexOf(u'.');
    e = dot >= 0 ? e.mid(dot) : QString();
    // A pattern without a concrete extension ("*.*") gives nothing to append.
    if (e.contains(u'*') || e.contains(u'?'))
        e.clear();
    return e;
}

QString clsCommonDialog::CompleteName(QString name, const QString &convertedFilter, int filterIndex,
                                      QString &defaultExt)
{
    // An empty name (a cancelled dialog) is left empty: there is nothing to complete.
    if (name.isEmpty())
        return name;
    const QString e = FilterExtension(convertedFilter, filterIndex);
    // For a name of at most three characters the extension is appended at once. For example, "ab"
    // with ".ktf" becomes "ab.ktf", whose fourth-from-last character is the dot, so the next test
    // adds nothing more.
    if (name.size() <= 3)
        name += e;
    // Only three-letter extensions are recognised here.
    if (name.size() < 4 || name.at(name.size() - 4) != u'.')
        name += e;
    // A leading dot is added to DefaultExt itself, since it is passed by reference, so the
    // caller's property keeps the dotted form. The endsWith test is case-sensitive.
    if (!defaultExt.isEmpty()) {
        if (!defaultExt.startsWith(u'.'))
            defaultExt.prepend(u'.');
        if (!name.endsWith(defaultExt))
            name += defaultExt;
    }
    return name;
}

bool clsCommonDialog::showFile(bool save, const QString &verzeichnis)
{
    if (!verzeichnis.isEmpty())
        InitDir = verzeichnis;
    // With neither an argument nor a previous InitDir, the dialog starts in the process's working
    // directory.
    if (InitDir.isEmpty())
        InitDir = QDir::currentPath();
    // Filter stays converted after this call, and ShowSave reads it in that form afterwards.
    Filter = ConvertFilter(Filter);

    FileDialogRequest request;
    request.Save = save;
    // The title is only passed for the open dialog; a save dialog gets none from here.
    if (!save)
        request.Title = DialogTitle;
    request.InitialDirectory = InitDir;
    request.FileName = Filename;
    request.NameFilters = QtNameFilters(Filter);
    // FilterIndex is 1-based here and 0-based for the platform; 0 or a negative value is clamped
    // to the first filter.
    request.FilterIndex = std::max(FilterIndex - 1, 0);
    request.Flags = Flags;
    const FileDialogAnswer answer = m_platform->RunFileDialog(request);

    // A platform error is checked first. The length check counts the end mark, so with MaxFileSize
    // 256 a name of 255 characters passes and one of 256 throws.
    int error = m_platform->ExtendedError();
    // The name has to fit the buffer of MaxFileSize characters with its end mark.
    if (!error && answer.Confirmed && answer.FileName.size() >= MaxFileSize)
        error = kFileNameBufferTooSmall;
    // Throwing here leaves Filename, FileTitle and FilterIndex untouched.
    ReportDialogError(error);

    if (answer.Confirmed) {
        Filename = answer.FileName;
        FileTitle = titleOf(Filename);
        FilterIndex = static_cast<qint16>(answer.FilterIndex + 1);
    } else if (!save) {
        Filename.clear();
    }
    // With CancelError set, a cancel returns false. Without it, a cancel reports true just like a
    // confirmation, and callers must look at Filename instead.
    return answer.Confirmed || !CancelError;
}

bool clsCommonDialog::ShowOpen(const QString &verzeichnis) { return showFile(false, verzeichnis); }

bool clsCommonDialog::ShowSave(const QString &verzeichnis)
{
    // Completion runs on whatever Filename holds after the dialog, including after a cancel. An
    // empty name stays empty.
    const bool result = showFile(true, verzeichnis);
    Filename = CompleteName(Filename, Filter, FilterIndex, DefaultExt);
    const QString e = FilterExtension(Filter, FilterIndex);
    // Unlike CompleteName's dot test, this compares the chosen pattern's extension
    // case-insensitively. "daten.bak" under "*.ktf" becomes "daten.bak.ktf", while "DATEN.KTF" is
    // left alone.
    if (AppendFilterExtension && !Filename.isEmpty() && !e.isEmpty() &&
        !Filename.endsWith(e, Qt::CaseInsensitive))
        Filename += e;
    return result;
}

bool clsCommonDialog::ShowPrinter()
{
    PrintDialogRequest request;
    request.Flags = Flags;
    request.Copies = Copies;
    request.FromPage = FromPage;
    request.ToPage = ToPage;
    request.MinPage = Min;
    request.MaxPage = Max;
    PrintDialogAnswer answer = m_platform->RunPrintDialog(request);
    ReportDialogError(m_platform->ExtendedError());
    // A confirmed answer without a printer object counts as a cancel. Neither case changes any
    // property.
    if (!answer.Confirmed || !answer.Printer)
        return !CancelError;

    QPrinter &chosen = *answer.Printer;
    DeviceName = answer.DeviceName;
    // Only landscape maps to 2; any other orientation is recorded as portrait (1).
    Orientation = chosen.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    Copies = static_cast<qint16>(chosen.copyCount());
    FromPage = static_cast<qint16>(chosen.fromPage());
    ToPage = static_cast<qint16>(chosen.toPage());
    if (PrinterDefault && m_current) {
        // An installed printer of that exact name, or the dialog's print to
        // file, becomes the program's printer.
        if (answer.ToFile || m_platform->InstalledPrinters().contains(DeviceName))
            m_current->Replace(std::move(answer.Printer));
    }
    return true;
}

void clsCommonDialog::Action(int cdlPDAction)
{
    // Return values are dropped, and a CommonDialogError from the dialog passes through to the
    // caller.
    switch (cdlPDAction) {
    case 1:
        ShowOpen(QString());
        break;
    case 2:
        ShowSave(QString());
        break;
    case 5:
        ShowPrinter();
        break;
    default:
        break;
    }
}

void clsCommonDialog::ReportDialogError(int code)
{
    // Zero means no error. Any other code throws, including codes without a description, which
    // carry an empty text.
    if (code != 0)
        throw CommonDialogError(code, ErrorDescription(code));
}

QString clsCommonDialog::ErrorDescription(int code)
{
    switch (code) {
    case -1: return QStringLiteral("The function could not open the dialog box.");
    case 1: return QStringLiteral("The function was provided with an invalid structure size.");
    case 2: return QStringLiteral("The function failed during initialization (probably insufficient memory).");
    case 3: return QStringLiteral("The function was not provided with a valid template (if one was required).");
    case 4: return QStringLiteral("The function was not provided with a valid instance handle (if one was required).");
    case 5: return QStringLiteral("The function failed to load the desired string.");
    case 6: return QStringLiteral("The function failed to find the desired resource.");
    case 7: return QStringLiteral("The function failed to load the desired resource.");
    case 8: return QStringLiteral("The function failed to lock the desired resource.");
    case 9: return QStringLiteral("The function failed to allocate sufficient memory.");
    case 10: return QStringLiteral("The function failed to lock the desired memory.");
    case 11: return QStringLiteral("The function was not provided with a valid hook function handle (if one was required).");
    case 12: return QStringLiteral("The function failed to successfully register a window message.");
    case 4096: return QStringLiteral("The error involved the Print common dialog box.");
    case 4097: return QStringLiteral("The function failed to load the desired resources.");
    case 4098: return QStringLiteral("The function failed to parse the printer-related strings in WIN.INI.");
    case 4099: return QStringLiteral("The handles to the data structures provided were nonzero even though the function was asked to return information about the default printer.");
    case 4100: return QStringLiteral("The function failed to load the desired device driver.");
    case 4101: return QStringLiteral("The printer driver failed to initialize the DEVMODE structure.");
    case 4102: return QStringLiteral("The function failed during initialization.");
    case 4103: return QStringLiteral("The function could not find any printers.");
    case 4104: return QStringLiteral("The function could not find a default printer.");
    case 4105: return QStringLiteral("The data in the two data structures describe different printers (i.e., they hold conflicting information).");
    case 4106: return QStringLiteral("The function failed to create an information context.");
    case 4107: return QStringLiteral("The function could not find information in WIN.INI about the requested printer.");
    case 4108: return QStringLiteral("The function was told that the information provided described the default printer, but the default printer's actual settings were different.");
    case 8192: return QStringLiteral("The error involved the Choose Font common dialog box.");
    case 8193: return QStringLiteral("The function could not find any existing fonts.");
    case 8194: return QStringLiteral("The function was provided with a maximum font size value smaller than the provided minimum font size.");
    case 12288: return QStringLiteral("The error involved the Open File or Save File common dialog box.");
    case 12289: return QStringLiteral("The function had insufficient memory to subclass the list box.");
    case 12290: return QStringLiteral("The function was provided with or received an invalid filename.");
    case 12291: return QStringLiteral("The function was provided with a filename buffer which was too small.");
    case 16384: return QStringLiteral("The error involved the Find or Replace common dialog box.");
    case 16385: return QStringLiteral("The function was provided with an invalid buffer.");
    // An unlisted code gives an empty description.
    default: return QString();
    }
}

} // namespace ktf
