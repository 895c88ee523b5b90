#pragma once
// A drop-down list whose open list may be wider than the box itself, as the
// main window's match-day lists need. The open list is made when it is first
// opened: building it with the box would make every start pay for lists the
// user may never open. The chosen item is drawn in the box in a smaller font
// when that makes it fit, and cut with an ellipsis otherwise; its whole text
// is then the box's tool tip.
#include <QComboBox>

namespace ktf {

class WideListComboBox : public QComboBox {
    Q_OBJECT
public:
    WideListComboBox(int listWidthPx, QWidget *parent);

    void showPopup() override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_listWidth;
};

} // namespace ktf
