/*
 * Asks before opening each on-line page of the menu, and tells the user when the desktop opens
 * nothing. Each menu command passes its question and a fixed address to askAndOpen, which shows a
 * Yes/No message. On Yes it hands the address to openWithDesktopOrSay, which the help command also
 * uses for the help file.
 */
#include "menu/links.h"

#include "core/errorReport.h"
#include "platform/messageStyle.h"
#include "platform/platform.h"
#include "platform/systemPath.h"

void askAndOpen(const QString& question, const char* address)
{
    // Style 52: Yes and No with an exclamation icon; only Yes opens the page.
    const Answer answer = platform().showMessage(question, kProgramTitle, messageStyleFromCode(52));
    // No, or any other answer such as closing the box, opens nothing.
    if (answer != Answer::Yes) return;
    openWithDesktopOrSay(QString::fromUtf8(address), QStringLiteral("the page"));
}

bool openWithDesktopOrSay(const QString& target, const QString& what)
{
    if (platform().openWithDesktop(target)) return true;
    // A target containing "://" is shown as typed; a file path is passed through nativePath before
    // it goes into the message.
    const bool address = target.contains(QLatin1String("://"));
    platform().inform(QStringLiteral("Attempt to open ") + what +
                          QStringLiteral(" failed: nothing on this desktop opens ") +
                          (address ? target : nativePath(target)) + QLatin1Char('.'),
                      kProgramTitle);
    return false;
}

// Forwards to mnuCoffee_ClickEvent, which holds the question and the donate address.
void mnuCoffee_Click()
{
    mnuCoffee_ClickEvent();
}

void mnuCoffee_ClickEvent()
{
    askAndOpen(
        QStringLiteral(" Help support the creation of more widgets like this, DO send us a coffee! "
                       "This button opens a browser window and connects to the Kofi donate page "
                       "for this widget). Will you be kind and proceed?"),
        ZAVOZI_URL_DONATE);
}

void mnuWidgets_Click()
{
    askAndOpen(QStringLiteral(" This button opens a browser window and connects to the Zuzozaded "
                              "izivudo page on my site. Do you wish to proceed?"),
               ZAVOZI_URL_GALLERY);
}

void mnuLatest_Click()
{
    askAndOpen(
        QStringLiteral("Download latest version of the program from github - this button "
                       "opens a browser window and connects to the widget download page where "
                       "you can check and download the latest SETUP.EXE file). Proceed?"),
        ZAVOZI_URL_LATEST);
}

// Forwards to mnuSupport_ClickEvent, as mnuCoffee_Click does.
void mnuSupport_Click()
{
    mnuSupport_ClickEvent();
}

void mnuSupport_ClickEvent()
{
    askAndOpen(QStringLiteral("Visiting the support page - this button opens a browser window and "
                              "connects to our Github issues page where you can send us a support "
                              "query. Proceed?"),
               ZAVOZI_URL_SUPPORT);
}

void mnuFacebook_Click()
{
    askAndOpen(
        QStringLiteral("Visiting the Facebook chat page - this button opens a browser window "
                       "and connects to our Facebook chat page. Proceed?"),
        ZAVOZI_URL_CHAT);
}
