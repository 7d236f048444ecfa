#include "ui/shell/TicketPrinter.h"

#include "core/shell/TextUtil.h"
#include "core/tickets/StoreFile.h"
#include "ui/shell/frmBase.h"

#include <QAction>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

#include <algorithm>
#include <vector>

namespace jdx::ui {
namespace {

// What goes on one page: header lines (a run of them, each wrapped to the page width), then
// ticket rows below them in columns.
struct TPagePlan {
    qsizetype FirstLine = 0;
    qsizetype LineCount = 0;
    std::vector<double> LineTops;
    bool Title = false;
    bool Rule = false; // the line under the header, above the first tickets
    double RuleY = 0;
    double TicketsTop = 0;
    int Rows = 0;
};

// Where everything goes, worked out once from the fonts and the paper. The header flows
// over as many pages as its lines need; the tickets follow it.
struct TPageLayout {
    QRectF Area;
    double TitleHeight = 0;
    double RowHeight = 0;
    double ColumnWidth = 0;
    int Columns = 1;
    std::vector<TPagePlan> Pages;

    int64_t TicketsOn(const TPagePlan& page) const {
        return static_cast<int64_t>(page.Rows) * Columns;
    }
};

// The style hint makes Qt pick another fixed-width font where "monospace" is not installed.
// Columns are measured with a row of zeros, which relies on digits of equal width.
QFont TicketFont() {
    QFont font("monospace", 10);
    font.setStyleHint(QFont::Monospace);
    return font;
}

QFont TitleFont(const QFont& normal) {
    QFont font = normal;
    font.setPointSize(14);
    font.setBold(true);
    return font;
}

constexpr int HeaderFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

TPageLayout Layout(QPainter& painter, const QRectF& area, const TPrintHeader& header,
                   int64_t tickets, int recordLength) {
    TPageLayout layout;
    layout.Area = area;
    const QFontMetricsF title(TitleFont(painter.font()), painter.device());
    const QFontMetricsF text(painter.font(), painter.device());
    const QFontMetricsF ticket(TicketFont(), painter.device());
    const double bottom = area.bottom() - text.height() * 2; // room for the page number
    layout.TitleHeight = title.height() * 1.5;
    layout.RowHeight = ticket.height() * 1.25;
    const QString widest = QString::number(std::max<int64_t>(tickets, 1)) + ". " +
                           QString(std::max(recordLength, 20), QChar('0'));
    layout.ColumnWidth = ticket.horizontalAdvance(widest) + ticket.horizontalAdvance("    ");
    layout.Columns = std::max(1, static_cast<int>(area.width() / layout.ColumnWidth));

    TPagePlan page;
    page.Title = true;
    double y = area.top() + layout.TitleHeight;
    for (qsizetype i = 0; i < header.Lines.size(); ++i) {
        const double height =
            text.boundingRect(QRectF(0, 0, area.width(), 1e9), HeaderFlags, header.Lines[i])
                .height();
        // A line that does not fit below the others goes on to the next page.
        if (y + height > bottom && page.LineCount > 0) {
            layout.Pages.push_back(page);
            page = TPagePlan{};
            page.FirstLine = i;
            y = area.top();
        }
        if (page.LineCount == 0)
            page.FirstLine = i;
        page.LineTops.push_back(y);
        ++page.LineCount;
        y += height;
    }
    page.Rule = true;
    page.RuleY = y + text.height() / 2;
    y += text.height();
    int64_t left = tickets;
    for (;;) {
        page.TicketsTop = y;
        page.Rows = std::max(0, static_cast<int>((bottom - y) / layout.RowHeight));
        left -= layout.TicketsOn(page);
        layout.Pages.push_back(page);
        if (left <= 0)
            break;
        page = TPagePlan{};
        page.FirstLine = header.Lines.size();
        y = area.top();
    }
    return layout;
}

void PaintHeader(QPainter& painter, const TPageLayout& layout, const TPagePlan& page,
                 const TPrintHeader& header) {
    const QFont normal = painter.font();
    const QRectF& area = layout.Area;
    if (page.Title) {
        painter.setFont(TitleFont(normal));
        painter.drawText(QRectF(area.left(), area.top(), area.width(), layout.TitleHeight / 1.5),
                         Qt::AlignHCenter | Qt::AlignVCenter, header.Title);
        painter.setFont(normal);
    }
    for (qsizetype i = 0; i < page.LineCount; ++i) {
        const double top = page.LineTops[static_cast<size_t>(i)];
        painter.drawText(QRectF(area.left(), top, area.width(), area.bottom() - top), HeaderFlags,
                         header.Lines[page.FirstLine + i]);
    }
    if (page.Rule)
        painter.drawLine(QPointF(area.left(), page.RuleY), QPointF(area.right(), page.RuleY));
}

void PaintFooter(QPainter& painter, const TPageLayout& layout, size_t page) {
    const QFontMetricsF text(painter.font(), painter.device());
    painter.drawText(QRectF(layout.Area.left(), layout.Area.bottom() - text.height(),
                            layout.Area.width(), text.height()),
                     Qt::AlignHCenter | Qt::AlignVCenter,
                     QString("第%1页/共%2页").arg(page + 1).arg(layout.Pages.size()));
}

} // namespace

bool TTicketPrinter::Print(QPrinter& printer) const {
    TStoreReader reader;
    if (reader.Open(FStore) != TStoreState::Ok)
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF paper(0, 0, area.width(), area.height());
    const TPageLayout layout =
        Layout(painter, paper, FHeader, reader.RecordCount(), reader.RecordLength());
    const QFont normal = painter.font();
    int64_t number = 0;
    for (size_t p = 0; p < layout.Pages.size(); ++p) {
        const TPagePlan& page = layout.Pages[p];
        if (p > 0)
            printer.newPage();
        painter.setFont(normal);
        PaintHeader(painter, layout, page, FHeader);
        PaintFooter(painter, layout, p);
        painter.setFont(TicketFont());
        // Tickets run down each column, then on to the next one.
        for (int c = 0; c < layout.Columns; ++c)
            for (int r = 0; r < page.Rows; ++r) {
                std::string_view record;
                if (!reader.Next(record))
                    break;
                ++number;
                const QString text = QString::number(number) + ". " +
                                     QString::fromStdString(Trim(std::string(record)));
                painter.drawText(QPointF(paper.left() + c * layout.ColumnWidth,
                                         page.TicketsTop + (r + 0.8) * layout.RowHeight),
                                 text);
            }
    }
    painter.end();
    return !reader.Failed();
}

bool TTicketPrinter::SavePdf(const QString& file) const {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    // The page size has to be set before Print, which takes the layout from it.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(FHeader.Title);
    return Print(printer);
}

void TTicketPrinter::Preview(QWidget* parent, TShellSession& session,
                             const TAppHooks& hooks) const {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(FHeader.Title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName("frmPrintPreview"); // keeps its size and place under that name
    dialog.setWindowTitle("打印预览");
    dialog.resize(1000, 760); // a page and its neighbour readable; fitted to the screen

    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [this](QPrinter* target) { Print(*target); });
    if (auto* bar = dialog.findChild<QToolBar*>()) {
        QAction* pdf = bar->addAction("保存为PDF");
        pdf->setObjectName("actSavePdf");
        QObject::connect(pdf, &QAction::triggered, &dialog, [this, &dialog, &session, &hooks] {
            TFileChooser chooser(&dialog, session, hooks);
            const QString file =
                chooser.SaveFileName("PDF文件(*.pdf)|*.pdf", QString(), "pdf", FHeader.Title);
            if (!file.isEmpty())
                SavePdf(file);
        });
    }
    dialog.exec();
}

} // namespace jdx::ui
