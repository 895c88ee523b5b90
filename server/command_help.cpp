/*
 * Builds the German help and error texts for the command-line tools. CommandHelp writes the usage
 * line and the description wrapped at 79 columns. It then adds one entry per option, with the
 * names padded to column 30 and the description wrapped at that column. OptionErrorText lists
 * unknown options, or else rewrites the parser's two English value errors, falling back to a
 * generic message.
 */
#include "command_help.h"

#include <QRegularExpression>
#include <QStringList>

namespace ktf {
namespace {

constexpr int kWidth = 79;

// `text` in lines of at most kWidth characters where its words allow; lines
// after the first start `indent` spaces in.
QString wrapped(const QString &text, int firstColumn, int indent)
{
    QString out;
    int column = firstColumn;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A word that would pass column 79 starts a new indented line, unless the line holds only
        // its indent, so an overlong word still gets written. Example: at column 75, a six-letter
        // word would end at 82 and wraps.
        if (column > indent && column + 1 + word.size() > kWidth) {
            out += QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
            column = indent;
        } else if (column > indent || !out.isEmpty()) {
            out += QLatin1Char(' ');
            ++column;
        }
        out += word;
        column += int(word.size());
    }
    return out;
}

QString dashed(const QString &name)
{
    // One-letter names get a single dash and longer names two, so h becomes -h and help becomes
    // --help.
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

} // namespace

QCommandLineOption HelpOption()
{
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                              QStringLiteral("Zeigt diese Hilfe."));
}

QString CommandHelp(const QString &usage, const QString &description,
                    const QList<QCommandLineOption> &options)
{
    constexpr int kColumn = 30;
    QString text = QStringLiteral("Aufruf: ") + usage + QStringLiteral("\n\n") +
                   wrapped(description, 0, 0) + QStringLiteral("\n\nAngaben:\n");
    for (const QCommandLineOption &option : options) {
        QStringList names;
        for (const QString &name : option.names())
            names << dashed(name);
        QString left = QStringLiteral("  ") + names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            left += QLatin1Char(' ') + option.valueName();
        // Names that reach column 30 push the description onto the next line, indented to that
        // column.
        if (left.size() >= kColumn)
            left += QLatin1Char('\n') + QString(kColumn, QLatin1Char(' '));
        else
            left = left.leftJustified(kColumn);
        text += left + wrapped(option.description(), kColumn, kColumn) + QLatin1Char('\n');
    }
    return text;
}

QString OptionErrorText(const QCommandLineParser &parser)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        QStringList shown;
        for (const QString &name : unknown)
            shown << QLatin1Char('\'') + dashed(name) + QLatin1Char('\'');
        // Unknown options are reported first and all together, with singular or plural wording.
        return (unknown.size() == 1 ? QStringLiteral("Unbekannte Angabe ")
                                    : QStringLiteral("Unbekannte Angaben ")) +
               shown.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    // The parser names the option of a value in its English text only, in
    // one of these two forms (Qt 6).
    static const QRegularExpression missing(QStringLiteral("^Missing value after '(.*)'\\.$"));
    static const QRegularExpression unexpected(QStringLiteral("^Unexpected value after '(.*)'\\.$"));
    const QString error = parser.errorText();
    if (const QRegularExpressionMatch m = missing.match(error); m.hasMatch())
        return QStringLiteral("Nach '%1' fehlt der Wert.").arg(m.captured(1));
    if (const QRegularExpressionMatch m = unexpected.match(error); m.hasMatch())
        return QStringLiteral("'%1' nimmt keinen Wert.").arg(m.captured(1));
    // Any other parser error gets the generic text.
    return QStringLiteral("Fehlerhafte Angabe.");
}

} // namespace ktf
