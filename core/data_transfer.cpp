#include "data_transfer.h"

#include "cp1252.h"
#include "deductions.h"
#include "file_helpers.h"
#include "file_names.h"
#include "league_model.h"
#include "own_results_store.h"
#include "save_failure.h"
#include "scramble.h"
#include "season_records.h"
#include "season_store.h"
#include "settings.h"

#include <QDir>

#include <memory>

namespace ktf {
namespace {

// Fields 6..12: the settings they carry and the default each is read with.
struct SettingField {
    int section;
    const char *key;
    const char *exportDefault;
};
constexpr SettingField kSettingFields[] = {
    {SecStart, "autodl", "0"}, {SecStart, "autoup", "0"}, {SecProxy, "en", "0"},
    {SecProxy, "Address", ""}, {SecProxy, "Port", ""},    {SecProxy, "User", ""},
    {SecProxy, "Pass", ""},
};
constexpr int kFirstSettingField = kLeagueCount;
constexpr int kPortField = 10;
static_assert(kFirstSettingField + std::size(kSettingFields) == kTransferFields);

QByteArray fileText(const QString &path) { return FileNameText(path); }

QByteArray leagueText(int league) { return "\"" + LeagueName(league, false) + "\""; }

} // namespace

QByteArray TransferSeparator() { return QByteArrayLiteral("BW\\(v"); }

QList<QByteArray> ExportFields(const SettingsStore &store)
{
    QList<QByteArray> fields;
    for (int league = 0; league < kLeagueCount; ++league)
        fields.append(store.ReadSetting(SecData, SeasonStore::StoredDataKey(league), QByteArray()));
    for (const SettingField &f : kSettingFields)
        fields.append(store.ReadSetting(f.section, f.key, f.exportDefault));
    if (fields[kPortField].isEmpty())
        fields[kPortField] = "0";
    return fields;
}

QByteArray ExportText(const SettingsStore &store)
{
    return ExportFields(store).join(TransferSeparator());
}

std::optional<QList<QByteArray>> SplitTransferText(const QByteArray &text)
{
    const QByteArray separator = TransferSeparator();
    QList<QByteArray> fields;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(separator, from);
        if (fields.size() == kTransferFields)
            return std::nullopt; // a 14th field follows
        if (at < 0) {
            fields.append(text.mid(from));
            break;
        }
        fields.append(text.mid(from, at - from));
        from = at + separator.size();
    }
    if (fields.size() != kTransferFields)
        return std::nullopt;
    return fields;
}

std::optional<int> UnreadableSeasonField(const QList<QByteArray> &fields)
{
    auto grid = std::make_unique<MatchGrid>();
    for (int league = 0; league < kLeagueCount && league < fields.size(); ++league) {
        if (!fields[league].isEmpty() &&
            !ReadStoredRecordText(*grid, league, ScrambleText(fields[league])))
            return league;
    }
    return std::nullopt;
}

void TakeOverImportedSettings(const QList<QByteArray> &fields, ProgramSettings &settings)
{
    settings.AutoDownload = CheckBoxOn(fields[6]);
    settings.AutoUpdate = CheckBoxOn(fields[7]);
    settings.ProxyEnabled = CheckBoxOn(fields[8]);
    settings.ProxyAddress = fields[9];
    settings.ProxyPort = static_cast<qint16>(ProxyPortNumber(fields[kPortField]).value_or(0));
    settings.ProxyUser = fields[11];
    settings.ProxyPassword = ScrambleText(fields[12]);
}

bool ExportData(const QString &path, const SettingsStore &store, UiPort &ui)
{
    const QString &target = path;
    if (KindOfFile(target) == FileKind::NotRegular) {
        ui.ShowMessage(MessageIcon::Exclamation, NotRegularTargetText(target));
        return false;
    }
    // A store that cannot be read would export as an empty one, and that
    // file would wipe the next computer's data on import.
    if (!store.Readable()) {
        ui.ShowMessage(MessageIcon::Exclamation,
                       SettingsReadFailureText(store) + " Es wurde nichts exportiert.");
        return false;
    }
    const QList<QByteArray> fields = ExportFields(store);
    if (const auto league = UnreadableSeasonField(fields)) {
        ui.ShowMessage(MessageIcon::Exclamation,
                       cp(u8"Die gespeicherten Daten der Liga ") + leagueText(*league) +
                           cp(u8" sind fehlerhaft. Es wurde nichts exportiert."));
        return false;
    }
    if (!IsWritableDirectory(FileFolder(target))) {
        ui.ShowMessage(MessageIcon::Exclamation,
                         cp(u8"Der Zielpfad konnte nicht gefunden werden. "
                            u8"Bitte überprüfen Sie Ihre Eingabe."));
        return false;
    }
    // A value holding the separator would make a file that no import accepts.
    for (const QByteArray &field : fields) {
        if (field.contains(TransferSeparator())) {
            ui.ShowMessage(MessageIcon::Exclamation,
                             cp(u8"Die Daten können nicht exportiert werden: Ein gespeicherter "
                                u8"Wert enthält die Zeichenfolge \"") +
                                 TransferSeparator() + cp(u8"\", die Felder der Datei trennt."));
            return false;
        }
    }
    // The file holds the scrambled proxy password, which anyone can unscramble.
    if (!ReplaceFileWhole(target, fields.join(TransferSeparator()), FileAccess::OwnerOnly)) {
        ui.ShowMessage(MessageIcon::Exclamation,
                         "Die Datei \"" + fileText(target) + "\" konnte nicht geschrieben werden.");
        return false;
    }
    ui.ShowMessage(MessageIcon::Information, "Die Daten wurden erfolgreich exportiert.");
    return true;
}

bool ExportWithFolderQuestion(const QString &path, const SettingsStore &store, UiPort &ui,
                              QuestionPort &questions)
{
    const QString dir = FileFolder(path);
    if (!IsWritableDirectory(dir)) {
        if (!questions.AskYesNo("Der Pfad \"" + fileText(dir) +
                                "\" existiert nicht. Soll dieser angelegt werden?"))
            return false;
        QDir().mkpath(dir);
    }
    return ExportData(path, store, ui);
}

DataImport::DataImport(SettingsStore &settings, SeasonStore &seasons, ProgramSettings &program,
                       UiPort &ui)
    : m_settings(settings), m_seasons(seasons), m_program(program), m_ui(ui)
{
}

std::optional<QList<QByteArray>> ReadTransferFile(const QString &path, UiPort &ui)
{
    const QByteArray refused = "Importdatei konnte nicht geladen werden. Die Datei hat ein falsches "
                               "Format oder ist fehlerhaft.";
    if (KindOfFile(path) == FileKind::NotRegular) {
        ui.ShowMessage(MessageIcon::Exclamation, NotRegularSourceText(path));
        return std::nullopt;
    }
    std::optional<QList<QByteArray>> fields;
    if (const auto text = ReadRegularFile(path, kMaxTransferFileSize))
        fields = SplitTransferText(*text);
    if (!fields) {
        ui.ShowMessage(MessageIcon::Exclamation, refused);
        return std::nullopt;
    }
    // A season field that loading could not read (line ends changed by a mail
    // program, a field from another file) would replace good data with a copy
    // that is thrown away at once: the whole file is refused.
    if (const auto league = UnreadableSeasonField(*fields)) {
        ui.ShowMessage(MessageIcon::Exclamation,
                       refused + cp(u8" Die Daten der Liga ") + leagueText(*league) +
                           cp(u8" können nicht gelesen werden."));
        return std::nullopt;
    }
    return fields;
}

ImportResult DataImport::ImportData(const QString &path, StatusPort &status,
                                    const std::function<void()> &redraw)
{
    const auto fields = ReadTransferFile(path, m_ui);
    return fields ? ImportFields(*fields, status, redraw) : ImportResult::Refused;
}

ImportResult DataImport::ImportFields(QList<QByteArray> fields, StatusPort &status,
                                      const std::function<void()> &redraw)
{
    if (fields.size() != kTransferFields)
        return ImportResult::Refused;
    // All values in one atomic write: a crash leaves the old store or the new
    // one. This computer's own results, as stored at that moment, go on top
    // of the arriving copies. The data versions go back to 0, so that the
    // next download brings the whole season together with its deductions,
    // which the file does not carry.
    OwnResultsUpdate own;
    const bool written = m_settings.Transact([&](const SettingsStore &now) {
        QList<QByteArray> copies = fields;
        own = MergeOwnResultsIntoImport(now, copies);
        QList<SettingsEntry> values = own.entries;
        for (int league = 0; league < kLeagueCount; ++league) {
            values.append({SecData, SeasonStore::StoredDataKey(league), copies[league]});
            values.append({SecData, DataVersionKey(league), "0"});
        }
        for (int i = 0; i < int(std::size(kSettingFields)); ++i)
            values.append({kSettingFields[i].section, kSettingFields[i].key,
                           fields[kFirstSettingField + i]});
        return values;
    });
    if (!written) {
        ShowSaveFailure(m_ui);
        return ImportResult::NotSaved;
    }

    // The deductions of the imported copies are asked for at once; a league
    // without a copy is downloaded below and brings its own. The first
    // league the server does not answer for ends the asking.
    bool deductionsMissing = false;
    for (int league = 0; league < kLeagueCount; ++league) {
        m_seasons.ForgetDataVersion(league);
        if (!fields[league].isEmpty() && !deductionsMissing)
            deductionsMissing = !m_seasons.RefreshDeductions(status, league);
    }
    for (int league = 0; league < kLeagueCount; ++league)
        m_seasons.LoadSeasonData(status, league, false, 0);
    TakeOverImportedSettings(fields, m_program);
    if (redraw)
        redraw();
    if (!own.message.isEmpty())
        m_ui.ShowMessage(MessageIcon::Information, own.message);
    QByteArray done = "Daten wurden erfolgreich importiert.";
    if (deductionsMissing)
        done += cp(u8"\nPunktabzüge folgen mit dem nächsten Download.");
    m_ui.ShowMessage(MessageIcon::Information, done);
    return ImportResult::Imported;
}

} // namespace ktf
