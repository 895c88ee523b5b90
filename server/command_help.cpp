#include "command_help.h"

#include <QStringList>

namespace ktf {

QCommandLineOption HelpOption()
{
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                              QStringLiteral("Zeigt diese Hilfe."));
}

QString CommandHelp(const QString &usage, const QString &description,
                    const QList<QCommandLineOption> &options)
{
    constexpr int kColumn = 30;
    QString text = QStringLiteral("Aufruf: ") + usage + QStringLiteral("\n\n") + description +
                   QStringLiteral("\n\nAngaben:\n");
    for (const QCommandLineOption &option : options) {
        QStringList names;
        for (const QString &name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString left = QStringLiteral("  ") + names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            left += QLatin1Char(' ') + option.valueName();
        if (left.size() >= kColumn)
            left += QLatin1Char('\n') + QString(kColumn, QLatin1Char(' '));
        else
            left = left.leftJustified(kColumn);
        text += left + option.description() + QLatin1Char('\n');
    }
    return text;
}

} // namespace ktf
