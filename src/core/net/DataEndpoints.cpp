#include "core/net/DataEndpoints.h"

#include "core/net/UrlPath.h"
#include "core/shell/ExtIniFile.h"
#include "core/shell/TextUtil.h"

#include <algorithm>
#include <cctype>

namespace jdx {

std::string DataServerBase(const TExtIniFile& settings) {
    std::string list = settings.ReadString("SYSTEM", "daturl", "");
    if (list.size() < 8)
        list = BuiltInDataServer;
    const std::vector<std::string> servers = Split(list, ';');
    int index = settings.ReadInteger("SYSTEM", "uslast", 0);
    // The stored index need not fit the list: with 2 servers, index 2 falls back to 0.
    if (index < 0 || index >= static_cast<int>(servers.size()))
        index = 0;
    std::string base = Trim(servers[static_cast<size_t>(index)]);
    if (base.empty() || base.back() != '/')
        base += '/';
    return base;
}

std::string LatestDataQuery(const std::string& serverBase) {
    return serverBase + "api/DownIssue.jsp?softid=98&LotID=23528";
}

std::string HistoryDataAddress(const std::string& webBase, const std::string& lotteryName) {
    return webBase + "data/ltc/His/" + EncodePathSegment(ReplaceAll(lotteryName, "+", "_")) +
           ".sql";
}

std::string RuleDataAddress(const std::string& webBase) {
    return webBase + "data/ltc/LotRule.sql";
}

TLatestReply ParseLatestReply(const std::string& reply) {
    TLatestReply parsed;
    if (reply.starts_with("[i]")) {
        parsed.Kind = TLatestReply::TKind::Notice;
        parsed.Notice = reply;
        return parsed;
    }
    std::string head = reply.substr(0, 4);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (head != "http")
        return parsed;
    // Both separators become line breaks, and breaks already in the reply split it too; empty
    // pieces, as between ";;", are dropped.
    const std::string lines = ReplaceAll(ReplaceAll(Trim(reply), "<br>", "\n"), ";", "\n");
    for (const std::string& line : Split(lines, '\n'))
        if (!Trim(line).empty())
            parsed.Addresses.push_back(Trim(line));
    parsed.Kind = TLatestReply::TKind::Addresses;
    return parsed;
}

} // namespace jdx
