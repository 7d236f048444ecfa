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

namespace jdx::ui {
namespace {

// Where the ticket rows go on each page, worked out once from the fonts and the paper.
struct TPageLayout {
    QRectF Area;
    double RowHeight = 0;
    double ColumnWidth = 0;
    int Columns = 1;
    int RowsFirstPage = 1; // below the header
    int RowsPerPage = 1;
    double HeaderHeight = 0;
    int64_t Pages = 1;

    int64_t TicketsOn(int64_t page) const {
        return static_cast<int64_t>(page == 0 ? RowsFirstPage : RowsPerPage) * Columns;
    }
};

QFont TicketFont() {
    QFont font("monospace", 10);
    font.setStyleHint(QFont::Monospace);
    return font;
}

TPageLayout Layout(QPainter& painter, const QRectF& area, const TPrintHeader& header,
                   int64_t tickets, int recordLength) {
    TPageLayout layout;
    layout.Area = area;
    QFont titleFont = painter.font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    const QFontMetricsF title(titleFont, painter.device());
    const QFontMetricsF text(painter.font(), painter.device());
    const QFontMetricsF ticket(TicketFont(), painter.device());
    const double footer = text.height() * 2;
    layout.HeaderHeight = title.height() * 1.5 + text.height() * (header.Lines.size() + 1);
    layout.RowHeight = ticket.height() * 1.25;
    const QString widest = QString::number(std::max<int64_t>(tickets, 1)) + ". " +
                           QString(std::max(recordLength, 20), QChar('0'));
    layout.ColumnWidth = ticket.horizontalAdvance(widest) + ticket.horizontalAdvance("    ");
    layout.Columns = std::max(1, static_cast<int>(area.width() / layout.ColumnWidth));
    layout.RowsPerPage = std::max(1, static_cast<int>((area.height() - footer) / layout.RowHeight));
    layout.RowsFirstPage = std::max(
        1, static_cast<int>((area.height() - footer - layout.HeaderHeight) / layout.RowHeight));
    int64_t left = tickets - layout.TicketsOn(0);
    layout.Pages = 1;
    for (; left > 0; left -= layout.TicketsOn(1))
        ++layout.Pages;
    return layout;
}

void PaintHeader(QPainter& painter, const TPageLayout& layout, const TPrintHeader& header) {
    const QFont normal = painter.font();
    QFont titleFont = normal;
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    painter.setFont(titleFont);
    const QFontMetricsF title(titleFont, painter.device());
    double y = layout.Area.top();
    painter.drawText(QRectF(layout.Area.left(), y, layout.Area.width(), title.height()),
                     Qt::AlignHCenter | Qt::AlignVCenter, header.Title);
    y += title.height() * 1.5;
    painter.setFont(normal);
    const QFontMetricsF text(normal, painter.device());
    for (const QString& line : header.Lines) {
        painter.drawText(QRectF(layout.Area.left(), y, layout.Area.width(), text.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         text.elidedText(line, Qt::ElideRight, layout.Area.width()));
        y += text.height();
    }
    painter.drawLine(QPointF(layout.Area.left(), y + text.height() / 2),
                     QPointF(layout.Area.right(), y + text.height() / 2));
}

void PaintFooter(QPainter& painter, const TPageLayout& layout, int64_t page) {
    const QFontMetricsF text(painter.font(), painter.device());
    painter.drawText(QRectF(layout.Area.left(), layout.Area.bottom() - text.height(),
                            layout.Area.width(), text.height()),
                     Qt::AlignHCenter | Qt::AlignVCenter,
                     QString("第%1页/共%2页").arg(page + 1).arg(layout.Pages));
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
    const QRectF page(0, 0, area.width(), area.height());
    const TPageLayout layout =
        Layout(painter, page, FHeader, reader.RecordCount(), reader.RecordLength());
    const QFont normal = painter.font();
    int64_t number = 0;
    for (int64_t p = 0; p < layout.Pages; ++p) {
        if (p > 0)
            printer.newPage();
        painter.setFont(normal);
        if (p == 0)
            PaintHeader(painter, layout, FHeader);
        PaintFooter(painter, layout, p);
        painter.setFont(TicketFont());
        const double top =
            p == 0 ? page.top() + layout.HeaderHeight + layout.RowHeight / 2 : page.top();
        const int rows = p == 0 ? layout.RowsFirstPage : layout.RowsPerPage;
        // Tickets run down each column, then on to the next one.
        for (int c = 0; c < layout.Columns; ++c)
            for (int r = 0; r < rows; ++r) {
                std::string_view record;
                if (!reader.Next(record))
                    break;
                ++number;
                const QString text = QString::number(number) + ". " +
                                     QString::fromStdString(Trim(std::string(record)));
                painter.drawText(QPointF(page.left() + c * layout.ColumnWidth,
                                         top + (r + 0.8) * layout.RowHeight),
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
    dialog.setWindowTitle("打印预览");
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
