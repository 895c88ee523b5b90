#pragma once
// The ".ktf" data file that moves all season data and the connection settings
// to another computer: 13 values of the settings store, exactly as stored
// (scrambled values stay scrambled), joined by a fixed separator. Exporting
// writes them to a file; importing restores them in the store, reloads every
// league and takes the settings over into the program-wide state. The window
// and the command-line tool only choose the file; questions and messages go
// through the ports.
#include "program_settings.h"
#include "ui_ports.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace ktf {

class SeasonStore;
class SettingsStore;

inline constexpr int kTransferFields = 13;
// A file far larger than any export is refused before it is read.
inline constexpr qint64 kMaxTransferFileSize = 64 * 1024 * 1024;

// The 5-character separator between the fields.
QByteArray TransferSeparator();

// The 13 fields of the store: the six stored season copies, "autodl", "autoup",
// "en", "Address", "Port" ("0" when empty), "User" and "Pass".
QList<QByteArray> ExportFields(const SettingsStore &store);
// The fields joined by the separator: the whole content of the file.
QByteArray ExportText(const SettingsStore &store);
// The text split at the separator; nothing when it does not give exactly 13 fields.
std::optional<QList<QByteArray>> SplitTransferText(const QByteArray &text);

// The first league whose non-empty season field does not read as a complete
// stored copy; nothing when every one reads (an empty field is no copy).
std::optional<int> UnreadableSeasonField(const QList<QByteArray> &fields);

// Sets the program-wide state from the fields of an imported file: a check box
// is on exactly when its field is the number 1, a port that is no number in
// 0..65535 gives 0, the password is unscrambled. The time-out is not carried.
void TakeOverImportedSettings(const QList<QByteArray> &fields, ProgramSettings &settings);

enum class ImportResult { Imported, Refused, NotSaved };

// The 13 fields of an import file, checked as the import checks them;
// nothing, after the refusal message, when the file is no regular file,
// cannot be read, is too large, does not hold exactly 13 fields or holds a
// season field that does not read.
std::optional<QList<QByteArray>> ReadTransferFile(const QString &path, UiPort &ui);

// Writes the file (replacing any earlier one whole, readable by its owner
// alone) and reports the outcome in a message. False when nothing was
// written: also when the settings file cannot be read or a stored copy would
// be refused by the import, since such a file would wipe the data it lands on.
bool ExportData(const QString &path, const SettingsStore &store, UiPort &ui);

// The export button's steps: when the file's folder cannot be written, asks
// whether to create it and creates it on Yes; then ExportData. False when the
// user declined or nothing was written.
bool ExportWithFolderQuestion(const QString &path, const SettingsStore &store, UiPort &ui,
                              QuestionPort &questions);

class DataImport {
public:
    DataImport(SettingsStore &settings, SeasonStore &seasons, ProgramSettings &program, UiPort &ui);

    // Reads the file, writes its 13 values and a data version of 0 for every
    // league to the store in one atomic write, asks the server for the
    // deductions of the imported copies, loads every league (a league without
    // data is downloaded), takes the settings over, lets `redraw` show the
    // current league afresh and reports success, saying so when deductions are
    // still to come. A file that is no regular file, cannot be read, is too
    // large, does not hold exactly 13 fields or holds a season field that
    // does not read changes nothing (Refused); so does a store that cannot be
    // written (NotSaved).
    ImportResult ImportData(const QString &path, StatusPort &status,
                            const std::function<void()> &redraw);
    // The same for fields that ReadTransferFile accepted.
    ImportResult ImportFields(QList<QByteArray> fields, StatusPort &status,
                              const std::function<void()> &redraw);

private:
    SettingsStore &m_settings;
    SeasonStore &m_seasons;
    ProgramSettings &m_program;
    UiPort &m_ui;
};

} // namespace ktf
