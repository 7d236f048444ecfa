#include "app/AppOptions.h"

#include <cstring>

namespace jdx::app {

TAppOptions TAppOptions::Parse(int argc, char** argv) {
    TAppOptions options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)
            options.Help = true;
        else if (std::strcmp(arg, "--version") == 0)
            options.Version = true;
        else if (std::strncmp(arg, "--home=", 7) == 0)
            options.Home = arg + 7;
        else if (std::strcmp(arg, "--home") == 0) {
            if (i + 1 == argc)
                options.Error = "--home 后缺少数据目录";
            else
                options.Home = argv[++i];
        }
    }
    return options;
}

std::string AppUsageText() {
    return "用法: jdx [--home DIR] [Qt 选项]\n"
           "金鼎星：选号投注、过滤缩水、历史开奖校验与中奖查询。\n"
           "\n"
           "选项:\n"
           "  --home DIR    数据目录（默认 $JDX_HOME，再没有时为 ~/.local/share/jdx）\n"
           "  -h,--help     显示本帮助后退出\n"
           "  --version     显示版本后退出\n"
           "  Qt 的标准选项（如 -platform、-style、-geometry）也可使用。\n"
           "\n"
           "命令行前端见 jdx-cli --help，手册见 man jdx。\n";
}

} // namespace jdx::app
