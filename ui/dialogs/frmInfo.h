#pragma once
// The about window: the program's name, version and release date, the
// holder notice, the maintainer's mail link, the home page link and the
// donation section. Links open in the desktop's browser or mail program and
// the window stays open.
#include <QByteArray>
#include <QDialog>

namespace ktf {

class frmInfo : public QDialog {
    Q_OBJECT
public:
    // `homePage` is the program's home page address ("http://" + web host + "/ktf/").
    explicit frmInfo(const QByteArray &homePage, QWidget *owner = nullptr);

    // "KTF 11/12 Version <version>   -   <release date>".
    static QString VersionLine();
    static QByteArray MaintainerName();
    static QByteArray MaintainerMail();

    static constexpr int kInnerWidth = 6300;
    static constexpr int kInnerHeight = 4875;
};

} // namespace ktf
