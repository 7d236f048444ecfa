/*
 * The interface between 金鼎星 and a plug-in filter library.
 *
 * A plug-in is a shared object that exports some of the functions below with C linkage.
 * Every export is looked up by name and a missing one is simply not used, except
 * GetFilterName: a library without it (or answering an empty name) is not a filter plug-in.
 *
 * Texts crossing the boundary are zero-terminated GBK strings. The host copies every text
 * a plug-in returns at once, so a plug-in may answer from one static buffer that it
 * reuses on the next call. Texts the host hands out through JdxWrapper stay valid until
 * the next call of any JdxWrapper operation.
 *
 * Call order: after loading, SetIIWrapper (when exported). Before the condition editor
 * and before a filter run, SetLotInfo and SetFilterStr (when exported); then LtcOpen and,
 * when it answered non-zero, GetFilterStr (editor) or LtcPrepare (run). During a run
 * LtcExecute is called once per ticket, possibly from several threads at once, so it must
 * not change shared state. The debug exports are called by the validation report.
 *
 * A ticket text is the numbers of one ticket as two-digit decimals separated by blanks,
 * e.g. "01 05 12 18 22 27 30".
 */
#ifndef JDX_PLUGIN_H
#define JDX_PLUGIN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define JDX_WRAPPER_VERSION 1

/* One tested condition of a debug record. */
#define JDX_DEBUG_COND_SIZE 256
#define JDX_DEBUG_VALUE_SIZE 64
#define JDX_DEBUG_MAX_ITEMS 32
#define JDX_DEBUG_INFO_SIZE 4096
#define JDX_DEBUG_REMARK_SIZE 256

typedef struct JdxOneDebugResult {
    char Cond[JDX_DEBUG_COND_SIZE];   /* the condition as the user wrote it */
    char Value[JDX_DEBUG_VALUE_SIZE]; /* the ticket's value for it */
    int32_t Failed;                   /* non-zero when the ticket breaks it */
} JdxOneDebugResult;

/* Why one ticket passes or fails one filter. The host zeroes the record and sets Size
 * before LtcFltDebug; a plug-in fills at most JDX_DEBUG_MAX_ITEMS items, sets ItemCount,
 * and counts broken conditions into ErrCount (SupErrCount for outer ranges). The host
 * fills FilterName, Killed and Remark afterwards. */
typedef struct JdxDebugResult {
    uint32_t Size; /* sizeof(JdxDebugResult) of the host */
    int32_t ItemCount;
    JdxOneDebugResult Items[JDX_DEBUG_MAX_ITEMS];
    char Info[JDX_DEBUG_INFO_SIZE]; /* free text, lines separated by CR LF */
    int32_t ErrCount;
    int32_t SupErrCount;
    int32_t Killed;
    char Remark[JDX_DEBUG_REMARK_SIZE];
} JdxDebugResult;

/* The rule of one number zone of a lottery. */
typedef struct JdxLotBaseRule {
    int32_t RuleID;
    char RuleName[64];
    int32_t CodeMin;
    int32_t CodeMax;
    int32_t CodeCount;
    int32_t KjBaseCodeCount;
    int32_t KjSpecCodeCount;
    int32_t HasSpecCode;
    int32_t WantSeqShot;
} JdxLotBaseRule;

/* The lottery in use. */
typedef struct JdxLotteryRecord {
    int32_t LotteryID;
    int32_t TypeID;
    char LotteryName[64];
    int32_t CodeCountA;
    int32_t CodeCountB;
    JdxLotBaseRule RuleA;
    int32_t HasRuleB;
    JdxLotBaseRule RuleB;
} JdxLotteryRecord;

/* Settings of the batch filter aide. */
typedef struct JdxBatFltSet {
    const char* Samples; /* one sample ticket per line, CR LF separated */
    int32_t CoverRate;   /* percent */
    int32_t Options;
    const char* IssueFrom;
    const char* IssueTo;
} JdxBatFltSet;

/* Sources a plug-in supplies to the statistics assistants and the history condition
 * dialog; each is asked once per draw of the chosen range with the draw's numbers. */
typedef struct JdxMatchSource {
    void* Context;
    /* Non-zero when the draw matches; writes the draw's feature text into text. */
    int32_t (*Match)(void* context, const uint8_t* numbers, int32_t count, char* text,
                     int32_t textSize);
} JdxMatchSource;

typedef struct JdxValueSource {
    void* Context;
    int32_t (*Value)(void* context, const uint8_t* numbers, int32_t count);
} JdxValueSource;

typedef struct JdxConditionSource {
    void* Context;
    /* The condition line a draw gives (GBK), or an empty text. */
    const char* (*Condition)(void* context, const uint8_t* numbers, int32_t count);
} JdxConditionSource;

/* The host's services, handed to the plug-in through SetIIWrapper. Every operation takes
 * the table's Self as its first argument. Operations whose window the host does not offer
 * answer their error value (1, or an empty text). */
typedef struct JdxWrapper {
    int32_t Version; /* JDX_WRAPPER_VERSION */
    void* Self;
    /* Reference counting of the original component interface: kept so the order of the
     * operations stays; they do nothing and the table lives as long as the host. */
    int32_t (*QueryInterface)(void* self, const void* iid, void** object);
    uint32_t (*AddRef)(void* self);
    uint32_t (*Release)(void* self);

    int32_t (*ShowErrAssistant)(void* self, void* filter, const char* filterName,
                                int32_t helpContext);
    void (*ShowAideDialog)(void* self, const JdxBatFltSet* in, JdxBatFltSet* out);
    int32_t (*ShowStatAssistantB)(void* self, const JdxMatchSource* source, const char* filterName,
                                  const char* itemName);
    int32_t (*ShowStatAssistantA)(void* self, const JdxValueSource* source, const char* filterName,
                                  const char* itemName);
    int32_t (*ShowFilterAssistant)(void* self, const char* filterName, const char* itemName,
                                   int32_t helpContext);
    /* The chosen draw's basic numbers, or an empty text when the user cancelled. */
    const char* (*PickDraw)(void* self);
    int32_t (*InterfaceVersion)(void* self); /* always 1 */
    const char* (*ShowHisCondDialog)(void* self, const JdxConditionSource* source,
                                     const char* text1, int32_t helpContext, const char* text2,
                                     const char* text3, int32_t value);
    /* Issues before the given one, newest first, one per line; both empty: the current
     * lottery and issue. */
    const char* (*IssuesBefore)(void* self, const char* lotteryId, const char* issue);
    const JdxLotteryRecord* (*CurrentLotteryRecord)(void* self);
    const char* (*CurrentIssue)(void* self);
    /* Basic numbers of the latest draw before the given issue. */
    const char* (*PreviousDrawNumbers)(void* self, const char* lotteryId, const char* issue);
    int32_t (*DefaultIssueCount)(void* self);
    JdxLotteryRecord (*CopyLotteryRecord)(void* self);
} JdxWrapper;

/* The exports, for plug-in authors to declare and for the host to look up. */
typedef const char* (*JdxGetFilterNameFn)(void);
typedef const char* (*JdxGetVersionFn)(void);
typedef const char* (*JdxGetAuthorFn)(void);
typedef int32_t (*JdxLtcExecuteFn)(const char* ticket);
typedef void (*JdxLtcFltDebugFn)(JdxDebugResult* result, const char* ticket, int32_t showAll);
typedef const char* (*JdxLtcDebugFn)(const char* ticket, int32_t showAll);
typedef int32_t (*JdxLtcOpenFn)(int32_t reserved);
typedef int32_t (*JdxLtcPrepareFn)(void);
typedef void (*JdxSetLotInfoFn)(const char* lotteryName, int32_t codeMax, int32_t codeCount);
typedef const char* (*JdxGetFilterStrFn)(void);
typedef void (*JdxSetFilterStrFn)(const char* condition);
typedef void (*JdxSetIIWrapperFn)(const JdxWrapper* wrapper);

#ifdef __cplusplus
}
#endif

#endif /* JDX_PLUGIN_H */
