#pragma once
// The window program's own command line, read before Qt starts so that "--help" and
// "--version" print and exit without a display. Qt's options (-platform, -style, ...) are
// left in argv for QApplication.
#include <string>

namespace jdx::app {

struct TAppOptions {
    std::string Home; // --home DIR or --home=DIR; empty when not given
    bool Help = false;
    bool Version = false;
    std::string Error; // a wrong command line: what is wrong

    static TAppOptions Parse(int argc, char** argv);
};

// The text "jdx --help" prints.
std::string AppUsageText();

} // namespace jdx::app
