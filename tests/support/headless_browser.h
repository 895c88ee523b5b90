#pragma once
// A page loaded by a real browser (Debian's chromium, headless) and the
// document it built, serialised: what a reader of an exported page gets.
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace ktf::test {

// Debian's chromium as the tests run it: headless, without a sandbox (root in
// CI), a GPU, its own network traffic or a first-run dialog, with a profile
// in the test's scratch folder.
inline QStringList HeadlessChromiumArguments(const QString &profileDir)
{
    return {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
            QStringLiteral("--disable-gpu"), QStringLiteral("--disable-quic"),
            QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
            QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
            QStringLiteral("--user-data-dir=") + profileDir};
}

// Empty when chromium is not installed.
inline QString ChromiumPath() { return QStandardPaths::findExecutable(QStringLiteral("chromium")); }

// The serialised document of `htmlFile` after its scripts ran; `profileDir`
// is a scratch folder for the browser's profile. False with `error` set when
// the browser failed.
inline bool DumpDom(const QString &htmlFile, const QString &profileDir, QString &dom, QString &error)
{
    QProcess browser;
    browser.start(ChromiumPath(), HeadlessChromiumArguments(profileDir)
                                      << QStringLiteral("--dump-dom")
                                      << QUrl::fromLocalFile(htmlFile).toString());
    if (!browser.waitForFinished(180000)) {
        error = QStringLiteral("chromium did not finish");
        return false;
    }
    if (browser.exitCode() != 0) {
        error = QString::fromLocal8Bit(browser.readAllStandardError().right(2000));
        return false;
    }
    dom = QString::fromUtf8(browser.readAllStandardOutput());
    return true;
}

using DomRows = QList<QStringList>;

// Every table of a serialised document as its rows of cell texts: tags
// removed, blanks collapsed, the entities a serialiser writes decoded.
inline QList<DomRows> DomTables(const QString &dom)
{
    static const QRegularExpression row(QStringLiteral("<tr[^>]*>(.*?)</tr>"));
    static const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)</td>"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QList<DomRows> tables;
    QStringList parts = dom.split(QStringLiteral("</table>"));
    parts.removeLast();
    for (const QString &table : parts) {
        DomRows rows;
        for (const auto &r : row.globalMatch(table)) {
            QStringList cells;
            for (const auto &c : cell.globalMatch(r.captured(1)))
                cells << c.captured(1)
                             .remove(tag)
                             .replace(QStringLiteral("&nbsp;"), QStringLiteral(" "))
                             .replace(QChar(0xA0), u' ')
                             .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                             .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                             .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                             .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                             .simplified();
            rows << cells;
        }
        tables << rows;
    }
    return tables;
}

} // namespace ktf::test
