#pragma once
// A push button whose caption breaks into several lines when it is wider than
// the button, as the designed captions ("Aktuellste Daten aus dem Internet
// laden") expect; text() stays the caption as given. A caption that does not
// fit even so is drawn a little smaller, keeping a small room on either side,
// so that it never touches the bevel.
#include <QPushButton>

namespace ktf {

class WrapButton : public QPushButton {
    Q_OBJECT
public:
    explicit WrapButton(const QString &caption, QWidget *parent = nullptr);
    // A named button with its caption and tool tip, in the windows' font.
    static WrapButton *Make(QWidget *parent, const char *name, const char8_t *caption,
                            const char8_t *toolTip);

    // A background of its own inside the bevel (the face colour when invalid).
    void SetBackColour(const QColor &colour);
    QColor BackColour() const { return m_back; }
    // The font the caption is drawn in: the button's, or up to three pixels
    // smaller where the caption needs that to fit.
    QFont CaptionFont() const;
    // The room kept free on either side of the caption, in pixels.
    static constexpr int kCaptionRoom = 2;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The area the caption is drawn in.
    QRect captionArea() const;

    QColor m_back;
};

} // namespace ktf
