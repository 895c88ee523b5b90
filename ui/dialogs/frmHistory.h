#pragma once
// The version history window: the data server's history when the server can
// be asked, otherwise the history the program carries. Shown modally over
// the update window. Server text is shown as plain text.
#include <QDialog>

class QPlainTextEdit;

namespace ktf {

class DataService;
class UiPort;

class frmHistory : public QDialog {
    Q_OBJECT
public:
    // Asks the data service at once; `ui` shows the connection message when
    // the machine is online but the request fails.
    frmHistory(DataService &service, UiPort &ui, QWidget *owner = nullptr);

    // A history text as the text box shows it: every line end, whether LF,
    // CR LF or CR, is one line break.
    static QString DisplayText(const QByteArray &text);

    static constexpr int kInnerWidth = 6600;
    static constexpr int kInnerHeight = 4800;

private:
    QPlainTextEdit *m_text1 = nullptr;
};

} // namespace ktf
