#pragma once
// The on-line links of the menu: each asks first and opens its page only on Yes.

class QString;

// Asks the question with Yes and No and an exclamation icon; only Yes opens the address.
void askAndOpen(const QString& question, const char* address);

void mnuCoffee_Click();
void mnuCoffee_ClickEvent();
void mnuWidgets_Click();
void mnuLatest_Click();
void mnuSupport_Click();
void mnuSupport_ClickEvent();
void mnuFacebook_Click();
