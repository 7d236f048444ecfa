#pragma once
// The ticket store on paper, the way a player takes it to the shop: a header with the
// lottery, the issue and the settings in short, then the tickets numbered in columns, and a
// page number on every page. The store is streamed page by page, so a large store prints
// without holding its tickets.
#include <QString>
#include <QStringList>

#include <filesystem>

class QPrinter;
class QWidget;

namespace jdx {
class TShellSession;
}

namespace jdx::ui {

struct TAppHooks;

struct TPrintHeader {
    QString Title;     // e.g. "30选7 第2026152期 投注单"
    QStringList Lines; // bet settings, filter settings ...
};

class TTicketPrinter {
public:
    TTicketPrinter(std::filesystem::path store, TPrintHeader header)
        : FStore(std::move(store)), FHeader(std::move(header)) {}

    // Paints every page; false when the store cannot be read.
    bool Print(QPrinter& printer) const;
    // Renders into a PDF file; false when the store or the file fails.
    bool SavePdf(const QString& file) const;
    // The print preview with its print button and "保存为PDF" (asked through the hooks'
    // file dialog).
    void Preview(QWidget* parent, TShellSession& session, const TAppHooks& hooks) const;

private:
    std::filesystem::path FStore;
    TPrintHeader FHeader;
};

} // namespace jdx::ui
