#pragma once
// The window "Ansichten": the other views of the shown league's season beside
// the main table (home and away tables, first and second half, form table,
// cross table, club page), one at a time. It is not modal and follows the
// league and match day the main window shows; it prints through the
// program's printing path and exports its view as HTML.
#include "core/view_sheet.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace ktf {

class Clock;
class CurrentPrinter;
class DialogPlatform;
class SettingsStore;
class UiPort;
struct SeasonState;

struct ViewsServices {
    const SeasonState &season;
    const SettingsStore &settings; // the site the HTML export's pictures come from
    const Clock &clock;
    UiPort &ui;
    std::function<CurrentPrinter &()> printer; // the program's current printer
    DialogPlatform *dialogs = nullptr;         // the system's dialogs when null
};

class frmViews : public QWidget {
    Q_OBJECT
public:
    // The entries of the view list, in its order.
    enum Page { Home, Away, FirstHalf, SecondHalf, Form, Cross, Club, PageCount };

    frmViews(const ViewsServices &services, QWidget *owner);
    ~frmViews() override;

    // The league and match day to show (the main window's).
    void ShowLeagueDay(int league, int day);
    void ShowPage(Page page);
    // The club page of `slot` (a club of the shown league).
    void ShowClub(int slot);

    Page CurrentPage() const;
    int League() const { return m_league; }
    int Day() const { return m_day; }
    const ViewSheet &Sheet() const { return m_sheet; }
    // What the HTML export writes: the fragment and a final CR LF.
    QByteArray HtmlContent() const;

    static QString PageName(Page page);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build();
    void fillClubs();
    void fillOpponents();
    void refresh();
    void fillSheet();
    // The named zones of the shown league beside the colours of their rows.
    void fillLegend();
    void print();
    void exportHtml();

    ViewsServices m_services;
    int m_league = 0;
    int m_day = 1;
    ViewSheet m_sheet;

    QComboBox *m_cmbView = nullptr;
    QLabel *m_lblForm = nullptr;
    QSpinBox *m_spnForm = nullptr;
    QLabel *m_lblClub = nullptr;
    QComboBox *m_cmbClub = nullptr;
    QLabel *m_lblOpponent = nullptr;
    QComboBox *m_cmbOpponent = nullptr;
    QLabel *m_lblTitle = nullptr;
    QTableWidget *m_tblSheet = nullptr;
    QLabel *m_lblNotes = nullptr;
    QWidget *m_legend = nullptr;
    QPushButton *m_cmdPrint = nullptr;
    QPushButton *m_cmdHtml = nullptr;
    QPushButton *m_cmdClose = nullptr;
};

} // namespace ktf
