#include "ui/filters/advanced/LineAssistants.h"

#include "core/filters/advanced/HisItemFilter.h"

#include <QListWidget>

namespace jdx::ui {

QStringList EditorAttributeNames() {
    QStringList names;
    for (std::string_view name : THisItemFilter::EditorAttributes())
        names << QString::fromUtf8(name.data(), static_cast<int>(name.size()));
    return names;
}

QString CurrentLine(const QListWidget* list, const QStringList& lines) {
    const int row = list->currentRow();
    // A list can keep a current row after its selection was cleared, so both are checked, and the
    // row must also exist in lines.
    if (row < 0 || row >= lines.size() || !list->item(row)->isSelected())
        return {};
    return lines[row];
}

} // namespace jdx::ui
