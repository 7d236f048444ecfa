// The help pages shipped in data/help against the help contexts the windows open.
#include "core/shell/ShareFunc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace jdx;
namespace fs = std::filesystem;

namespace {

// Climbs two levels from the test data folder. A trailing slash in the macro would use up one of
// the two steps.
const fs::path SourceRoot = fs::path(JDX_TEST_DATA_DIR).parent_path().parent_path();
const fs::path HelpFolder = SourceRoot / "data" / "help";

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every help context in the window sources, by the page it opens, with the first place that
// uses it. A context is an assignment to something named ...HelpContext (a member, a constant,
// a designated initializer; each number of a conditional counts) or a literal topic handed to
// OpenHelp.
std::map<fs::path, std::string> UsedHelpPages() {
    static const std::regex assignment(R"(HelpContext\s*=\s*([^;,}]*))");
    static const std::regex openHelp(R"(OpenHelp\(([^;]*,)?\s*(\d+)\s*\))");
    static const std::regex number(R"(\b\d+\b)");
    std::map<fs::path, std::string> pages;
    const auto add = [&](const std::string& topic, const fs::path& file) {
        const fs::path page = TShareFunc::HelpPage(HelpFolder, std::stoi(topic));
        pages.emplace(page, fs::relative(file, SourceRoot).string());
    };
    for (const auto& entry : fs::recursive_directory_iterator(SourceRoot / "src" / "ui")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h")
            continue;
        const std::string text = ReadText(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), assignment), end; it != end; ++it) {
            const std::string rhs = (*it)[1];
            for (std::sregex_iterator n(rhs.begin(), rhs.end(), number); n != end; ++n)
                add(n->str(), entry.path());
        }
        for (std::sregex_iterator it(text.begin(), text.end(), openHelp), end; it != end; ++it)
            add((*it)[2], entry.path());
    }
    return pages;
}

std::vector<fs::path> HelpPages() {
    std::vector<fs::path> pages;
    for (const auto& entry : fs::directory_iterator(HelpFolder))
        if (entry.path().extension() == ".htm")
            pages.push_back(entry.path());
    // Directory order is unspecified; sorting makes failures appear in the same order everywhere.
    std::sort(pages.begin(), pages.end());
    return pages;
}

struct TLink {
    std::string Target;   // file part, empty for a link inside the page
    std::string Fragment; // after '#', may be empty
};

std::vector<TLink> RelativeLinks(const std::string& html) {
    // Finds double-quoted attribute values only, with the attribute name in either case.
    static const std::regex link(R"((?:href|src)\s*=\s*"([^"]*)\")", std::regex::icase);
    std::vector<TLink> links;
    for (std::sregex_iterator it(html.begin(), html.end(), link), end; it != end; ++it) {
        const std::string url = (*it)[1];
        if (url.find(':') != std::string::npos)
            continue; // http:, mailto: and the like leave the help folder
        const size_t hash = url.find('#');
        // "101.htm#top" splits into "101.htm" and "top", and "#top" leaves the target empty.
        // Without a '#', hash is npos and substr returns the whole url.
        links.push_back({url.substr(0, hash),
                         hash == std::string::npos ? std::string() : url.substr(hash + 1)});
    }
    return links;
}

bool HasAnchor(const std::string& html, const std::string& id) {
    // The id must match exactly, case included, and stand in double quotes.
    return html.find("id=\"" + id + "\"") != std::string::npos ||
           html.find("name=\"" + id + "\"") != std::string::npos;
}

} // namespace

TEST(HelpPages, EveryHelpContextTheWindowsUseHasAPage) {
    const auto used = UsedHelpPages();
    // Without this check a scan that matched nothing would leave the loop below empty and the test
    // would pass. The count is of distinct pages, not of places that open them.
    ASSERT_GT(used.size(), 20u) << "the scan of src/ui found almost no help contexts";
    for (const auto& [page, file] : used)
        EXPECT_TRUE(fs::is_regular_file(page)) << page.filename() << " (used in " << file << ")";
}

TEST(HelpPages, PagesArePlainUtf8HtmlWithLinksThatResolve) {
    const auto pages = HelpPages();
    ASSERT_FALSE(pages.empty());
    for (const fs::path& page : pages) {
        SCOPED_TRACE(page.filename().string());
        const std::string html = ReadText(page);
        EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
        EXPECT_EQ(html.find("<script"), std::string::npos);
        for (const TLink& link : RelativeLinks(html)) {
            // Targets are resolved against the folder of the linking page; an empty one means the
            // page itself.
            const fs::path target = link.Target.empty() ? page : page.parent_path() / link.Target;
            EXPECT_TRUE(fs::is_regular_file(target)) << link.Target;
            // A missing target has already been reported above, and reading it would only add a
            // second failure about the anchor.
            if (!link.Fragment.empty() && fs::is_regular_file(target)) {
                EXPECT_TRUE(HasAnchor(ReadText(target), link.Fragment))
                    << link.Target << "#" << link.Fragment;
            }
        }
    }
}

TEST(HelpPages, TheIndexLinksEveryPage) {
    // Topic 0 gives the index page, which need not link to itself. Both sides of the comparison
    // below are built from HelpFolder, so equal pages have equal paths.
    const fs::path index = TShareFunc::HelpPage(HelpFolder, 0);
    std::set<std::string> linked;
    for (const TLink& link : RelativeLinks(ReadText(index)))
        linked.insert(link.Target);
    for (const fs::path& page : HelpPages())
        if (page != index) {
            // Compares bare file names, so a link counts only if it is written as the plain name,
            // such as "101.htm"; "./101.htm" would not match.
            EXPECT_TRUE(linked.count(page.filename().string())) << page.filename();
        }
}
