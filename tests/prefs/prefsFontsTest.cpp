/*
 * Tests the Fonts panel's font button, which opens a font dialog whose request and answer pass
 * through the test double returned by fake(). Each case seeds stored settings with startWith,
 * opens the window the way the menu does, sets fake().fontAnswer where a reply matters, clicks
 * btnPrefsFont and then checks fake().fontRequests, the stored keys, the in-memory globals and the
 * fonts and palettes of the controls. Cases that loop call unloadEverything at the end of each
 * pass, so the next startWith begins with no window loaded. The helpers build dialog replies and
 * resolve face names the way the window draws them.
 */
#include "prefsFixture.h"

#include "prefs/controls/modFonts.h"
#include "prefs/rules/fontRules.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>

namespace {

// The dialog's answer when the user picks this face at this size in tenths of a point.
FontChoice picked(const char* face, qint32 tenths, bool italic = false, qint32 weight = 400)
{
    // Fields not set here keep FontChoice's own defaults. The face goes into faceName as bytes,
    // and the size is in tenths, so 95 means 9.5 points.
    FontChoice choice;
    StringToByte(QString::fromLatin1(face), choice.font.faceName);
    choice.font.weight = weight;
    choice.font.italic = italic ? 1 : 0;
    choice.pointSizeTenths = tenths;
    return choice;
}

// The family the window draws for a face name, as the font machinery resolves it.
QString drawnFamily(const char* face, int points, bool italic)
{
    // QFontInfo reports the family that is actually matched, so an uninstalled name such as "No
    // Such Face Zavozi" comes back as a substitute family, not as the name passed in.
    QFont font;
    font.setFamily(QString::fromLatin1(face));
    font.setPointSize(points);
    font.setItalic(italic);
    return QFontInfo(font).family();
}

const QByteArray kStoredFont = "prefsFont=Verdana\r\nprefsFontSize=9.0\r\nprefsFontItalics=TRUE\r\n"
                               "prefsFontColour=255\r\n";

} // namespace

TEST_F(Prefs, ACancelledFontDialogChangesNothing)
{
    // The first two cases differ only in Save's state, which the click must leave exactly as it
    // found it. The third has an empty face and a size written without a decimal.
    struct Case {
        const char* name;
        QByteArray stored;
        bool saveEnabled;
    } cases[] = {
        {"stored font, Save off", kStoredFont, false},
        {"stored font, Save on", kStoredFont, true},
        {"default face", "prefsFont=\r\nprefsFontSize=9\r\n", false},
    };
    for (const Case& c : cases) {
        // No fontAnswer is set, so the click runs against whatever reply the fake begins with.
        // Every check below requires that the settings text, the italics global, the face box and
        // Save are unchanged and that no message box appears.
        startWith(c.stored);
        fake().fontRequests.clear();
        planetPrefs& window = opened();
        // Save is forced into the case's state after opening, because opening may set it itself.
        window.btnSave->setEnabled(c.saveEnabled);
        const QByteArray before = readSettings();
        const QString face = window.fontsPanel.txtPrefsFont->text();
        const QString italics = gblPrefsFontItalics;
        window.fontsPanel.btnPrefsFont->click();

        ASSERT_EQ(fake().fontRequests.size(), 1) << c.name;
        EXPECT_EQ(window.btnSave->isEnabled(), c.saveEnabled) << c.name;
        EXPECT_EQ(readSettings(), before) << c.name;
        EXPECT_EQ(gblPrefsFontItalics, italics) << c.name;
        EXPECT_EQ(window.fontsPanel.txtPrefsFont->text(), face) << c.name;
        EXPECT_TRUE(fake().messageBoxes.isEmpty()) << c.name;
        unloadEverything();
    }
}

TEST_F(Prefs, FontDialogOpensOnTheFontInUseWithItsSizeAndItalics)
{
    // The dialog opens on the face drawn for the stored name: the family it resolves to.
    struct Case {
        const char* stored;
        int dpi;
        const char* face;
        qint32 height;
        quint8 italic;
    } cases[] = {
        {"prefsFont=Verdana\r\nprefsFontSize=8\r\nprefsFontItalics=false\r\nprefsFontColour=0\r\n",
         96, "Verdana", -11, 0},
        {"prefsFont=Verdana\r\nprefsFontSize=12\r\nprefsFontItalics=True\r\nprefsFontColour=0\r\n",
         120, "Verdana", -20, 1},
        {"prefsFont=DejaVu Serif\r\nprefsFontSize=10\r\nprefsFontItalics=1\r\nprefsFontColour=0\r\n",
         144, "DejaVu Serif", -20, 1},
        // An empty stored face takes its default.
        {"prefsFont=\r\nprefsFontSize=8\r\nprefsFontItalics=false\r\nprefsFontColour=0\r\n", 96,
         "times new roman", -11, 0},
    };
    // The expected point size comes from the height and dpi. For -11 at 96 dpi it is 11 × 72 / 96
    // = 8.25, truncated to 8. For -20 at 120 dpi it is 12, and for -20 at 144 dpi it is 10, which
    // matches each stored prefsFontSize.
    for (const Case& c : cases) {
        startWith(c.stored);
        fake().dpiY = c.dpi;
        fake().fontRequests.clear();
        opened().fontsPanel.btnPrefsFont->click();
        ASSERT_EQ(fake().fontRequests.size(), 1) << c.stored;
        const FontChoice& request = fake().fontRequests.first();
        EXPECT_EQ(fByteToString(request.font.faceName),
                  drawnFamily(c.face, -c.height * 72 / c.dpi, c.italic != 0))
            << c.stored;
        EXPECT_EQ(request.font.height, c.height) << c.stored;
        EXPECT_EQ(request.font.italic, c.italic) << c.stored;
        // The request always carries weight and underline at 0, whatever the stored italics.
        EXPECT_EQ(request.font.weight, 0);
        EXPECT_EQ(request.font.underline, 0);
        unloadEverything();
    }
    // No face at all in memory: the one the window is designed around.
    startWith(kStoredFont);
    planetPrefs& window = opened();
    // The face is cleared only in memory after opening, so the request falls back to the named
    // face, still at the stored size 9 and stored italics TRUE.
    gblPrefsFont.clear();
    fake().fontRequests.clear();
    window.fontsPanel.btnPrefsFont->click();
    ASSERT_EQ(fake().fontRequests.size(), 1);
    EXPECT_EQ(fByteToString(fake().fontRequests.first().font.faceName),
              drawnFamily("Centurion Light SF", 9, true));
}

// A face stored under a name the desktop does not install (the default one included): the dialog
// opens on the face the window draws, and OK on it changes nothing, neither the file nor the face.
TEST_F(Prefs, OkOnTheFontDialogAsItOpenedChangesNothing)
{
    // The first and second faces are expected to be absent from the desktop; the third name may or
    // may not be installed, and hasFamily decides whether the resolve check below applies.
    for (const char* face : {"times new roman", "No Such Face Zavozi", "DejaVu Sans"}) {
        startWith("prefsFont=" + QByteArray(face) +
                  "\r\nprefsFontSize=10\r\nprefsFontItalics=False\r\nprefsFontColour=0\r\n");
        planetPrefs& window = opened();
        auto* label = control<QLabel>("lblFontsTab(2)");
        ASSERT_NE(label, nullptr);
        const QString drawn = QFontInfo(label->font()).family();
        EXPECT_EQ(drawn, drawnFamily(face, 10, false)) << face;
        // For an uninstalled face, the drawn family must differ from the stored name, lowercased
        // for comparison, which shows a substitute was drawn.
        if (!QFontDatabase::hasFamily(QString::fromLatin1(face))) {
            EXPECT_NE(drawn.toLower(), QString::fromLatin1(face)) << face << " resolves";
        }
        const QByteArray before = readSettings();
        fake().fontRequests.clear();
        // The reply is the drawn family at 100 tenths, the same 10 points as stored, so accepting
        // it matches what is already in use. The box must still show the stored name, not the
        // substitute.
        fake().fontAnswer = picked(qPrintable(drawn), 100);
        window.fontsPanel.btnPrefsFont->click();

        ASSERT_EQ(fake().fontRequests.size(), 1) << face;
        EXPECT_EQ(fByteToString(fake().fontRequests.first().font.faceName), drawn) << face;
        EXPECT_EQ(readSettings(), before) << face;
        EXPECT_EQ(window.fontsPanel.txtPrefsFont->text(), QString::fromLatin1(face)) << face;
        EXPECT_EQ(QFontInfo(label->font()).family(), drawn) << face;
        EXPECT_TRUE(fake().messageBoxes.isEmpty()) << face;
        unloadEverything();
    }
}

TEST_F(Prefs, ChosenFontIsStoredShownAndAppliedAtOnce)
{
    struct Case {
        qint32 tenths;
        const char* size;
    } cases[] = {{85, "8"}, {95, "10"}, {110, "11"}};
    // The tenths and expected text show halves rounding to the even whole point: 85 (8.5) gives
    // "8", 95 (9.5) gives "10", and 110 gives "11".
    for (const Case& c : cases) {
        startWith(kStoredFont);
        fake().fontAnswer = picked("DejaVu Sans", c.tenths, true, 700);
        planetPrefs& window = opened();
        // Save's button-text colour is captured first so the test can show that the font colour
        // (255, drawn as red on the label) reaches labels but never buttons.
        const QColor buttonText = window.btnSave->palette().color(QPalette::ButtonText);
        window.fontsPanel.btnPrefsFont->click();

        EXPECT_EQ(stored("prefsFont"), QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(stored("prefsFontSize"), QString::fromLatin1(c.size)) << c.tenths;
        EXPECT_EQ(stored("prefsFontItalics"), QStringLiteral("True"));
        // The dialog offers no colours: the stored one stays.
        EXPECT_EQ(stored("prefsFontColour"), QStringLiteral("255"));
        EXPECT_EQ(window.fontsPanel.txtPrefsFont->text(), QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(window.fontsPanel.txtPrefsFontSize->text(), QString::fromLatin1(c.size));

        auto* label = control<QLabel>("lblFontsTab(2)");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->font().family(), QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(label->font().pointSize(), QString::fromLatin1(c.size).toInt());
        EXPECT_TRUE(label->font().italic());
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_EQ(window.btnSave->font().family(), QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(window.btnSave->palette().color(QPalette::ButtonText), buttonText);
        unloadEverything();
    }
}

TEST_F(Prefs, DialogAnswerWithoutFaceBecomesTimesNewRoman)
{
    startWith(kStoredFont);
    // An empty face with 100 tenths and no italic must store "times new roman", "10" and "False".
    fake().fontAnswer = picked("", 100);
    opened().fontsPanel.btnPrefsFont->click();
    EXPECT_EQ(stored("prefsFont"), QStringLiteral("times new roman"));
    EXPECT_EQ(stored("prefsFontSize"), QStringLiteral("10"));
    EXPECT_EQ(stored("prefsFontItalics"), QStringLiteral("False"));
}

TEST_F(Prefs, LongFamilyNameIsStoredWhole)
{
    startWith(kStoredFont);
    // A name longer than many short face fields; the stored value must match it character for
    // character.
    fake().fontAnswer = picked("Noto Sans Inscriptional Parthian", 90);
    opened().fontsPanel.btnPrefsFont->click();
    EXPECT_EQ(stored("prefsFont"), QStringLiteral("Noto Sans Inscriptional Parthian"));
}

TEST_F(Prefs, UnreadableStoredFontIsReportedBeforeAnyDialog)
{
    struct Case {
        const char* stored;
    } cases[] = {
        {"prefsFont=Verdana\r\nprefsFontSize=9\r\nprefsFontItalics=maybe\r\nprefsFontColour=0\r\n"},
    };
    for (const Case& c : cases) {
        startWith(c.stored);
        planetPrefs& window = opened();
        fake().messageBoxes.clear();
        window.fontsPanel.btnPrefsFont->click();
        EXPECT_TRUE(fake().fontRequests.isEmpty()) << c.stored;
        ASSERT_EQ(fake().messageBoxes.size(), 1) << c.stored;
        EXPECT_EQ(
            fake().messageBoxes.first().text,
            QStringLiteral(
                "Error 13 (Type mismatch) in procedure btnPrefsFont_Click of Form planetPrefs"));
        EXPECT_TRUE(window.btnSave->isEnabled());
        unloadEverything();
    }
}

TEST_F(Prefs, StoredFontIsAppliedToTheTextBearingControlsOnLoading)
{
    // The colour 16711680 is expected to show as QColor(0, 0, 255) on every text-bearing control.
    startWith("prefsFont=DejaVu Serif\r\nprefsFontSize=11\r\nprefsFontItalics=true\r\n"
              "prefsFontColour=16711680\r\n");
    planetPrefs& window = opened();
    const QColor blue(0, 0, 255);
    const QWidget* textBearing[] = {
        control<QLabel>("lblFontsTab(2)"), window.soundsPanel.chkEnableSounds,
        window.developmentPanel.cmbDebug, window.developmentPanel.txtDblClickCommand,
        window.findChild<QGroupBox*>("fraFonts")};
    for (const QWidget* widget : textBearing) {
        EXPECT_EQ(widget->font().family(), QStringLiteral("DejaVu Serif"))
            << widget->objectName().toStdString();
        EXPECT_EQ(widget->font().pointSize(), 11) << widget->objectName().toStdString();
        EXPECT_TRUE(widget->font().italic()) << widget->objectName().toStdString();
        EXPECT_EQ(widget->palette().color(widget->foregroundRole()), blue)
            << widget->objectName().toStdString();
    }
    EXPECT_EQ(window.btnSave->font().family(), QStringLiteral("DejaVu Serif"));
    // Save gets the stored family but keeps its own text colour.
    EXPECT_NE(window.btnSave->palette().color(QPalette::ButtonText), blue);
    // Pictures and sliders get no font or colour of their own; they show no text. (The shade
    // gives a slider its background, so only its font is looked at.)
    EXPECT_FALSE(window.findChild<PictureBox*>("imgFonts")->testAttribute(Qt::WA_SetFont));
    EXPECT_FALSE(window.findChild<PictureBox*>("imgFonts")->testAttribute(Qt::WA_SetPalette));
    EXPECT_FALSE(window.windowPanel.sliOpacity->testAttribute(Qt::WA_SetFont));
    EXPECT_TRUE(fake().messageBoxes.isEmpty());
}

TEST_F(Prefs, FontsPanelReadsWellInAChosenFont)
{
    startWith("lastSelectedTab=fonts\r\nprefsFont=DejaVu Sans\r\nprefsFontSize=8\r\n"
              "prefsFontItalics=false\r\nprefsFontColour=0\r\n");
    fake().fontAnswer = picked("DejaVu Serif", 90, true);
    planetPrefs& window = opened();
    window.fontsPanel.btnPrefsFont->click();
    settle();
    saveSnapshot(window.grab().toImage(), QStringLiteral("prefs-fonts-chosen.png"));
    // The larger italic face still leaves every control of the panel inside it.
    for (QWidget* child : window.findChild<QFrame*>("fraFontsInner")->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(window.findChild<QFrame*>("fraFontsInner")) ||
            child->objectName().isEmpty())
            continue;
        const QRect inPanel(child->mapTo(window.findChild<QGroupBox*>("fraFonts"), QPoint()),
                            child->size());
        EXPECT_TRUE(window.findChild<QGroupBox*>("fraFonts")->rect().contains(inPanel))
            << child->objectName().toStdString();
    }
}

TEST_F(Prefs, UnreadableStoredColourIsRefusedKeptAndReplacedThroughTheDialog)
{
    // Two unparsable colours give error 13, and one too big for the colour's integer gives error
    // 6.
    const struct {
        const char* colour;
        const char* error;
    } cases[] = {
        {"blue", "Error 13 (Type mismatch)"},
        {"12x", "Error 13 (Type mismatch)"},
        {"99999999999", "Error 6 (Overflow)"},
    };
    for (const auto& c : cases) {
        startWith("prefsFont=Verdana\r\nprefsFontSize=9\r\nprefsFontItalics=false\r\n"
                  "prefsFontColour=" +
                  QByteArray(c.colour) + "\r\n");
        const QString refusal =
            QStringLiteral("This stored setting cannot be shown in the preferences window and is "
                           "kept as it is:\n\nprefsFontColour = \"%1\": %2")
                .arg(QLatin1String(c.colour), QLatin1String(c.error));
        // Start-up settles the stored preferences, and the window loads them again.
        for (const char* when : {"at start-up", "on opening"}) {
            ASSERT_EQ(fake().messageBoxes.size(), 1) << c.colour << " " << when;
            EXPECT_EQ(fake().messageBoxes.first().text, refusal) << when;
            fake().messageBoxes.clear();
            if (QLatin1String(when) == QLatin1String("at start-up")) opened();
        }

        planetPrefs& window = prefs();
        // Save must write the unreadable text back unchanged, and the global keeps it too.
        window.btnSave->click();
        EXPECT_EQ(stored("prefsFontColour"), QLatin1String(c.colour)) << "Save keeps it";
        EXPECT_EQ(gblPrefsFontColour, QLatin1String(c.colour));
        EXPECT_TRUE(fake().messageBoxes.isEmpty()) << c.colour;

        unloadEverything();
        startWith("prefsFont=Verdana\r\nprefsFontSize=9\r\nprefsFontItalics=false\r\n"
                  "prefsFontColour=" +
                  QByteArray(c.colour) + "\r\n");
        planetPrefs& again = opened();
        fake().messageBoxes.clear();
        fake().fontRequests.clear();
        // On a fresh start with the same bad colour, the dialog opens on colour 0 and stores that
        // 0 together with the chosen face and its 11-point size.
        fake().fontAnswer = picked("DejaVu Serif", 110);
        again.fontsPanel.btnPrefsFont->click();
        ASSERT_EQ(fake().fontRequests.size(), 1) << c.colour << ": the dialog opens";
        EXPECT_EQ(fake().fontRequests.first().colour, 0) << "on the default colour";
        EXPECT_TRUE(fake().messageBoxes.isEmpty()) << c.colour;
        // The dialog offers no colours: the one it opened on is stored with the chosen font.
        EXPECT_EQ(stored("prefsFontColour"), QStringLiteral("0"));
        EXPECT_EQ(stored("prefsFont"), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(stored("prefsFontSize"), QStringLiteral("11"));
        unloadEverything();
    }
}
