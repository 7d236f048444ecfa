#pragma once
// The ticket list of the main window: one page (1000 records) of the store at a time in a
// two-column grid, the page controls and the ticket count.
#include "core/workspace/Workspace.h"

#include <QString>
#include <QWidget>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace jdx::ui {

class TResultListPanel : public QWidget {
    Q_OBJECT
public:
    TResultListPanel(TWorkspace& workspace, QWidget* parent);

    // Shows page Page of File (empty: the working store) when the file exists; with
    // withCounts also the header counts. A missing file leaves the list as it was.
    void RefreshResultList(const QString& file = QString(), int page = 1, bool withCounts = true);
    void UpdateResultCounts();
    // The page buttons by tag: 0 jumps to the typed page, -1 and +1 step from it.
    void btnPriorPageClick(int tag);
    // The single empty row " =" of a list without tickets.
    void ShowEmptyList();

    bool IsEmptyList() const;
    int CurrentPage() const;
    // Record numbers (the row keys) of the first and last selected rows; {0, 0} when none.
    std::pair<int, int> SelectedRecordRange() const;

    QTableWidget* List() const { return lstResult; }
    QMenu* PopupMenu() const { return popResult; }
    // proxy is an entry of the pop-up menu standing for target; it is enabled only when
    // the clicked row holds a ticket and target is enabled.
    void AddTicketEntry(QAction* proxy, QAction* target);

    // file, or the working store when it is empty.
    std::filesystem::path StorePath(const QString& file) const;
    // The panel's controls in tab order.
    std::vector<QWidget*> TabChain() const;

signals:
    // A double click on a ticket.
    void editRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lstResultMouseDown(const QPoint& position);
    void edtCurPageKeyPress(QKeyEvent* event, bool& handled);
    void ShowRows(const std::vector<std::string>& rows);

    TWorkspace& FWorkspace;
    QTableWidget* lstResult;
    QMenu* popResult;
    QLineEdit* edtCurPage;
    QLabel* lblTotalPage;
    QLabel* lblResultCount;
    QPushButton* btnPriorPage;
    QPushButton* btnNextPage;
    QPushButton* btnJumpPage;
    std::vector<std::pair<QAction*, QAction*>> FTicketEntries;
};

} // namespace jdx::ui
