#pragma once
// What the tail, number-match and grid editors reach outside themselves: the filter
// assistant that charts a selected line over past draws (through IHelp), the history
// condition generator (through IHisCond) and the numbers chosen in the bet panel. Each is
// empty until the window that serves it is installed; the buttons that need it stay
// disabled until then.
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
