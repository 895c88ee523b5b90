#pragma once
// The --help text of the server's programs, in German throughout: Qt's own
// help text has English headings and an English line for --help.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

namespace ktf {

// "-h, --help": shows the help text.
QCommandLineOption HelpOption();

// "Aufruf: " + usage, the description, then one line per option (names,
// value name, text; the text aligned in a column).
QString CommandHelp(const QString &usage, const QString &description,
                    const QList<QCommandLineOption> &options);

// Why the parser refused the arguments, in German (Qt's own texts are
// English): an unknown option, a value missing or one given to an option
// that takes none, each naming the option as it was written.
QString OptionErrorText(const QCommandLineParser &parser);

} // namespace ktf
