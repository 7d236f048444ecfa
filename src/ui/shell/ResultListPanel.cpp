#include "ui/shell/ResultListPanel.h"

#include "core/shell/ShareFunc.h"
#include "core/tickets/ChipResult.h"
#include "ui/shell/WrapRow.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace jdx::ui {
namespace {

inline constexpr const char* BadPageText = "对不起，请输入正确的页码！";

// Rows whose text is this short hold no ticket (the empty row " =").
constexpr int TicketTextMin = 4;

// The tag is the page step that the click handler reads back: -1, +1 or 0.
QPushButton* PageButton(QWidget* parent, const char* name, const QString& caption, int tag) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setProperty("tag", tag);
    // Without this, Enter in a surrounding dialog could press a page button.
    button->setAutoDefault(false);
    return button;
}

QLabel* Caption(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

} // namespace

TResultListPanel::TResultListPanel(TWorkspace& workspace, QWidget* parent)
    : QWidget(parent), FWorkspace(workspace) {
    setObjectName("pnlResult");
    lstResult = new QTableWidget(0, 2, this);
    lstResult->setObjectName("lstResult");
    lstResult->setHorizontalHeaderLabels({" 注号", " 投注结果"});
    lstResult->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lstResult->horizontalHeader()->setStretchLastSection(true);
    lstResult->verticalHeader()->hide();
    lstResult->verticalHeader()->setDefaultSectionSize(lstResult->fontMetrics().height() + 6);
    lstResult->setColumnWidth(0, 70);
    lstResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstResult->setSelectionMode(QAbstractItemView::ContiguousSelection);
    lstResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstResult->setAlternatingRowColors(true);
    lstResult->setContextMenuPolicy(Qt::PreventContextMenu);
    QFont mono = lstResult->font();
    mono.setFamilies({"DejaVu Sans Mono", "Monospace"});
    mono.setStyleHint(QFont::Monospace);
    lstResult->setFont(mono);
    lstResult->viewport()->installEventFilter(this);
    lstResult->installEventFilter(this);
    connect(lstResult, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (lstResult->item(row, 1) && lstResult->item(row, 1)->text().size() >= TicketTextMin)
            emit editRequested();
    });
    popResult = new QMenu(this);
    popResult->setObjectName("popResult");

    btnPriorPage = PageButton(this, "btnPriorPage", "<<上页(&P)", -1);
    btnNextPage = PageButton(this, "btnNextPage", "下页>>", +1);
    btnNextPage->setShortcut(QKeySequence(Qt::ALT | Qt::Key_N));
    btnNextPage->setToolTip("下页 (Alt+N)");
    btnJumpPage = PageButton(this, "btnJumpPage", "转到(&G)", 0);
    for (QPushButton* button : {btnPriorPage, btnNextPage, btnJumpPage})
        connect(button, &QPushButton::clicked, this,
                [this, button] { btnPriorPageClick(button->property("tag").toInt()); });
    edtCurPage = new QLineEdit("0", this); // no store yet: page 0 of 0
    edtCurPage->setObjectName("edtCurPage");
    edtCurPage->setMaximumWidth(56);
    edtCurPage->setAlignment(Qt::AlignRight);
    edtCurPage->installEventFilter(this);
    // Room for the counts of the largest store from the start: the panel keeps its width
    // when a large bet fills it.
    lblTotalPage = new QLabel("0", this);
    lblTotalPage->setObjectName("lblTotalPage");
    lblTotalPage->setMinimumWidth(lblTotalPage->fontMetrics().horizontalAdvance("0000"));
    lblTotalPage->setAlignment(Qt::AlignCenter);
    lblResultCount = new QLabel("0", this);
    lblResultCount->setObjectName("lblResultCount");

    auto* counts = new QHBoxLayout;
    counts->addWidget(Caption(this, "投注结果：共"));
    counts->addWidget(lblResultCount);
    counts->addWidget(Caption(this, "注"));
    counts->addStretch();
    // The page buttons, and the page number with "转到" (under them in a narrow panel).
    auto* steps = new QWidget;
    auto* stepsLayout = new QHBoxLayout(steps);
    stepsLayout->setContentsMargins(0, 0, 0, 0);
    stepsLayout->addWidget(btnPriorPage);
    stepsLayout->addWidget(btnNextPage);
    stepsLayout->addStretch();
    auto* jump = new QWidget;
    auto* jumpLayout = new QHBoxLayout(jump);
    jumpLayout->setContentsMargins(0, 0, 0, 0);
    jumpLayout->addStretch();
    jumpLayout->addWidget(Caption(jump, "第"));
    jumpLayout->addWidget(edtCurPage);
    jumpLayout->addWidget(Caption(jump, "页 / 共"));
    jumpLayout->addWidget(lblTotalPage);
    jumpLayout->addWidget(Caption(jump, "页"));
    jumpLayout->addWidget(btnJumpPage);
    auto* paging = new TWrapRow(steps, jump, this);
    paging->setObjectName("pnlPaging");
    paging->layout()->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(counts);
    layout->addWidget(lstResult, 1);
    layout->addWidget(paging);
    ShowEmptyList();
}

std::filesystem::path TResultListPanel::StorePath(const QString& file) const {
    return file.isEmpty() ? FWorkspace.StorePath() : std::filesystem::path(file.toStdString());
}

std::vector<QWidget*> TResultListPanel::TabChain() const {
    return {lstResult, btnPriorPage, btnNextPage, edtCurPage, btnJumpPage};
}

// Loads one page into the list. A missing file or a failed read leaves the rows as they were. Pass
// withCounts when the number of tickets may have changed, as the totals are otherwise not updated.
void TResultListPanel::RefreshResultList(const QString& file, int page, bool withCounts) {
    const std::filesystem::path path = StorePath(file);
    std::error_code ec;
    // The overload with an error code reports a file system error as "not there" instead of
    // throwing.
    if (!std::filesystem::exists(path, ec))
        return;
    try {
        // A caller may pass the page of an empty list (0).
        page = std::max(page, 1);
        std::vector<std::string> lines;
        if (!TChipResult::ReadPage(lines, path, page))
            return;
        lstResult->setCurrentCell(0, 1);
        ShowRows(lines);
        // An empty store has no page: the field shows 0 as the page count does.
        edtCurPage->setText(QString::number(lines.empty() ? 0 : page));
        if (withCounts)
            UpdateResultCounts();
    } catch (const std::exception&) {
        // An unreadable page leaves the list as it was.
    }
}

void TResultListPanel::UpdateResultCounts() {
    lblResultCount->setText(QString::number(TChipResult::TicketCountOf(FWorkspace.StorePath())));
    lblTotalPage->setText(QString::number(TChipResult::PageCountOf(FWorkspace.StorePath())));
}

void TResultListPanel::btnPriorPageClick(int tag) {
    bool ok = false;
    const qlonglong typed = edtCurPage->text().trimmed().toLongLong(&ok);
    if (!ok) {
        FWorkspace.Prompt().ShowWarning(BadPageText);
        return;
    }
    qlonglong target = typed + tag;
    const qlonglong last = lblTotalPage->text().toLongLong();
    if (target > last)
        target = last;
    if (target <= 0)
        target = 1;
    edtCurPage->setText(QString::number(target));
    RefreshResultList(QString(), static_cast<int>(target), false);
}

void TResultListPanel::ShowEmptyList() {
    // The line splits into a blank key and an empty text, which IsEmptyList recognises.
    ShowRows({" ="});
}

// Lines are "key=text", the key " N" with N the record number.
void TResultListPanel::ShowRows(const std::vector<std::string>& rows) {
    // The placeholder line makes the second call non-empty, so the two methods do not call each
    // other endlessly.
    if (rows.empty()) {
        ShowEmptyList();
        return;
    }
    lstResult->setUpdatesEnabled(false);
    lstResult->clearSelection();
    lstResult->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const std::string& line = rows[static_cast<size_t>(r)];
        // The first "=" splits the line, so " 12=01 02" gives the key " 12" and the text "01 02".
        // A line without one becomes a key with an empty text.
        const size_t equals = line.find('=');
        const std::string key = line.substr(0, equals);
        const std::string text = equals == std::string::npos ? "" : line.substr(equals + 1);
        lstResult->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(key)));
        lstResult->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(text)));
    }
    // The empty row is no ticket to point at.
    if (IsEmptyList())
        lstResult->setCurrentCell(-1, -1);
    else
        lstResult->setCurrentCell(0, 1);
    lstResult->scrollToTop();
    lstResult->setUpdatesEnabled(true);
}

// True for no rows, or for a single row whose text is too short for a ticket. Two or more rows
// count as filled without a look at their text.
bool TResultListPanel::IsEmptyList() const {
    return lstResult->rowCount() == 0 ||
           (lstResult->rowCount() == 1 &&
            (!lstResult->item(0, 1) || lstResult->item(0, 1)->text().size() < TicketTextMin));
}

// Text that is not a number gives 0, the same value as for an empty store.
int TResultListPanel::CurrentPage() const {
    return edtCurPage->text().toInt();
}

// Returns the first and last selected record numbers, or {0, 0} if nothing is selected or the list
// is empty. They come from the key column, since row positions start afresh on every page.
std::pair<int, int> TResultListPanel::SelectedRecordRange() const {
    const auto ranges = lstResult->selectedRanges();
    if (ranges.isEmpty() || IsEmptyList())
        return {0, 0};
    auto keyOf = [this](int row) { return lstResult->item(row, 0)->text().trimmed().toInt(); };
    return {keyOf(ranges.first().topRow()), keyOf(ranges.first().bottomRow())};
}

// Triggering the menu's proxy triggers the target. The pair is remembered so that the proxy can
// take over the target's enabled state when the menu opens; both actions must outlive the panel's
// use of them.
void TResultListPanel::AddTicketEntry(QAction* proxy, QAction* target) {
    popResult->addAction(proxy);
    connect(proxy, &QAction::triggered, target, &QAction::trigger);
    FTicketEntries.emplace_back(proxy, target);
}

// Opens the ticket menu at a position in viewport coordinates. Nothing opens on an empty list or
// below the last row.
void TResultListPanel::lstResultMouseDown(const QPoint& position) {
    if (IsEmptyList())
        return;
    const int row = lstResult->rowAt(position.y());
    if (row < 0)
        return;
    const bool holdsTicket =
        lstResult->item(row, 1) && lstResult->item(row, 1)->text().size() >= TicketTextMin;
    // The states are refreshed at each opening, because a target may have been enabled or disabled
    // since the last one.
    for (auto& [proxy, target] : FTicketEntries)
        proxy->setEnabled(holdsTicket && target->isEnabled());
    const auto ranges = lstResult->selectedRanges();
    // A selection of several rows is kept so that the menu can act on it; otherwise the row under
    // the pointer becomes the current one.
    if (ranges.size() <= 1 && (ranges.isEmpty() || ranges.first().rowCount() == 1))
        lstResult->setCurrentCell(row, 1);
    popResult->popup(lstResult->viewport()->mapToGlobal(position));
}

// Sets handled to true when the key must not reach the field. Enter jumps to the typed page, and
// printable characters other than 0 to 9 are dropped. Pasted text is not checked here but when
// btnPriorPageClick converts it.
void TResultListPanel::edtCurPageKeyPress(QKeyEvent* event, bool& handled) {
    handled = false;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btnPriorPageClick(0);
        handled = true;
        return;
    }
    const QString text = event->text();
    if (text.isEmpty() || event->key() == Qt::Key_Backspace || !text.front().isPrint())
        return; // editing keys, Backspace and control characters
    const QChar c = text.front();
    handled = !(c >= '0' && c <= '9');
}

// Returning true consumes the event, so the watched widget does not see it.
bool TResultListPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtCurPage && event->type() == QEvent::KeyPress) {
        bool handled = false;
        edtCurPageKeyPress(static_cast<QKeyEvent*>(event), handled);
        return handled;
    }
    if (watched == lstResult->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Other buttons pass through, so the table handles selection by them itself.
        if (mouse->button() != Qt::RightButton)
            return false;
        lstResultMouseDown(mouse->position().toPoint());
        // Consuming the right press keeps the table from replacing a selection of several rows.
        return true;
    }
    if (watched == lstResult && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Menu) {
        // With no current row, currentRow is -1 and the first row is used. The menu opens at the
        // middle of that row's ticket cell.
        const int row = std::max(0, lstResult->currentRow());
        lstResultMouseDown(lstResult->visualRect(lstResult->model()->index(row, 1)).center());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace jdx::ui
