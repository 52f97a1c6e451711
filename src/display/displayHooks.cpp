/*
 * Each call returns the same DisplayHooks, made on the first call.
 */
#include "display/displayHooks.h"

DisplayHooks& displayHooks()
{
    static DisplayHooks hooks;
    return hooks;
}
