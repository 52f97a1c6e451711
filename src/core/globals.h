#pragma once
// The program's global state: every settings value as text, and the globals of start-up,
// screen measurement, key handling and hiding.

#include "core/formSlot.h"

#include <QString>
#include <QtGlobal>

#include <memory>

class cfMain;
class cwPlanet;
class cwAbout;

// Settings values, one per key of the settings file (the vocabulary is in settingsKeys.h).
extern QString gblStartup;
extern QString gblGaugeFunctions;
extern QString gblSelectedPlanet;
extern QString gblEnableTooltips;
extern QString gblEnableBalloonTooltips;
extern QString gblShowTaskbar;
extern QString gblGaugeSize;
extern QString gblScrollWheelDirection;
extern QString gblAspectHidden;
extern QString gblWidgetPosition;
extern QString gblWidgetLandscape;
extern QString gblWidgetPortrait;
extern QString gblLandscapeHoffset;
extern QString gblLandscapeYoffset;
extern QString gblPortraitHoffset;
extern QString gblPortraitYoffset;
extern QString gblVLocationPercPrefValue;
extern QString gblHLocationPercPrefValue;
extern QString gblPrefsFont;
extern QString gblPrefsFontSize;
extern QString gblPrefsFontItalics;
extern QString gblPrefsFontColour;
extern QString gblEnableSounds;
extern QString gblDebug;
extern QString gblDblClickCommand;
extern QString gblOpenFile;
extern QString gblDefaultEditor;
extern QString gblMaximiseFormX;
extern QString gblMaximiseFormY;
extern QString gblLastSelectedTab;
extern QString gblSkinTheme;
extern QString gblWindowLevel;
extern QString gblPreventDragging;
extern QString gblOpacity;
extern QString gblHidingTime;
extern QString gblIgnoreMouse;
extern QString gblFirstTimeRun;
extern QString gblWidgetHidden;
extern QString gblFormXPos;
extern QString gblFormYPos;
extern QString gblUnhide;

// Where the settings live.
extern QString gblWidgetFolderName;
extern QString gblSettingsSection;
extern QString gblSettingsDir;
extern QString gblSettingsFile;

// Theme test.
extern bool gblClassicThemeCapable;
extern qint32 gblStoredButtonFaceColour;
extern QString gblWindowsVersionName;

// Screen measurement.
extern qint32 gblTwipsPerPixelX;
extern qint32 gblTwipsPerPixelY;
extern qint32 gblScreenWidthTwips;
extern qint32 gblScreenHeightTwips;
extern qint32 gblScreenWidthPixels;
extern qint32 gblScreenHeightPixels;
extern qint32 gblOldScreenWidthPixels;
extern qint32 gblOldScreenHeightPixels;
extern QString gblOrientation;

// Keys, hiding.
extern bool gblShiftPressed;
extern qint16 gblHidingMinutes;
extern qint16 gblRevealTickCount;

// The main widget window and the two widget objects it creates.
extern FormSlot<cfMain> gblMainWindow;
extern std::shared_ptr<cwPlanet> gblImageWidget;
extern std::shared_ptr<cwAbout> gblAboutWidget;
