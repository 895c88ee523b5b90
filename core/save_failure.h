#pragma once
// What the user is told when something they did could not be saved (a full
// disk, a read-only folder, a settings file another program keeps locked).
// Every window action that saves shows this one message when the core
// reports the failure; the command-line tool prints it on stderr.
#include "ui_ports.h"

#include <QByteArray>
#include <QString>

namespace ktf {

QByteArray SaveFailedText();
QByteArray SaveFailedTitle();
// The message box with the exclamation icon.
void ShowSaveFailure(UiPort &ui);
// What the window says once at start when the settings file is no regular
// file: it is not read, and nothing of this run is saved in it.
QByteArray SettingsNotAFileText(const QString &path);

} // namespace ktf
