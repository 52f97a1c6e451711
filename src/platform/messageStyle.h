#pragma once
// Message-box style numbers and answer numbers as the system writes them (style 52 is Yes and No
// with an exclamation icon; answer 6 is Yes), for the places that are given in those numbers.

#include "platform/platform.h"

// Buttons in the low four bits (0 OK, 4 Yes/No), icon in the next three (16 critical, 32
// question, 48 exclamation, 64 information).
MessageStyle messageStyleFromCode(int code);
// 1 OK, 2 Cancel, 6 Yes, 7 No.
int answerCode(Answer answer);
