#pragma once
// The command column on the right of the main window: the title words, the
// season, the program's commands, the wait notice, the league and match-day
// lists and the table commands, stacked from the top of the first table row
// downwards. The controls are the window's children; this class places them.
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace ktf {

struct CommandColumn {
    explicit CommandColumn(QWidget *window);

    QLabel *lblSaison;
    QLabel *lblWait;
    QPushButton *cmdInfo;
    QPushButton *cmdReportBug;
    QPushButton *cmdPreferences;
    QPushButton *cmdExport;
    QPushButton *cmdUpdateProgram;
    QPushButton *cmdHTMLExport;
    QComboBox *cmbLiga;
    QComboBox *cmbDays;
    QPushButton *cmdShowCurTable;
    QPushButton *cmdDownloadDays;
    QPushButton *cmdPrintTable;
    QPushButton *cmdStatistics;

    static constexpr int kLeft = 6840;
    static constexpr int kWidth = 1770;
};

} // namespace ktf
