/* The plug-in header is C: this file includes it in a C99 compilation. */
#include <jdx/plugin.h>

#include <stddef.h>

int main(void) {
    JdxWrapper wrapper = {0};
    JdxDebugResult result = {0};
    wrapper.Version = JDX_WRAPPER_VERSION;
    result.Size = (uint32_t)sizeof result;
    /* The operations follow the three reference-counting slots in their fixed order. */
    return !(offsetof(JdxWrapper, QueryInterface) < offsetof(JdxWrapper, ShowErrAssistant) &&
             offsetof(JdxWrapper, ShowErrAssistant) < offsetof(JdxWrapper, CopyLotteryRecord) &&
             wrapper.Version == 1 && result.Size > 0);
}
