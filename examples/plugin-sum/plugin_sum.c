/*
 * An example plug-in filter: the sum of a ticket's numbers must lie in given ranges.
 *
 * Condition text: one range "MIN-MAX" per line (lines separated by CR LF). A ticket breaks
 * one condition for each range that its sum lies outside of; the host's error allowance
 * then decides. "60-120" with a second line "90-150" keeps sums 90..120 without error.
 *
 * The plug-in has no dialog of its own: LtcOpen answers 0, so the condition is written in
 * a filter-setting file or plan. It asks the host for the current issue and the default
 * number of issues once per run and reports both in its debug text, which shows how a
 * plug-in uses the host's services.
 *
 * Built four more times for the tests, with a macro each that hides some exports:
 * PLUGIN_SUM_MINIMAL exports only the name, version, vendor and LtcExecute;
 * PLUGIN_SUM_TEXT_DEBUG exports LtcDebug instead of LtcFltDebug; PLUGIN_SUM_NAMELESS lacks
 * GetFilterName (so it is no filter plug-in); PLUGIN_SUM_LATIN_NAME is named "SumX", a name
 * whose case a setting file does not keep.
 */
#include <jdx/plugin.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define EXPORT __attribute__((visibility("default")))
#define HIDDEN __attribute__((visibility("hidden")))

#ifdef PLUGIN_SUM_NAMELESS
#define NAME_EXPORT HIDDEN
#else
#define NAME_EXPORT EXPORT
#endif
#ifdef PLUGIN_SUM_MINIMAL
#define OPTIONAL_EXPORT HIDDEN
#else
#define OPTIONAL_EXPORT EXPORT
#endif
#if defined(PLUGIN_SUM_TEXT_DEBUG) && !defined(PLUGIN_SUM_MINIMAL)
#define TEXT_DEBUG_EXPORT EXPORT
#define RECORD_DEBUG_EXPORT HIDDEN
#else
#define TEXT_DEBUG_EXPORT HIDDEN
#define RECORD_DEBUG_EXPORT OPTIONAL_EXPORT
#endif
#define MAX_RANGES 16
#define CONDITION_SIZE 1024

typedef struct Range {
    int Min;
    int Max;
    char Text[64];
} Range;

static Range Ranges[MAX_RANGES];
static int RangeCount;
static char Condition[CONDITION_SIZE];
static const JdxWrapper* Host;
static char HostIssue[32];
static int HostIssueCount;

/* Parses "MIN-MAX" lines; lines that are no range are ignored. */
static void ParseCondition(const char* text) {
    RangeCount = 0;
    const char* line = text;
    while (line && *line && RangeCount < MAX_RANGES) {
        const char* end = strpbrk(line, "\r\n");
        size_t length = end ? (size_t)(end - line) : strlen(line);
        int low = 0, high = 0;
        char buffer[64];
        if (length > 0 && length < sizeof buffer) {
            memcpy(buffer, line, length);
            buffer[length] = '\0';
            if (sscanf(buffer, "%d-%d", &low, &high) == 2 && low <= high) {
                Ranges[RangeCount].Min = low;
                Ranges[RangeCount].Max = high;
                memcpy(Ranges[RangeCount].Text, buffer, length + 1);
                ++RangeCount;
            }
        }
        if (!end)
            break;
        line = end + strspn(end, "\r\n");
    }
}

static int TicketSum(const char* ticket) {
    int sum = 0;
    const char* p = ticket;
    while (*p) {
        char* next = NULL;
        long n = strtol(p, &next, 10);
        if (next == p) {
            ++p;
            continue;
        }
        sum += (int)n;
        p = next;
    }
    return sum;
}

static int Outside(const Range* r, int sum) {
    return sum < r->Min || sum > r->Max;
}

NAME_EXPORT const char* GetFilterName(void) {
#ifdef PLUGIN_SUM_LATIN_NAME
    return "SumX";
#else
    return "\xba\xcd\xd6\xb5\xb2\xe5\xbc\xfe"; /* 和值插件 in GBK */
#endif
}

EXPORT const char* GetVersion(void) {
    return "1.0";
}

EXPORT const char* GetAuthor(void) {
    return "\xbd\xf0\xb6\xa6\xd0\xc7\xca\xbe\xc0\xfd"; /* 金鼎星示例 in GBK */
}

EXPORT int32_t LtcExecute(const char* ticket) {
    const int sum = TicketSum(ticket);
    int broken = 0;
    for (int i = 0; i < RangeCount; ++i)
        broken += Outside(&Ranges[i], sum);
    return broken;
}

OPTIONAL_EXPORT void SetFilterStr(const char* condition) {
    snprintf(Condition, sizeof Condition, "%s", condition ? condition : "");
    ParseCondition(Condition);
}

OPTIONAL_EXPORT const char* GetFilterStr(void) {
    return Condition;
}

OPTIONAL_EXPORT void SetLotInfo(const char* lotteryName, int32_t codeMax, int32_t codeCount) {
    (void)lotteryName;
    (void)codeMax;
    (void)codeCount;
}

OPTIONAL_EXPORT int32_t LtcOpen(int32_t reserved) {
    (void)reserved;
    return 0;
}

OPTIONAL_EXPORT void SetIIWrapper(const JdxWrapper* wrapper) {
    Host = wrapper && wrapper->Version >= 1 ? wrapper : NULL;
}

OPTIONAL_EXPORT int32_t LtcPrepare(void) {
    HostIssue[0] = '\0';
    HostIssueCount = 0;
    if (Host) {
        snprintf(HostIssue, sizeof HostIssue, "%s", Host->CurrentIssue(Host->Self));
        HostIssueCount = Host->DefaultIssueCount(Host->Self);
    }
    return RangeCount > 0;
}

TEXT_DEBUG_EXPORT const char* LtcDebug(const char* ticket, int32_t showAll) {
    static char text[256];
    (void)showAll;
    snprintf(text, sizeof text, "sum=%d", TicketSum(ticket));
    return text;
}

RECORD_DEBUG_EXPORT void LtcFltDebug(JdxDebugResult* result, const char* ticket, int32_t showAll) {
    const int sum = TicketSum(ticket);
    for (int i = 0; i < RangeCount && result->ItemCount < JDX_DEBUG_MAX_ITEMS; ++i) {
        const int failed = Outside(&Ranges[i], sum);
        result->ErrCount += failed;
        if (!failed && !showAll)
            continue;
        JdxOneDebugResult* item = &result->Items[result->ItemCount++];
        snprintf(item->Cond, sizeof item->Cond, "%s", Ranges[i].Text);
        snprintf(item->Value, sizeof item->Value, "%d", sum);
        item->Failed = failed;
    }
    snprintf(result->Info, sizeof result->Info, "issue=%s\r\nissues=%d", HostIssue, HostIssueCount);
}
