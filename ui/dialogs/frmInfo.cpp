/*
 * Builds the about window from fixed-position controls: logo, version line, holder notice,
 * maintainer mail link, home page link and a donation section. Two local helpers make the
 * underlined blue link labels and the word-wrapped, top-aligned paragraphs. Each link captures its
 * own target and opens it on click without closing the window. The picture button opens the home
 * page with a donation query appended. The version line and maintainer details are static, so
 * reading them needs no window.
 */
#include "frmInfo.h"

#include "dialog_parts.h"
#include "info_pictures.h"
#include "pictures/program_logo.h"

#include "core/cp1252.h"
#include "core/version.h"
#include "ui/common/LinkLabel.h"
#include "ui/common/centre_window.h"
#include "ui/common/control_helpers.h"
#include "pictures/fonts.h"
#include "ui/common/open_link.h"
#include "ui/common/twips.h"

#include <QLabel>

namespace ktf {
namespace {

const QColor kLinkBlue(0, 0, 255);

// Makes an underlined blue label, always 255 high. The target is copied into the click handler, so
// the caller's array need not outlive the label. The handler's context is the parent, so the
// connection ends with it.
LinkLabel *link(QWidget *parent, const char *name, const QString &text, const QByteArray &target,
                int left, int top, int width)
{
    auto *label = new LinkLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setText(text);
    QFont font = SansFont();
    font.setUnderline(true);
    label->setFont(font);
    SetColours(label, QColor(), kLinkBlue);
    PlaceTw(label, left, top, width, 255);
    QObject::connect(label, &LinkLabel::clicked, parent, [target] { OpenLink(target); });
    return label;
}

// Paragraphs span the window width less 120 on each side, wrap their words, and keep their text at
// the top left of the given height.
QLabel *paragraph(QWidget *parent, const char *name, const char8_t *text, int top, int height)
{
    QLabel *label = PlaceLabel(parent, name, Utf8(text), 120, top, frmInfo::kInnerWidth - 240, height);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

// The version and release date are read as Latin-1 bytes, joined after the fixed program name.
QString frmInfo::VersionLine()
{
    return QStringLiteral("KTF 11/12") + QStringLiteral(" Version ") +
           QString::fromLatin1(ProgramVersion()) + QStringLiteral("   -   ") +
           QString::fromLatin1(ProgramReleaseDate());
}

QByteArray frmInfo::MaintainerName() { return QByteArrayLiteral("KTF-Team"); }

QByteArray frmInfo::MaintainerMail() { return QByteArrayLiteral("support@ktf-projekt.example"); }

frmInfo::frmInfo(const QByteArray &homePage, QWidget *owner) : QDialog(owner)
{
    SetUpWindow(this, "frmInfo", QStringLiteral("Info"), kInnerWidth, kInnerHeight);
    KeepLightFace(this); // its link and version colours are fixed

    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setPixmap(QPixmap::fromImage(ProgramLogo(Tw(1440))));
    PlaceTw(logo, 120, 120, 1440, 1440);
    logo->setAccessibleName(QStringLiteral("KTF-Logo"));

    // The text column starts right of the logo (120 + 1440 plus a 240 gap = 1800) and ends 120
    // before the right edge, so it is 6300 - 1800 - 120 = 4380 wide.
    const int textLeft = 1800, textWidth = kInnerWidth - textLeft - 120;
    QLabel *version = PlaceLabel(this, "Label1_0", VersionLine(), textLeft, 150, textWidth, 285);
    version->setFont(SansFont(12, true));
    PlaceLabel(this, "Label1_1",
               QStringLiteral("(c) 2006 - 2011 KTF-Projekt. Alle Rechte vorbehalten."), textLeft,
               495, textWidth, 255);
    // The label shows the maintainer's name, but its target is "mailto:" followed by the mail
    // address. The tooltip names both.
    LinkLabel *maintainer = link(this, "Label15", fromCp1252(MaintainerName()),
                                 "mailto:" + MaintainerMail(), textLeft, 765, textWidth);
    maintainer->setToolTip(QStringLiteral("Mail an ") + fromCp1252(MaintainerName()) +
                           QStringLiteral(" (") + fromCp1252(MaintainerMail()) +
                           QStringLiteral(")"));
    PlaceLabel(this, "Label4_0", QStringLiteral("Info-Seite und Updates:"), textLeft, 1140,
               textWidth, 255);
    // The home page link shows its own address as its text and opens that same address.
    link(this, "Label17", fromCp1252(homePage), homePage, textLeft, 1395, textWidth);

    // This paragraph holds only a single space and is 120 high, so it works as a gap between the
    // link block and the donation text.
    paragraph(this, "Label3_0", u8" ", 1620, 120);
    paragraph(this, "Label3_1",
              u8"Wenn Sie für dieses Programm eine Spende abgeben möchten, stehen ihnen folgende "
              u8"Möglichkeiten zur Verfügung:",
              1800, 450);
    PlaceLabel(this, "Label2", QStringLiteral("per PayPal:"), 120, 2415, 1800, 255);
    auto *donate = new LinkLabel(this);
    donate->setMargin(0);
    donate->setObjectName(QStringLiteral("Picture1"));
    donate->setPixmap(DonateButton(Tw(1320), Tw(360)));
    donate->setToolTip(QStringLiteral("Hier klicken, um zu spenden."));
    donate->setAccessibleName(QStringLiteral("Spenden per PayPal"));
    // The donation lines start a little further right than the text above,
    // to leave room for "per Banküberweisung:".
    const int donationLeft = 2040;
    PlaceTw(donate, donationLeft, 2355, 1320, 360);
    // The query is appended to the home page address as it stands. For example, ".../ktf/" becomes
    // ".../ktf/?s=spenden".
    const QByteArray donationPage = homePage + "?s=spenden";
    connect(donate, &LinkLabel::clicked, this, [donationPage] { OpenLink(donationPage); });

    PlaceLabel(this, "Label4_1", Utf8(u8"per Banküberweisung:"), 120, 2865, 1800, 255);
    // Placeholder details: the project has no bank account to publish.
    const char8_t *const bank[] = {u8"Kontonummer: 000 000 000 0", u8"Bankleitzahl: 000 000 00",
                                   u8"Bank: KTF-Beispielbank"};
    // Three rows, 255 apart, start level with the transfer label at 2865. Each row is named by
    // IndexedName from "Label5" and its row index.
    for (int i = 0; i < 3; ++i)
        PlaceLabel(this, "", Utf8(bank[i]), donationLeft, 2865 + 255 * i,
                   kInnerWidth - donationLeft - 120, 255)
            ->setObjectName(IndexedName("Label5", i));

    paragraph(this, "Label3_2",
              u8"Durch Ihre Spende geben Sie dem Programmierer die Möglich- keit, das Programm "
              u8"kontinuierlich weiterzuentwickeln und auf dem neuesten Stand zu halten. Vielen "
              u8"Dank für Ihr Verständnis!",
              3780, 975);

    // This window is centred by its inner size, while the history and update windows centre by
    // their outer size.
    CentreOver(this, owner, CentreBy::InnerSize);
}

} // namespace ktf
