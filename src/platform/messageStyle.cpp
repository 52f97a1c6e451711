/*
 * Splits a style number into buttons and icon: 52 & 0x0F is 4, giving Yes/No, and 52 & 0x70 is 48,
 * Warning; any other button code gives OK.
 */
#include "platform/messageStyle.h"

MessageStyle messageStyleFromCode(int code)
{
    MessageStyle style;
    style.buttons = (code & 0x0F) == 4 ? MessageButtons::YesNo : MessageButtons::Ok;
    switch (code & 0x70) {
    case 16: style.icon = MessageIcon::Critical; break;
    case 32: style.icon = MessageIcon::Question; break;
    case 48: style.icon = MessageIcon::Warning; break;
    case 64: style.icon = MessageIcon::Information; break;
    default: style.icon = MessageIcon::None; break;
    }
    return style;
}
