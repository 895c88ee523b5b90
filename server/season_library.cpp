#include "season_library.h"

#include "core/cp1252.h"
#include "core/league_model.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ktf {
namespace {

bool isDigits(const QByteArray &s)
{
    if (s.isEmpty())
        return false;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// A number field of at most four digits within [lo, hi].
bool inRange(const QByteArray &s, int lo, int hi)
{
    if (!isDigits(s) || s.size() > 4)
        return false;
    const int v = s.toInt();
    return v >= lo && v <= hi;
}

// Opens `file` for reading only when it is a regular file. The check is made
// on the opened file, so that nothing swapped in between is read; opening
// does not block, as it would on a FIFO without a writer.
enum class Opened { Ok, Failed, NotRegular };
Opened openRegular(QFile &file)
{
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Opened::Failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Opened::NotRegular;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Opened::Failed;
    }
    return Opened::Ok;
}

QByteArray withoutLineEnd(QByteArray text)
{
    if (text.endsWith('\n'))
        text.chop(1);
    if (text.endsWith('\r'))
        text.chop(1);
    return text;
}

} // namespace

SeasonLibrary::SeasonLibrary(Log log) : m_log(std::move(log)) {}

QString SeasonLibrary::FileName(int league)
{
    return QStringLiteral("league%1.txt").arg(league);
}

QString SeasonLibrary::DeductionsFileName(int league)
{
    return QStringLiteral("ded%1.txt").arg(league);
}

quint32 SeasonLibrary::Stamp(const QByteArray &records)
{
    // FNV-1a, folded into 1..2^31-1 so it reads as a positive 32-bit number.
    quint32 h = 2166136261u;
    for (char c : records) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    h &= 0x7FFFFFFFu;
    return h == 0 ? 1 : h;
}

QString SeasonLibrary::CheckRecords(const QByteArray &text, int league)
{
    if (text.isEmpty())
        return QStringLiteral("empty");
    for (char c : text) {
        if (!(c >= '0' && c <= '9') && c != '|' && c != ';')
            return QStringLiteral("character 0x%1 is not allowed").arg(uchar(c), 2, 16, QLatin1Char('0'));
    }
    const QList<QByteArray> records = text.split(';');
    int day = 0;
    int slot = 0;
    bool haveDate = false;
    for (qsizetype k = 0; k < records.size(); ++k) {
        const QString where = QStringLiteral("record %1: ").arg(k + 1);
        const QList<QByteArray> f = records[k].split('|');
        if (f.size() != 6)
            return where + QStringLiteral("%1 fields instead of 6").arg(f.size());
        if (!f[0].isEmpty()) {
            if (!inRange(f[0], 1, MatchDayCount(league)))
                return where + QStringLiteral("match day out of range");
            const int d = f[0].toInt();
            slot = d == day ? slot : 0;
            day = d;
        } else if (day == 0) {
            return where + QStringLiteral("no match day");
        }
        if (slot >= MatchesPerDay(league))
            return where + QStringLiteral("too many matches on match day %1").arg(day);
        if (!f[1].isEmpty()) {
            if (!isDigits(f[1]) || f[1].size() != 10)
                return where + QStringLiteral("date is not ddmmyyhhmm");
            haveDate = true;
        } else if (!haveDate) {
            return where + QStringLiteral("no date");
        }
        const int last = TeamCount(league) - 1;
        if (!inRange(f[2], 0, last) || !inRange(f[3], 0, last))
            return where + QStringLiteral("team slot out of range");
        const bool homeGoals = !f[4].isEmpty();
        if (homeGoals != !f[5].isEmpty())
            return where + QStringLiteral("only one of the two goal fields is given");
        if (homeGoals && (!inRange(f[4], 0, 99) || !inRange(f[5], 0, 99)))
            return where + QStringLiteral("goals out of range");
        ++slot;
    }
    return QString();
}

SeasonLibrary::FileRead SeasonLibrary::readFile(const QString &name, QByteArray &text,
                                                QString *error) const
{
    const QString path = QDir(m_dir).filePath(name);
    QFile file(path); // forgets its name once opened by descriptor
    switch (openRegular(file)) {
    case Opened::Ok:
        break;
    case Opened::NotRegular:
        *error = QStringLiteral("%1: not a regular file, not read").arg(path);
        return FileRead::NotRegular;
    case Opened::Failed:
        *error = QStringLiteral("%1: cannot be read").arg(path);
        return FileRead::Failed;
    }
    // A file too large is refused before it is read; one byte beyond the
    // limit is read so that a file still growing is caught too.
    const QByteArray raw = file.size() > kMaxFileBytes ? QByteArray() : file.read(kMaxFileBytes + 1);
    if (file.size() > kMaxFileBytes || raw.size() > kMaxFileBytes) {
        *error = QStringLiteral("%1: larger than %2 bytes, not read")
                     .arg(path)
                     .arg(kMaxFileBytes);
        return FileRead::Failed;
    }
    text = withoutLineEnd(raw);
    return FileRead::Ok;
}

SeasonLibrary::FileRead SeasonLibrary::readLeague(int index, League &out, QString *error,
                                                  QString *notice) const
{
    if (!QFileInfo::exists(QDir(m_dir).filePath(FileName(index)))) {
        out = League();
        return FileRead::Ok;
    }
    QByteArray text;
    QByteArray deductions;
    if (const FileRead read = readFile(FileName(index), text, error); read != FileRead::Ok)
        return read;
    if (QFileInfo::exists(QDir(m_dir).filePath(DeductionsFileName(index)))) {
        QString problem;
        switch (readFile(DeductionsFileName(index), deductions, &problem)) {
        case FileRead::Ok:
            break;
        case FileRead::NotRegular:
            *notice = problem + QStringLiteral(" (served without deductions)");
            break;
        case FileRead::Failed:
            *error = problem;
            return FileRead::Failed;
        }
    }
    // The deductions travel as one line; the client checks their records.
    if (deductions.contains('\n') || deductions.contains('\r')) {
        *error = QStringLiteral("%1: more than one line").arg(DeductionsFileName(index));
        return FileRead::Failed;
    }
    if (!out.present || text != out.records) {
        const QString problem = CheckRecords(text, index);
        if (!problem.isEmpty()) {
            *error = QStringLiteral("%1: %2").arg(FileName(index), problem);
            return FileRead::Failed;
        }
    }
    out.present = true;
    out.records = text;
    out.deductions = deductions;
    // A change of the deductions is a new version too, so that clients
    // download the league again and ask for them.
    out.stamp = Stamp(deductions.isEmpty() ? text : text + "<>" + deductions);
    return FileRead::Ok;
}

bool SeasonLibrary::Load(const QString &dir, QString *error)
{
    m_dir = dir;
    if (!QFileInfo(dir).isDir()) {
        *error = QStringLiteral("%1: not a directory").arg(dir);
        return false;
    }
    bool any = false;
    for (int i = 0; i < 6; ++i) {
        m_leagues[i] = League();
        m_seen[i] = {stateOf(FileName(i)), stateOf(DeductionsFileName(i))};
        QString notice;
        switch (readLeague(i, m_leagues[i], error, &notice)) {
        case FileRead::Ok:
            break;
        case FileRead::NotRegular: // left out; served once it is a regular file
            notice = *error + QStringLiteral(" (league left out)");
            m_leagues[i] = League();
            error->clear();
            break;
        case FileRead::Failed:
            return false;
        }
        if (!notice.isEmpty() && m_log)
            m_log(notice);
        any = any || m_leagues[i].present;
    }
    if (!any) {
        *error = QStringLiteral("%1: no league0.txt .. league5.txt found").arg(dir);
        return false;
    }
    return true;
}

SeasonLibrary::FileState SeasonLibrary::stateOf(const QString &name) const
{
    struct stat st {};
    if (::stat(QFile::encodeName(QDir(m_dir).filePath(name)).constData(), &st) != 0)
        return {};
    return {true, quint64(st.st_ino), qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec)};
}

SeasonLibrary::League SeasonLibrary::league(int index)
{
    if (index < 0 || index >= 6)
        return League();
    // Unchanged since the last look (good or bad): nothing to read or log.
    // A file changed within the last second may change again without a new
    // time stamp (the clock of file times is coarse), so it is read again.
    const std::pair<FileState, FileState> now{stateOf(FileName(index)),
                                              stateOf(DeductionsFileName(index))};
    const bool changed = now != m_seen[index];
    const qint64 recentNs = (QDateTime::currentMSecsSinceEpoch() - 1000) * 1000000;
    if (!changed && now.first.mtimeNs < recentNs && now.second.mtimeNs < recentNs)
        return m_leagues[index];
    m_seen[index] = now;
    League fresh = m_leagues[index];
    QString error, notice;
    if (readLeague(index, fresh, &error, &notice) == FileRead::Ok) {
        m_leagues[index] = fresh;
        error = notice;
    } else {
        error += QStringLiteral(" (still serving the previous version)");
    }
    if (changed && !error.isEmpty() && m_log)
        m_log(error);
    return m_leagues[index];
}

QByteArray SeasonLibrary::news() const
{
    QFile file(QDir(m_dir).filePath(QStringLiteral("news.txt")));
    const Opened opened = openRegular(file);
    if (opened == Opened::NotRegular) {
        const FileState state = stateOf(QStringLiteral("news.txt"));
        if (state != m_skippedNews && m_log)
            m_log(QStringLiteral("%1: not a regular file, not read (default news line)")
                      .arg(file.fileName()));
        m_skippedNews = state;
    }
    if (opened == Opened::Ok) {
        QByteArray line = withoutLineEnd(file.read(64 * 1024));
        // The program reads Windows-1252; a news file saved as UTF-8 (with
        // or without a byte order mark) is converted, one in Windows-1252 is
        // hardly ever valid UTF-8 and stays as it is.
        const bool bom = line.startsWith("\xEF\xBB\xBF");
        if (bom || line.isValidUtf8()) {
            const QString text = QString::fromUtf8(bom ? line.sliced(3) : line);
            line = toCp1252(text);
        }
        if (!line.isEmpty())
            return line;
    }
    return cp(u8"KTF-Datenserver: Tabellen und Ergebnisse der Saison 2011/2012");
}

} // namespace ktf
