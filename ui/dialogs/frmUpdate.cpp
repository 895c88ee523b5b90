/*
 * The update window compares the program's version with the newest one the data service reports.
 * It shows one of four notices and enables the download button only when its own version sorts
 * lower. compareVersions runs once in the constructor, so the version request is made before the
 * caller can show the window. The download button asks the service for the link on each click, and
 * the history button opens a history window that makes its own request. All four notices share one
 * place and start hidden; each branch of compareVersions shows exactly one.
 */
#include "frmUpdate.h"

#include "dialog_parts.h"
#include "frmHistory.h"

#include "core/cp1252.h"
#include "core/server_replies.h"
#include "core/version.h"
#include "net/data_service.h"
#include "ui/common/centre_window.h"
#include "ui/common/control_helpers.h"
#include "pictures/fonts.h"
#include "ui/common/open_link.h"

#include <QLabel>
#include <QPushButton>

namespace ktf {
namespace {

// The own version is blue when it is current or newer and red when it is older.
const QColor kOwnUpToDate(0, 0, 255);
const QColor kOwnOutdated(255, 0, 0);

// These texts are indexed by Notice, so their order must match it.
const char8_t *const kNotices[4] = {
    u8"Sie besitzen bereits die aktuellste Version.",
    u8"Es gibt eine neuere Version von KTF. Laden Sie sich die neueste Version jetzt herunter "
    u8"um immer auf dem aktuellsten Stand zu bleiben.",
    u8"Es konnte keine Verbindung zum Server hergestellt werden um die aktuellste Version des "
    u8"Programms zu prüfen.",
    u8"Sie besitzen eine vorläufige Testversion.",
};
enum Notice { UpToDate = 0, Newer = 1, NoConnection = 2, PreRelease = 3 };

} // namespace

frmUpdate::frmUpdate(DataService &service, UiPort &ui, QWidget *owner)
    : QDialog(owner), m_service(service), m_ui(ui)
{
    SetUpWindow(this, "frmUpdate", QStringLiteral("Update"), kInnerWidth, kInnerHeight);
    // Closing the main window ends the program, whether this window is open
    // or not (it may be shown before the main window has its first table).
    setAttribute(Qt::WA_QuitOnClose, false);
    KeepLightFace(this); // its link and version colours are fixed
    PlaceLabel(this, "Label1", QStringLiteral("Ihre aktuelle Version:"), 240, 240, 2040, 255);
    PlaceLabel(this, "Label3", QStringLiteral("Neueste Version:"), 240, 540, 2040, 255);
    for (int i = 0; i < 2; ++i) {
        // The two version labels sit right of their captions, 300 apart.
        m_lblVersions[i] = PlaceLabel(this, "", QString(), 2400, 240 + 300 * i, 2760, 255);
        m_lblVersions[i]->setObjectName(IndexedName("lblVersions", i));
        m_lblVersions[i]->setFont(SansFont(11, true));
    }
    for (int i = 0; i < 4; ++i) {
        m_label2[i] = PlaceLabel(this, "", Utf8(kNotices[i]), 240, 960, 4920, 765);
        m_label2[i]->setObjectName(IndexedName("Label2", i));
        m_label2[i]->setWordWrap(true);
        m_label2[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_label2[i]->hide();
    }
    m_cmdDownload = PlaceButton(this, "cmdDownload", QStringLiteral("Herunterladen"), 240, 1965,
                                1560, 375);
    // The button stays disabled unless compareVersions finds the own version lower.
    m_cmdDownload->setEnabled(false);
    QPushButton *history = PlaceButton(this, "cmdShowHistory", Utf8(u8"Historie öffnen"), 1920,
                                       1965, 1560, 375);
    m_cmdClose = PlaceButton(this, "cmdClose", Utf8(u8"Schließen"), 3600, 1965, 1560, 375);
    // Close is the default until an older own version makes Download the default instead.
    m_cmdClose->setDefault(true);
    connect(m_cmdDownload, &QPushButton::clicked, this, &frmUpdate::cmdDownloadClick);
    connect(history, &QPushButton::clicked, this, &frmUpdate::cmdShowHistoryClick);
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::close);

    CentreOver(this, owner, CentreBy::OuterSize);
    compareVersions();
}

void frmUpdate::compareVersions()
{
    const QByteArray own = ProgramVersion();
    m_lblVersions[0]->setText(fromCp1252(own));
    QByteArray latest = m_service.FetchLatestVersion();
    if (latest == NoConnectionText())
        latest = "???";
    m_lblVersions[1]->setText(fromCp1252(latest));
    if (latest == "???") {
        m_label2[NoConnection]->show();
        return;
    }
    // Compared as texts, byte by byte: "2.0.10" sorts before "2.0.6.1".
    const int order = own.compare(latest);
    if (order > 0) {
        SetColours(m_lblVersions[0], QColor(), kOwnUpToDate);
        m_label2[PreRelease]->show();
    } else if (order < 0) {
        SetColours(m_lblVersions[0], QColor(), kOwnOutdated);
        m_cmdDownload->setEnabled(true);
        m_cmdDownload->setDefault(true);
        m_label2[Newer]->show();
    } else {
        SetColours(m_lblVersions[0], QColor(), kOwnUpToDate);
        m_label2[UpToDate]->show();
    }
}

void frmUpdate::cmdDownloadClick()
{
    // The link is asked for only when the button is clicked.
    const QByteArray link = m_service.FetchDownloadLink();
    if (link == NoConnectionText()) {
        m_ui.ShowMessage(MessageIcon::Exclamation, ConnectionMessage());
        return;
    }
    // Only a web address is handed to the browser: the text comes from the network.
    if (link.size() > 2)
        OpenWebLink(link);
}

void frmUpdate::cmdShowHistoryClick()
{
    // The history window is parented to this window and is deleted with it. Each click makes a new
    // one.
    auto *history = new frmHistory(m_service, m_ui, this);
    // It is application-modal but shown without exec(), so this call returns at once.
    history->setWindowModality(Qt::ApplicationModal);
    history->show();
}

} // namespace ktf
