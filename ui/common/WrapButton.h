#pragma once
// A push button whose caption breaks into several lines when it is wider than
// the button, as the designed captions ("Aktuellste Daten aus dem Internet
// laden") expect; text() stays the caption as given.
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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_back;
};

} // namespace ktf
