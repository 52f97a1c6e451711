/*
 * Defines the storage for the globals declared in globals.h: the settings values as text, where
 * the settings live, the theme and screen measurements, the key and hiding state, and the main
 * window slot with its two widget objects. Text values start empty and numbers and flags start at
 * zero or false, so code that reads them before the settings are loaded sees those values.
 */
#include "core/globals.h"

QString gblStartup;
QString gblGaugeFunctions;
QString gblSelectedPlanet;
QString gblEnableTooltips;
QString gblEnableBalloonTooltips;
QString gblShowTaskbar;
QString gblGaugeSize;
QString gblScrollWheelDirection;
QString gblAspectHidden;
QString gblWidgetPosition;
QString gblWidgetLandscape;
QString gblWidgetPortrait;
QString gblLandscapeHoffset;
QString gblLandscapeYoffset;
QString gblPortraitHoffset;
QString gblPortraitYoffset;
QString gblVLocationPercPrefValue;
QString gblHLocationPercPrefValue;
QString gblPrefsFont;
QString gblPrefsFontSize;
QString gblPrefsFontItalics;
QString gblPrefsFontColour;
QString gblEnableSounds;
QString gblDebug;
QString gblDblClickCommand;
QString gblOpenFile;
QString gblDefaultEditor;
QString gblMaximiseFormX;
QString gblMaximiseFormY;
QString gblLastSelectedTab;
QString gblSkinTheme;
QString gblWindowLevel;
QString gblPreventDragging;
QString gblOpacity;
QString gblHidingTime;
QString gblIgnoreMouse;
QString gblFirstTimeRun;
QString gblWidgetHidden;
QString gblFormXPos;
QString gblFormYPos;
QString gblUnhide;

QString gblWidgetFolderName;
QString gblSettingsSection;
QString gblSettingsDir;
QString gblSettingsFile;

bool gblClassicThemeCapable = false;
qint32 gblStoredButtonFaceColour = 0;
QString gblWindowsVersionName;

qint32 gblTwipsPerPixelX = 0;
qint32 gblTwipsPerPixelY = 0;
qint32 gblScreenWidthTwips = 0;
qint32 gblScreenHeightTwips = 0;
qint32 gblScreenWidthPixels = 0;
qint32 gblScreenHeightPixels = 0;
qint32 gblOldScreenWidthPixels = 0;
qint32 gblOldScreenHeightPixels = 0;
QString gblOrientation;

bool gblShiftPressed = false;
qint16 gblHidingMinutes = 0;
qint16 gblRevealTickCount = 0;

// Holds no window until first referenced through get() or ->, while peek() and exists() look
// without creating one; the About window's timer ticks rely on peek().
FormSlot<cfMain> gblMainWindow;
// Both are set by cfMain::InitAndShowAsFreeForm when it builds the windows and are empty before
// that, which is why their users check them first.
std::shared_ptr<cwPlanet> gblImageWidget;
std::shared_ptr<cwAbout> gblAboutWidget;
