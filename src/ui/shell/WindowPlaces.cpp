#include "ui/shell/WindowPlaces.h"

#include "ui/shell/WindowGeometry.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>

namespace jdx::ui {
namespace {

// Set on a window once its place was applied: only its first showing restores it.
constexpr const char* PlacedProperty = "jdxPlaceRestored";

bool FixedSize(const QWidget& window) {
    return window.minimumSize() == window.maximumSize() ||
           (window.layout() && window.layout()->sizeConstraint() == QLayout::SetFixedSize);
}

} // namespace

TWindowPlaces::TWindowPlaces(TExtIniFile& settings, QObject* parent)
    : QObject(parent), FSettings(settings) {
    qApp->installEventFilter(this);
}

QString TWindowPlaces::SectionOf(const QWidget& window) {
    if (!window.isWindow() || !qobject_cast<const QDialog*>(&window) || FixedSize(window))
        return QString();
    const QString name = window.objectName();
    if (!name.isEmpty())
        return name.startsWith("qt_") ? QString() : name;
    // A window of the program without a name by its class: "jdx::ui::TfrmFltCodeEigen" ->
    // "frmFltCodeEigen"; Qt's own (message boxes, input dialogs) are left alone.
    const QString byClass = QString::fromLatin1(window.metaObject()->className()).section("::", -1);
    return byClass.startsWith("Tfrm") ? byClass.mid(1) : QString();
}

bool TWindowPlaces::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous() ||
        !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    const QString section = SectionOf(*window);
    if (section.isEmpty())
        return false;
    const bool placed = window->property(PlacedProperty).toBool();
    if (type == QEvent::Show && !placed) {
        // Before the dialog centres itself on its parent, which it skips for a window placed.
        window->setProperty(PlacedProperty, true);
        if (!TWindowGeometry::Restore(*window, FSettings, section.toStdString()))
            TWindowGeometry::FitToScreen(*window);
    } else if (type == QEvent::Hide && placed) {
        TWindowGeometry::Save(*window, FSettings, section.toStdString());
    }
    return false;
}

} // namespace jdx::ui
