#pragma once
// The on-line links of the menu: each asks first and opens its page only on Yes.

void mnuCoffee_Click();
void mnuCoffee_ClickEvent();
void mnuWidgets_Click();
void mnuLatest_Click();
void mnuSupport_Click();
void mnuSupport_ClickEvent();
void mnuFacebook_Click();
