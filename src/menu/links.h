#pragma once
// The on-line links of the menu: each asks first and opens its page only on Yes.

class QString;

// Asks the question with Yes and No and an exclamation icon; only Yes opens the address. An
// address that nothing on the desktop opens is reported as openWithDesktopOrSay does.
void askAndOpen(const QString& question, const char* address);

// Hands `target` (a file or an address) to the desktop. Where no browser or viewer is registered
// the desktop opens nothing; the user is told so, with `what` naming it ("the help", "the page")
// and the target, instead of waiting for a window that never comes. False when nothing opened.
bool openWithDesktopOrSay(const QString& target, const QString& what);

void mnuCoffee_Click();
void mnuCoffee_ClickEvent();
void mnuWidgets_Click();
void mnuLatest_Click();
void mnuSupport_Click();
void mnuSupport_ClickEvent();
void mnuFacebook_Click();
