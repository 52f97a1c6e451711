#include "menu/links.h"

#include "app/errorReport.h"
#include "platform/Platform.h"

namespace {

void askAndOpen(const char* routine, const QString& question, const char* address)
{
    attempt({routine, "menuForm", UnitKind::Form}, [&] {
        const int answer = platform().messageBox(question, MsgBox::YesNo | MsgBox::Exclamation,
                                                 kProgramTitle);
        if (answer != MsgBox::AnswerYes) return;
        platform().shellExecute(QStringLiteral("Open"), QString::fromUtf8(address), QString(),
                                platform().programFolder(), ShowCmd::Normal);
    });
}

} // namespace

void mnuCoffee_Click()
{
    mnuCoffee_ClickEvent();
}

void mnuCoffee_ClickEvent()
{
    askAndOpen("mnuCoffee_ClickEvent",
               QStringLiteral(" Help support the creation of more widgets like this, DO send us a coffee! "
                              "This button opens a browser window and connects to the Kofi donate page "
                              "for this widget). Will you be kind and proceed?"),
               ZAVOZI_URL_DONATE);
}

void mnuWidgets_Click()
{
    askAndOpen("mnuWidgets_Click",
               QStringLiteral(" This button opens a browser window and connects to the Zuzozaded "
                              "izivudo page on my site. Do you wish to proceed?"),
               ZAVOZI_URL_GALLERY);
}

void mnuLatest_Click()
{
    askAndOpen("mnuLatest_Click",
               QStringLiteral("Download latest version of the program from github - this button "
                              "opens a browser window and connects to the widget download page where "
                              "you can check and download the latest SETUP.EXE file). Proceed?"),
               ZAVOZI_URL_LATEST);
}

void mnuSupport_Click()
{
    mnuSupport_ClickEvent();
}

void mnuSupport_ClickEvent()
{
    askAndOpen("mnuSupport_ClickEvent",
               QStringLiteral("Visiting the support page - this button opens a browser window and "
                              "connects to our Github issues page where you can send us a support "
                              "query. Proceed?"),
               ZAVOZI_URL_SUPPORT);
}

void mnuFacebook_Click()
{
    askAndOpen("mnuFacebook_Click",
               QStringLiteral("Visiting the Facebook chat page - this button opens a browser window "
                              "and connects to our Facebook chat page. Proceed?"),
               ZAVOZI_URL_CHAT);
}
