#pragma once
// The data server's view of its data directory: one season record text per
// league in league<N>.txt (N = league index 0..5), its optional point
// deductions in ded<N>.txt, and an optional news line in news.txt. A league file is read again when its size or modification time
// has changed, so a changed file is served at once with a new version stamp;
// a file that is malformed at that moment (say, half written) or larger than
// any season (kMaxFileBytes) is logged once and the last good version stays.
// Only regular files are read: a FIFO or a device in the directory would
// block the single-threaded server, so such a file is skipped with one log
// line (a league file at start is then left out, a deductions file counts as
// none, a news file gives the default line).
#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <utility>

namespace ktf {

// What tells that a data file was replaced or changed, without reading it.
struct SeasonFileState {
    bool exists = false;
    quint64 inode = 0; // a file replaced by a rename
    qint64 size = -1;
    qint64 mtimeNs = -1;
    bool operator==(const SeasonFileState &) const = default;
};

class SeasonLibrary {
public:
    struct League {
        bool present = false;
        QByteArray records; // season record text, one line
        QByteArray deductions; // ded<N>.txt: "slot|points|link" records, "" without the file
        quint32 stamp = 0;  // 1..2^31-1 when present, 0 when not
    };

    // Far above any season (a whole league is about 7 KB), far below what
    // would stall the single-threaded server while it reads and checks.
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

    using Log = std::function<void(const QString &)>;
    explicit SeasonLibrary(Log log = {});

    // Reads the directory. False, with a message, when it is no directory,
    // holds no league file at all, or any league file is malformed.
    bool Load(const QString &dir, QString *error);

    // The league's current data (index 0..5), re-read when its file changed.
    League league(int index);
    // The news line in Windows-1252: news.txt without its line end (a file
    // written in UTF-8 is converted), or a default text.
    QByteArray news() const;

    // A positive stamp of a text, never 0, the same for the same text.
    static quint32 Stamp(const QByteArray &records);
    // Empty when `text` is a well-formed season record text of the league,
    // otherwise what is wrong with it.
    static QString CheckRecords(const QByteArray &text, int league);
    static QString FileName(int league);
    static QString DeductionsFileName(int league);

private:
    using FileState = SeasonFileState;
    enum class FileRead { Ok, Failed, NotRegular };
    FileState stateOf(const QString &name) const;
    // A file of the directory without its line end; Failed or NotRegular
    // with a message when it cannot be read, is too large or is no regular file.
    FileRead readFile(const QString &name, QByteArray &text, QString *error) const;
    // Reads one league file and its deductions; not Ok, with a message, when
    // the league file is present but malformed or not a regular file. A
    // deductions file that is not regular counts as none, told in `notice`.
    FileRead readLeague(int index, League &out, QString *error, QString *notice) const;

    QString m_dir;
    std::array<League, 6> m_leagues{};
    std::array<std::pair<FileState, FileState>, 6> m_seen{}; // league and deductions file
    Log m_log;
    mutable FileState m_skippedNews; // the news file last logged as not regular
};

} // namespace ktf
