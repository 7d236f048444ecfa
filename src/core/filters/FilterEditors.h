#pragma once
// What the user interface lends the filters while one of them is being edited: the editor
// dialog of each catalogue class, keyed by catalogue name, and the dialogs a plug-in may
// open from its own editor. The application fills one at start; without a user interface
// every table is empty and an edit answers false.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace jdx {

class TFilter;

// Opens the editor dialog of a catalogue class on the filter; answers whether the user
// confirmed (the opener then has stored the new condition in FCondition).
using TFilterEditor = std::function<bool(TFilter& filter)>;

struct TPluginDialogs {
    // The basic numbers of the draw the user picked from the draw history, or empty.
    std::function<std::string()> PickDraw;
};

class TFilterEditors {
public:
    void Register(const std::string& catalogueName, TFilterEditor editor);
    // nullptr when no editor was registered for the name.
    const TFilterEditor* Find(const std::string& catalogueName) const;
    // The catalogue names with an editor, in text order.
    std::vector<std::string> Names() const;

    TPluginDialogs PluginDialogs;

private:
    std::map<std::string, TFilterEditor> FEditors;
};

} // namespace jdx
