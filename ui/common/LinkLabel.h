#pragma once
// A label that works as a link: underlined, a hand pointer over it, and a
// signal when the left mouse button is released over it.
#include <QLabel>

namespace ktf {

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace ktf
