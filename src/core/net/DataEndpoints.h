#pragma once
// Where the draw data comes from: the data server chosen from the settings, the fixed
// query of the latest data, the history and rule scripts of the web service, and the
// reading of the server's reply.
#include <string>
#include <vector>

namespace jdx {

class TExtIniFile;

// Used when "daturl" holds no usable address, and as the web service of history and rule
// data: a data server of one's own (tools/dataserver) serves both.
inline constexpr const char* BuiltInDataServer = "http://localhost/jdx/";
inline constexpr const char* MakerHomePage = "http://localhost/jdx/";

// "SYSTEM"/"daturl" (addresses separated by ";") at index "SYSTEM"/"uslast", ending in "/".
std::string DataServerBase(const TExtIniFile& settings);

std::string LatestDataQuery(const std::string& serverBase);
// The history script of a lottery: "+" in the name becomes "_", and the name travels
// percent-encoded as UTF-8 (UrlPath.h).
std::string HistoryDataAddress(const std::string& webBase, const std::string& lotteryName);
std::string RuleDataAddress(const std::string& webBase);

struct TLatestReply {
    enum class TKind { Notice, Addresses, Unusable } Kind = TKind::Unusable;
    std::string Notice; // the whole reply, "[i]" included
    std::vector<std::string> Addresses;
};
// "[i]…" is a notice for the user; a reply starting with "http" (any case) lists script
// addresses separated by "<br>" or ";"; anything else is unusable.
TLatestReply ParseLatestReply(const std::string& reply);

} // namespace jdx
