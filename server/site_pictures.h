#pragma once
// The pictures an exported HTML fragment points at, drawn by the same code as
// the window's and sent as PNG files: the trend arrows "i/p.gif" (up),
// "i/n.gif" (unchanged) and "i/m.gif" (down), the club crests by logo number
// "i/t/a/N.gif", and the logo "img/ktf_logo.png". The names keep the endings
// the export writes; the bytes are PNG, as the content type says.
#include <QByteArray>

#include <map>

namespace ktf {

class SitePictures {
public:
    // Pixel size of the logo in the export's link bar.
    static constexpr int kLogoSize = 48;

    // The PNG file of the picture at `path` (below "/ktf/"); empty when
    // there is no such picture. Each picture is drawn once.
    QByteArray Png(const QByteArray &path);

private:
    static QByteArray draw(const QByteArray &path);

    std::map<QByteArray, QByteArray> m_drawn;
};

} // namespace ktf
