#pragma once
// The status bar of a window's bottom edge: a status text panel on the left and
// a progress bar on the right, each in a one-pixel sunken frame. It is also the
// StatusPort through which the core (season loading) reports its progress.
#include "core/ui_ports.h"

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace ktf {

class ctrStatusProgressBar : public QWidget, public StatusPort {
    Q_OBJECT
public:
    explicit ctrStatusProgressBar(QWidget *parent = nullptr);

    QString Text() const;
    void SetText(const QString &text);
    // StatusPort: the core's texts are Windows-1252 bytes.
    void SetText(const QByteArray &text) override;

    // Width of the status panel in twips; setting it lays the control out anew.
    float StatusWidth() const { return m_statusWidth; }
    void SetStatusWidth(float twips);

    // The value that fills the whole bar. Setting it redraws nothing.
    qint16 MaxProgress() const { return m_maxProgress; }
    void SetMaxProgress(qint16 value) override;

    // Setting it draws the bar; a smaller value than before clears it first.
    qint16 CurProgress() const { return m_curProgress; }
    void SetCurProgress(qint16 value) override;

    // Fills the bar from the left up to CurProgress / MaxProgress of its
    // width, over whatever was drawn before unless asked to clear first.
    void DrawProgress(bool clearFirst);

    // What the progress panel shows (its kept drawing), for tests.
    const QPixmap &ProgressPicture() const { return m_canvas; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutControl();
    void clearProgress();

    QLabel *m_lblStatus;
    QLabel *m_picProgress;
    QPixmap m_canvas; // the bar keeps its drawing like a picture, until cleared
    float m_statusWidth = 1455;
    qint16 m_maxProgress = 100;
    qint16 m_curProgress = 0;
};

} // namespace ktf
