#pragma once
// What is wrong with the layout of a window as it is shown: a control that sticks out of its
// parent, two sibling controls that overlap, a control smaller than its contents need (a
// text cut off), a chart whose titles or axis labels are cut short ("...", "⋮") or lie over
// each other. Each problem is one line naming the controls by their object names.
#include <QStringList>

class QWidget;

namespace jdx::testing {

QStringList LayoutProblems(QWidget& window);

} // namespace jdx::testing
