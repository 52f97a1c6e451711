#pragma once
// Message-box style numbers as the system writes them (style 52 is Yes and No with an
// exclamation icon), for the places that are given in those numbers.

#include "platform/platform.h"

// Buttons in the low four bits (0 OK, 4 Yes/No), icon in the next three (16 critical, 32
// question, 48 exclamation, 64 information).
MessageStyle messageStyleFromCode(int code);
