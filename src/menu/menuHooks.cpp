/*
 * Keeps one set of hooks for the whole program, made on the first call.
 */
#include "menu/menuHooks.h"

MenuHooks& menuHooks()
{
    static MenuHooks hooks;
    return hooks;
}
