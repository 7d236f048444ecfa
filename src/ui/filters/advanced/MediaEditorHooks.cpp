/*
 * Holds the one hook set, built on first use.
 */
#include "ui/filters/advanced/MediaEditorHooks.h"

namespace jdx::ui {

TMediaEditorHooks& MediaEditorHooks() {
    static TMediaEditorHooks hooks;
    return hooks;
}

} // namespace jdx::ui
