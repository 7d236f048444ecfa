#pragma once
// The attribute names and the current line the tail, number-match and grid editors share.
#include <QString>
#include <QStringList>

class QListWidget;

namespace jdx::ui {

// The 35 attribute names of the history-item editor, in list order.
QStringList EditorAttributeNames();
// The line of the list's current row when that row is selected, else empty.
QString CurrentLine(const QListWidget* list, const QStringList& lines);

} // namespace jdx::ui
