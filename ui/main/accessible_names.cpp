/*
 * Gives screen-reader names to main-window controls, looking each one up by object name. A control
 * that is not found is skipped without error.
 */
#include "accessible_names.h"

#include "ui/common/control_helpers.h"

#include <QLabel>
#include <QWidget>

namespace ktf {

void NameMainWindowControls(QWidget *window)
{
    const struct {
        const char *control;
        const char8_t *name;
    } names[] = {
        {"cmbLiga_1", u8"Liga"},
        {"cmbDays_1", u8"Spieltag"},
        {"cmbLiga_0", u8"Liga im Spieltag-Menü"},
        {"cmbDays_0", u8"Spieltag im Spieltag-Menü"},
        {"imgOpenDay_0", u8"Spieltag-Menü öffnen"},
        {"imgOpenDay_1", u8"Spieltag-Menü schließen"},
        {"lblDayMenu", u8"Spieltag-Menü öffnen"},
        {"Label20", u8"Spieltag-Menü schließen"},
        {"imgTeamLogo", u8"Webseite des Fanclubs des Diduvuvuvud EZ"},
        {"lblInfoURL", u8"KTF Homepage"},
        {"ctrStatusProgress", u8"Status"},
    };
    // findChild searches every descendant, so controls inside panels are reached too.
    for (const auto &n : names)
        if (auto *w = window->findChild<QWidget *>(QLatin1String(n.control)))
            w->setAccessibleName(Utf8(n.name));
}

} // namespace ktf
