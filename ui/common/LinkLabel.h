#pragma once
// A label that works as a link: a hand pointer over it, a stop of the Tab
// order, and a signal when the left mouse button is released over it or
// Enter or Space is pressed while it has the focus.
#include <QLabel>

namespace ktf {

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget *parent = nullptr);
    LinkLabel(const QString &text, QWidget *parent);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace ktf
