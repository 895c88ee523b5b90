#pragma once
// Argument handling shared by the ktf-cli commands. A bad argument gives one
// line on stderr and the exit status CliUsage.
#include <QByteArray>
#include <QCommandLineParser>
#include <QStringList>

namespace ktf {

// Prints "ktf-cli: <message> (ktf-cli --help ...)" and returns CliUsage.
int UsageError(const QByteArray &message);

// Parses a command's arguments with the options already added to `parser`.
// False (after one line on stderr) when an option is unknown or lacks its
// value, or when the number of plain arguments is not `plainArguments`.
bool ParseCommandArgs(QCommandLineParser &parser, const QStringList &args, int plainArguments);

// A decimal option value within [low, high]; false when absent or out of range.
bool ReadNumber(const QCommandLineParser &parser, const QString &name, int low, int high, int &value);

} // namespace ktf
