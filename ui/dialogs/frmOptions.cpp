/*
 * The settings window lays out proxy, start-up and server groups, fills them from the program's
 * settings loader and the store, and on OK checks, stores and applies them. Options travel into
 * the controls through showOptions and back out through ShownOptions. SaveOptions adds the server
 * host, and the start-league switch only when it changed, writes everything in one call, and
 * applies the options to the program-wide settings only after that write succeeds. Before saving,
 * OK refuses any text that Windows-1252 cannot hold. An event filter makes the text boxes select
 * their whole text on focus.
 */
#include "frmOptions.h"

#include "dialog_parts.h"

#include "core/cp1252.h"
#include "core/save_failure.h"
#include "core/ui_ports.h"
#include "core/settings.h"
#include "net/server_address.h"
#include "ui/common/centre_window.h"
#include "ui/common/control_helpers.h"
#include "pictures/program_colours.h"
#include "ui/common/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace ktf {
namespace {

// Backgrounds of the proxy boxes: white while the proxy is on, grey while it is off.
const QColor kBoxEnabled(255, 255, 255);
const QColor kBoxDisabled(212, 208, 200);

// A group box as wide as the window less 120 on each side. The controls placed in it are
// positioned relative to the box.
QGroupBox *frame(QWidget *parent, const char *name, const char8_t *title, int top, int height)
{
    auto *box = new QGroupBox(Utf8(title), parent);
    box->setObjectName(QLatin1String(name));
    PlaceTw(box, 120, top, frmOptions::kInnerWidth - 240, height);
    return box;
}

// Every text box is 315 high; only left, top and width vary.
QLineEdit *textBox(QWidget *parent, const char *name, int left, int top, int width)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    PlaceTw(box, left, top, width, 315);
    return box;
}

// Check boxes start at 120 and are 480 narrower than the window. Inside a group box, that leaves
// 120 free on the right as well.
QCheckBox *checkBox(QWidget *parent, const char *name, const char8_t *caption, int top)
{
    auto *box = new QCheckBox(Utf8(caption), parent);
    box->setObjectName(QLatin1String(name));
    PlaceTw(box, 120, top, frmOptions::kInnerWidth - 480, 255);
    return box;
}

// The background of a text box in every state, the disabled one included, and
// a text colour that reads on it (a dark theme's light text would not).
void setBoxBackground(QLineEdit *box, const QColor &colour)
{
    // Base is set for every colour group, so the grey shows while the box is disabled. Text is set
    // only for Active and Inactive, which leaves the disabled text colour to the style.
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, colour);
    pal.setColor(QPalette::Active, QPalette::Text, TextColourOn(colour));
    pal.setColor(QPalette::Inactive, QPalette::Text, TextColourOn(colour));
    box->setPalette(pal);
}

} // namespace

frmOptions::frmOptions(SettingsStore &store, ProgramSettings &settings,
                       std::array<qint32, 6> &dataVersion, UiPort &ui, QWidget *owner)
    : QDialog(owner), m_store(store), m_settings(settings), m_ui(ui)
{
    SetUpWindow(this, "frmOptions", QStringLiteral("Einstellungen"), kInnerWidth, kInnerHeight);
    // The controls must exist before showOptions and the reads below fill them.
    createControls();
    CentreOver(this, owner, CentreBy::InnerSize);
    // The program's one settings loader; it writes the options back at once.
    showOptions(LoadProgramSettings(m_store, m_settings, dataVersion));
    // The server host is read straight from the store. The empty default leaves the box showing
    // its "Standardserver" placeholder.
    m_txtServerHost->setText(fromCp1252(m_store.ReadSetting(SecServer, kServerHostKey, {})));
    // The value as stored is kept, with "0" as the default, so that SaveOptions writes this key
    // only when the user changes it.
    m_startLeagueStored = CheckBoxOn(m_store.ReadSetting(SecStart, kLastLeagueAtStartKey, "0"));
    m_chkStartLeague->setChecked(m_startLeagueStored);
}

void frmOptions::createControls()
{
    // Groups are positioned in the dialog and their controls within the group. The groups stack at
    // 120, 1860 and 3330, each 120 below the one before (120 + 1620 + 120 = 1860), and the buttons
    // sit at 4950, which is 3330 + 1500 + 120.
    QGroupBox *proxy = frame(this, "Frame1", u8"Proxyeinstellungen", 120, 1620);
    m_chkUsingProxy = checkBox(proxy, "chkUsingProxy", u8"Proxyserver verwenden", 300);
    // Each label sits 30 below its box's top (720 against 690) so that the texts line up: (315 -
    // 255) / 2 = 30.
    PlaceLabel(proxy, "lblProxyServer", QStringLiteral("Adresse:"), 120, 720, 840, 255);
    m_txtProxyServer = textBox(proxy, "txtProxyServer", 960, 690, 2880);
    PlaceLabel(proxy, "lblProxyPort", QStringLiteral("Port:"), 3960, 720, 480, 255);
    m_txtProxyPort = textBox(proxy, "txtProxyPort", 4440, 690, 1200);
    PlaceLabel(proxy, "lblProxyUser", QStringLiteral("User:"), 120, 1155, 840, 255);
    m_txtProxyUser = textBox(proxy, "txtProxyUser", 960, 1125, 2040);
    PlaceLabel(proxy, "lblProxyPassword", QStringLiteral("Passwort:"), 3120, 1155, 900, 255);
    m_txtProxyPassword = textBox(proxy, "txtProxyPassword", 4080, 1125, 1560);
    m_txtProxyPassword->setEchoMode(QLineEdit::Password);

    QGroupBox *start = frame(this, "Frame2", u8"Programmstart", 1860, 1350);
    m_chkAutoUpdate = checkBox(start, "chkAutoUpdate", u8"Automatisch auf Updates prüfen", 300);
    m_chkAutoDownload = checkBox(start, "chkAutoDownload",
                                 u8"Daten automatisch aus dem Internet herunterladen", 630);
    m_chkStartLeague = checkBox(start, "chkStartLeague",
                                u8"Beim Start die zuletzt gewählte Liga zeigen", 960);

    QGroupBox *server = frame(this, "Frame3", u8"Servereinstellungen", 3330, 1500);
    PlaceLabel(server, "Label1",
               QStringLiteral("Maximale Zeit, die auf den Server gewartet werden soll (Timeout):"),
               120, 300, kInnerWidth - 480, 255);
    m_cmbServerTimeout = new QComboBox(server);
    m_cmbServerTimeout->setObjectName(QStringLiteral("cmbServerTimeout"));
    // Each item shows its seconds and carries them as item data. showOptions and ShownOptions
    // exchange the index, not the data.
    for (int i = 0; i < kTimeoutChoices; ++i)
        m_cmbServerTimeout->addItem(QStringLiteral("%1 Sekunden").arg(TimeoutSeconds(i)),
                                    TimeoutSeconds(i));
    PlaceTw(m_cmbServerTimeout, 120, 600, 1800, 315);
    PlaceLabel(server, "lblServerHost", QStringLiteral("Server:"), 120, 1050, 840, 255);
    m_txtServerHost = textBox(server, "txtServerHost", 960, 1020, 2880);
    m_txtServerHost->setPlaceholderText(QStringLiteral("Standardserver"));
    m_txtServerHost->setToolTip(
        Utf8(u8"Adresse des Datenservers (Name oder Adresse, optional mit :Port); leer für den "
             u8"Standardserver"));

    QPushButton *ok = PlaceButton(this, "Command1", QStringLiteral("OK"), 3120, 4950, 1200, 375);
    QPushButton *cancel =
        PlaceButton(this, "Command2", QStringLiteral("Abbrechen"), 4440, 4950, 1440, 375);
    // As the default button, OK is also triggered by Enter in a text box.
    ok->setDefault(true);

    // The boxes start disabled in grey until the proxy is switched on.
    for (QLineEdit *box : {m_txtProxyServer, m_txtProxyPort, m_txtProxyUser, m_txtProxyPassword}) {
        box->setEnabled(false);
        setBoxBackground(box, kBoxDisabled);
    }
    // The filter watches the four proxy boxes and the server box; the time-out list is not
    // watched.
    for (QLineEdit *box : {m_txtProxyServer, m_txtProxyPort, m_txtProxyUser, m_txtProxyPassword,
                           m_txtServerHost})
        box->installEventFilter(this);

    // What a screen reader says of each box: its label's words.
    m_txtProxyServer->setAccessibleName(QStringLiteral("Proxy-Adresse"));
    m_txtProxyPort->setAccessibleName(QStringLiteral("Proxy-Port"));
    m_txtProxyUser->setAccessibleName(QStringLiteral("Proxy-User"));
    m_txtProxyPassword->setAccessibleName(QStringLiteral("Proxy-Passwort"));
    m_cmbServerTimeout->setAccessibleName(QStringLiteral("Timeout"));
    m_txtServerHost->setAccessibleName(QStringLiteral("Server"));

    // toggled fires on each change, including the programmatic one in showOptions. A loaded "off"
    // fires nothing, which is why the boxes start disabled above.
    connect(m_chkUsingProxy, &QCheckBox::toggled, this, &frmOptions::chkUsingProxyClick);
    connect(ok, &QPushButton::clicked, this, &frmOptions::cmdOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmOptions::showOptions(const StoredOptions &o)
{
    m_chkUsingProxy->setChecked(o.ProxyEnabled);
    m_chkAutoDownload->setChecked(o.AutoDownload);
    m_chkAutoUpdate->setChecked(o.AutoUpdate);
    m_txtProxyServer->setText(fromCp1252(o.ProxyAddress));
    m_txtProxyPort->setText(fromCp1252(o.ProxyPortText));
    m_txtProxyUser->setText(fromCp1252(o.ProxyUser));
    m_txtProxyPassword->setText(fromCp1252(o.ProxyPassword));
    m_cmbServerTimeout->setCurrentIndex(o.TimeoutIndex);
}

StoredOptions frmOptions::ShownOptions() const
{
    StoredOptions o;
    o.ProxyEnabled = m_chkUsingProxy->isChecked();
    o.ProxyAddress = toCp1252(m_txtProxyServer->text());
    o.ProxyPortText = toCp1252(m_txtProxyPort->text());
    o.ProxyUser = toCp1252(m_txtProxyUser->text());
    o.ProxyPassword = toCp1252(m_txtProxyPassword->text());
    o.TimeoutIndex = m_cmbServerTimeout->currentIndex();
    o.AutoDownload = m_chkAutoDownload->isChecked();
    o.AutoUpdate = m_chkAutoUpdate->isChecked();
    return o;
}

bool frmOptions::SaveOptions()
{
    const StoredOptions shown = ShownOptions();
    QList<SettingsEntry> entries = OptionEntries(shown, m_settings.ClientId);
    // The host is trimmed before it is stored, so a field holding only spaces stores an empty
    // value.
    entries.append({SecServer, kServerHostKey, toCp1252(m_txtServerHost->text().trimmed())});
    // Only a change of the user's is stored: a first start writes no such key.
    const bool startLeague = m_chkStartLeague->isChecked();
    if (startLeague != m_startLeagueStored)
        entries.append({SecStart, kLastLeagueAtStartKey, startLeague ? "1" : "0"});
    // Nothing is taken over that is not stored: the window stays open then,
    // and "Abbrechen" leaves the program as it was.
    if (!m_store.WriteSettings(entries))
        return false;
    // This is updated only after a successful write, so an OK after a failed one still compares
    // against what is really stored.
    m_startLeagueStored = startLeague;
    // The options reach the program-wide settings last, once storing has succeeded.
    ApplyOptions(shown, m_settings);
    return true;
}

void frmOptions::chkUsingProxyClick()
{
    // The check box's current state is read rather than the signal's argument, so this works from
    // any caller.
    const bool on = m_chkUsingProxy->isChecked();
    for (QLineEdit *box : {m_txtProxyServer, m_txtProxyPort, m_txtProxyUser, m_txtProxyPassword}) {
        box->setEnabled(on);
        setBoxBackground(box, on ? kBoxEnabled : kBoxDisabled);
    }
}

bool frmOptions::refuseUnstorableText()
{
    const std::pair<QLineEdit *, const char *> fields[] = {
        {m_txtProxyServer, "Adresse"}, {m_txtProxyPort, "Port"},    {m_txtProxyUser, "User"},
        {m_txtProxyPassword, "Passwort"}, {m_txtServerHost, "Server"},
    };
    // Fields are checked in this order and the first one that does not fit stops the loop. If both
    // User and Passwort hold such a character, only "User" is named and focused.
    for (const auto &[box, name] : fields) {
        if (FitsCp1252(box->text()))
            continue;
        // Stored, such a character would turn into "?", and a password
        // would silently stop working.
        m_ui.ShowMessage(MessageIcon::Exclamation,
                         cp(u8"Das Feld \"") + name +
                             cp(u8"\" enthält Zeichen, die nicht gespeichert werden können. "
                                u8"Bitte verwenden Sie nur Zeichen des westeuropäischen "
                                u8"Zeichensatzes (Windows-1252)."));
        box->setFocus();
        return true;
    }
    return false;
}

// The order is text check, then save, then close. If either the check or the save fails, the
// window stays open with the user's input intact.
void frmOptions::cmdOkClick()
{
    if (refuseUnstorableText())
        return;
    if (!SaveOptions()) {
        ShowSaveFailure(m_ui);
        return;
    }
    accept();
}

bool frmOptions::eventFilter(QObject *watched, QEvent *event)
{
    // Entering a text box selects its whole text. A mouse click would place
    // the cursor right after the focus arrives, so the selection is made
    // again once the click is handled.
    if (event->type() == QEvent::FocusIn) {
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (box) {
            box->selectAll();
            // A zero-time single shot runs after the pending events, including the click that
            // placed the cursor. Because it is tied to the box, it is dropped if the box is gone.
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
        }
    }
    // The event is never consumed, so the box still receives its focus normally.
    return QDialog::eventFilter(watched, event);
}

} // namespace ktf
