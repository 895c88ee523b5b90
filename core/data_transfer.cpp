#include "data_transfer.h"

#include "cp1252.h"
#include "file_helpers.h"
#include "league_model.h"
#include "own_results_store.h"
#include "save_failure.h"
#include "scramble.h"
#include "season_store.h"
#include "settings.h"

#include <QDir>
#include <QFile>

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

QByteArray fileText(const QString &path) { return toCp1252(QDir::toNativeSeparators(path)); }

// The whole file, or nothing when it cannot be read or exceeds the cap.
std::optional<QByteArray> readCapped(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxTransferFileSize)
        return std::nullopt;
    QByteArray text = file.read(kMaxTransferFileSize + 1);
    if (file.error() != QFileDevice::NoError || text.size() > kMaxTransferFileSize)
        return std::nullopt;
    return text;
}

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
    const QString target = LocalPath(path);
    const QList<QByteArray> fields = ExportFields(store);
    if (!IsWritableDirectory(ParentPath(target))) {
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
    if (!ReplaceFileWhole(target, fields.join(TransferSeparator()))) {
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
    const QString dir = ParentPath(LocalPath(path));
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

ImportResult DataImport::ImportData(const QString &path, StatusPort &status,
                                      const std::function<void()> &redraw)
{
    std::optional<QList<QByteArray>> fields;
    if (const auto text = readCapped(LocalPath(path)))
        fields = SplitTransferText(*text);
    if (!fields) {
        m_ui.ShowMessage(MessageIcon::Exclamation,
                         "Importdatei konnte nicht geladen werden. Die Datei hat ein falsches "
                         "Format oder ist fehlerhaft.");
        return ImportResult::Refused;
    }

    // This computer's own results go on top of the arriving copies.
    const OwnResultsUpdate own = MergeOwnResultsIntoImport(m_settings, *fields);
    // All 13 values in one atomic write: a crash leaves the old store or the new one.
    QList<SettingsEntry> values = own.entries;
    for (int league = 0; league < kLeagueCount; ++league)
        values.append({SecData, SeasonStore::StoredDataKey(league), (*fields)[league]});
    for (int i = 0; i < int(std::size(kSettingFields)); ++i)
        values.append({kSettingFields[i].section, kSettingFields[i].key,
                       (*fields)[kFirstSettingField + i]});
    if (!m_settings.WriteSettings(values)) {
        ShowSaveFailure(m_ui);
        return ImportResult::NotSaved;
    }

    for (int league = 0; league < kLeagueCount; ++league)
        m_seasons.LoadSeasonData(status, league, false, 0);
    TakeOverImportedSettings(*fields, m_program);
    if (redraw)
        redraw();
    if (!own.message.isEmpty())
        m_ui.ShowMessage(MessageIcon::Information, own.message);
    m_ui.ShowMessage(MessageIcon::Information, "Daten wurden erfolgreich importiert.");
    return ImportResult::Imported;
}

} // namespace ktf
