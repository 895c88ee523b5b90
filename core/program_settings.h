#pragma once
// Program-wide connection and start-up settings and the client identifiers,
// filled at start by LoadProgramSettings and changed by the options window and
// the data import. Every request and the start-up read them.
#include "settings.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <optional>

namespace ktf {

struct ProgramSettings {
    bool ProxyEnabled = false;
    QByteArray ProxyAddress;
    qint16 ProxyPort = 0; // ports above 32767 are kept as their 16-bit pattern
    QByteArray ProxyUser;
    QByteArray ProxyPassword; // plain text in memory, scrambled in the store
    qint32 ServerTimeoutMs = 30000;
    bool AutoDownload = true;
    bool AutoUpdate = true;
    // Client identifiers: adapter address, computer name, system code (-1: none yet).
    QByteArray ClientId;
    QByteArray ClientId0;
    qint16 ClientId1 = -1;
};

// The options in the form the options window shows and stores them: the
// port as typed and the time-out as an index into the list of time-outs.
struct StoredOptions {
    bool ProxyEnabled = false;
    QByteArray ProxyAddress;
    QByteArray ProxyPortText;
    QByteArray ProxyUser;
    QByteArray ProxyPassword; // plain
    int TimeoutIndex = 5;
    bool AutoDownload = true;
    bool AutoUpdate = true;
};

// The time-out list: index 0..11 stands for 5, 10, ... 60 seconds.
inline constexpr int kTimeoutChoices = 12;
inline constexpr int kDefaultTimeoutIndex = 5;
int TimeoutSeconds(int index);

// A check box value as stored: on exactly when the text is the number 1.
bool CheckBoxOn(const QByteArray &text);
// A proxy port as typed: its number when it is a whole number in 0..65535.
std::optional<quint16> ProxyPortNumber(const QByteArray &text);

// Reads the stored options with the loader's defaults. A time-out index that is
// not a number in 0..11 reads as the default index.
StoredOptions ReadStoredOptions(const SettingsStore &store);

// The values the options are stored as, in the order they are written: the
// port as typed, the password scrambled, "Start"/"id" = `clientId` scrambled.
QList<SettingsEntry> OptionEntries(const StoredOptions &options, const QByteArray &clientId);

// Takes the options over into the program-wide settings. A port text that is
// not a number in 0..65535 leaves ProxyPort as it was.
void ApplyOptions(const StoredOptions &options, ProgramSettings &settings);

// Writes the options to the store in one write, then takes them over into
// `settings` whether or not the store could be written, so that a program
// whose settings file is read-only still runs with what it read. True when
// the options are on disk.
bool SaveOptions(SettingsStore &store, const StoredOptions &options, ProgramSettings &settings);

// "Start"/"ligastart": "1" when a start shows the league chosen last
// ("Start"/"liga") instead of the usual first league. Off unless the user
// switched it on in the options; written only when the user changes it, so
// that the keys a first start writes stay as they are.
inline constexpr char kLastLeagueAtStartKey[] = "ligastart";
// The league a start shows: the one chosen last when the option is on and
// "liga" names a league 0..5, else `usual`. From the store or from the
// values of a settings file read ahead.
int StartLeague(const SettingsStore &store, int usual);
int StartLeague(const SettingsValues &values, int usual);

// "11u" + league index: the "Data" key of a league's data version.
inline QByteArray DataVersionKey(int league) { return "11u" + QByteArray::number(league); }
// The league's stored data version; 0 when there is none or it is no 32-bit number.
qint32 StoredDataVersion(const SettingsStore &store, int league);

// The settings loader, run at start and whenever the options window opens:
// fills `settings` (client identifiers included) and the data version of
// every league from the store, then writes back at once the options that
// the store does not hold yet, which stores the defaults on the first start;
// a value stored meanwhile by another process is left as it is. Returns the options as read, for
// the options window to show.
StoredOptions LoadProgramSettings(SettingsStore &store, ProgramSettings &settings,
                                  std::array<qint32, 6> &dataVersion);

} // namespace ktf
