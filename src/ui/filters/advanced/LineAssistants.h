#pragma once
// What the tail, feature, number-match and grid editors reach outside themselves: the filter
// assistant that charts a selected line over past draws (through IHelp) or tables whether
// past draws follow it (through IHtml), the history condition generator (through IHisCond)
// and the numbers chosen in the bet panel. The application installs them at start; a button
// that needs one stays disabled while it is empty.
#include "core/filters/advanced/SupFilter.h"

#include <QString>
#include <QStringList>

#include <functional>

class QListWidget;
class QWidget;

namespace jdx::ui {

struct TLineAssistants {
    // The filter assistant: title, the line it charts, help context. help answers the
    // line's value for each past draw.
    std::function<void(QWidget* owner, IHelp& help, const QString& title, const QString& line,
                       int helpContext)>
        Filter;
    // The filter assistant's match table: title, the line it follows, help context.
    std::function<void(QWidget* owner, IHtml& html, const QString& title, const QString& line,
                       int helpContext)>
        Match;
    // The history condition generator: first page, values and types offered; answers the
    // lines to append (CR LF separated), empty when cancelled.
    std::function<QString(QWidget* owner, IHisCond& cond, const QString& firstPage,
                          const QStringList& values, const QStringList& types)>
        HisCond;
    // The numbers chosen in the main window's bet panel, in ticket text.
    std::function<QString()> BetNumbers;
};
TLineAssistants& LineAssistants();

// The 35 attribute names of the history-item editor, in list order.
QStringList EditorAttributeNames();
// The line of the list's current row when that row is selected, else empty.
QString CurrentLine(const QListWidget* list, const QStringList& lines);

} // namespace jdx::ui
